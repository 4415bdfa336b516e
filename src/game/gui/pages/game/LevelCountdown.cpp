// LevelCountdown: once shown, half a second's wait, then one tick a second on a timer of its
// own, which the page stops and restarts while the application is away.
#include "game/gui/pages/game/LevelCountdown.hpp"

#include "game/Assets.hpp"
#include "game/Constants.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/SoundHandler.hpp"
#include "game/display/QuickText.hpp"

namespace glimmet {

namespace {

constexpr double START_DELAY = 0.5;
constexpr double TICK_INTERVAL = 1;
constexpr float TICK_VOLUME = 0.1f;
constexpr float GO_VOLUME = 0.05f;

void playSound(const std::string& id, float volume)
{
    services().sounds->playSound(id, volume);
}

} // namespace

// The panel template fills its own defaults first, so this panel's must be in place before it runs.
LevelCountdown::LevelCountdown(float x, float y, const nlohmann::json& given)
    : Panel(x, y, Record::withDefaults(given, {{"delay", 0}, {"flipTitleColours", true}}))
{
    ViewItem::status = "init";
}

bool LevelCountdown::isActive() const
{
    return ViewItem::status == "active";
}

void LevelCountdown::showHideComplete(bool show)
{
    Panel::showHideComplete(show);
    if (show && !m_timer)
        start();
}

void LevelCountdown::start()
{
    m_count = Constants::GAME_COUNTDOWN + 1;
    m_timer = std::make_shared<engine::RepeatingTimer>(TICK_INTERVAL, [this](int) { tick(); });
    services().juggler.add(m_timer);
    services().juggler.delayCall([this] {
        ViewItem::status = "active";
        // Paused in the meantime: resume starts the count a second after the application is back.
        if (m_paused)
            return;
        m_timer->reset();
        m_timer->start();
        tick();
    }, START_DELAY, weak_from_this());
}

void LevelCountdown::tick()
{
    --m_count;
    if (m_count > 0) {
        playSound("Tick", TICK_VOLUME);
        std::string text = Helper::word("game-countdown-time", true);
        Helper::replaceAll(text, "XXX", std::to_string(m_count));
        Helper::replaceAll(text, "YYY", Helper::getUnits(m_count, "time"));
        setSubtitle(text);
        return;
    }
    playSound("Go", GO_VOLUME);
    setSubtitle(Helper::word("game-countdown-go"));
    m_timer->stop();
    ViewItem::status = "complete";
    // The page may let go of the panel on hearing the news, so nothing of it is touched afterwards.
    auto keep = shared_from_this();
    removeMe(Record::number(config, "autoShowSpeed", 0.5));
    Helper::stageEvent(events::GAME, {{"method", events::method::COUNTDOWN_COMPLETE}});
}

void LevelCountdown::setSubtitle(const std::string& text)
{
    if (auto subtitle = titleTwo())
        subtitle->setText(text);
}

void LevelCountdown::pause()
{
    m_paused = true;
    if (m_timer)
        m_timer->stop();
}

void LevelCountdown::resume()
{
    if (!m_paused)
        return;
    m_paused = false;
    // A fresh interval: the tick that was due comes a whole second after the return.
    if (m_timer && isActive()) {
        m_timer->reset();
        m_timer->start();
    }
}

void LevelCountdown::destroy()
{
    if (m_timer) {
        m_timer->stop();
        services().juggler.remove(m_timer);
    }
    Panel::destroy();
}

} // namespace glimmet
