// The services object and the one pointer that names the current one.
#include "game/Services.hpp"

#include "engine/assets/AssetStore.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/log/Assert.hpp"
#include "game/Constants.hpp"
#include "game/data/APIHandler.hpp"
#include "game/data/AchievementList.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/Dictionary.hpp"
#include "game/data/LetterManager.hpp"
#include "game/data/LevelList.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/data/SoundHandler.hpp"
#include "game/data/SpellingManager.hpp"
#include "game/data/Stylesheet.hpp"


namespace glimmet {

namespace {

// The only mutable static of the shell: which services object the game's code reads. It belongs
// to whoever installed it through a Current guard (the application, or a test).
Services* s_current = nullptr;

} // namespace

Services::Services()
{
    // Some of the objects read the services as they are made (the palette asks the records for the
    // profile's choice): this one is current while they are made.
    Current building(*this);
    dictionary = std::make_shared<Dictionary>();
    cookie = std::make_shared<CookieManager>(Constants::COOKIE_ID, false, std::make_shared<MemoryCookieStorage>());
    styles = std::make_shared<Stylesheet>();
    palettes = std::make_shared<PaletteHandler>(0, 0, std::vector<std::uint32_t>());
    letters = std::make_shared<LetterManager>(nlohmann::json(), random.visuals());
    sounds = SoundHandler::silent();
    spelling = std::make_shared<SpellingManager>();
    assetStore = std::make_shared<engine::AssetStore>();
    levels = std::make_shared<LevelList>();
    achievements = std::make_shared<AchievementList>();
    api = std::make_shared<APIHandler>(Constants::API_PATH_DEFAULT);
    useWhiteTexture = [](const std::shared_ptr<engine::Texture>&) { };
    m_logWatch = engine::Log::observe([this](engine::LogLevel, std::string_view line) {
        const std::string text(line);
        for (const auto& sink : logSinks)
            sink(text);
    });
}

Services::~Services()
{
    // Timers and tweens may hold the last reference to items that unsubscribe from the bus as
    // they go: clear them while the bus still exists.
    juggler.clear();
}

Services::Current::Current(Services& current) : m_previous(s_current)
{
    s_current = &current;
}

Services::Current::~Current()
{
    s_current = m_previous;
}

Services& services()
{
    GLIMMET_ASSERT(s_current, "no services object is current: the application (or the test) must install one with "
                              "Services::Current before the game's code runs");
    return *s_current;
}

} // namespace glimmet
