// Test fixture for the toolkit's items: a page with the four shared layers, a font for every
// style, a few texts, the art the items ask for, recorders of bus events and of played sounds, and
// the settings and icons put back after each test.
#pragma once

#include "engine/display/Rectangle.hpp"
#include "engine/text/BitmapFont.hpp"
#include "engine/text/FontRegistry.hpp"
#include "game/Services.hpp"
#include "game/data/Dictionary.hpp"
#include "game/data/SoundHandler.hpp"
#include "game/data/Stylesheet.hpp"
#include "game/display/QuickImage.hpp"
#include "game/support/DisplayFixture.hpp"
#include "game/templates/ViewItem.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace glimmet::testing {

class ToolkitFixture : public DisplayFixture {
protected:
    // Every printable character is a box GLYPH_W wide, advancing by GLYPH_ADVANCE at size 10.
    static constexpr float GLYPH_W = 8;
    static constexpr float GLYPH_ADVANCE = 10;
    static constexpr float FONT_SIZE = 10;

    // An effect played, by its name without the "SFX-" prefix, with its volume.
    struct Sound {
        std::string id;
        float volume;
        bool operator==(const Sound& other) const { return id == other.id && volume == other.volume; }
    };

    class SoundLog : public SoundHandler::Output {
    public:
        int play(const std::shared_ptr<glimmet::engine::SoundClip>& chunk, float volume, float, int) override
        {
            played.push_back({names.at(chunk.get()), volume});
            return 0;
        }
        void stop(int) override {}
        std::map<const glimmet::engine::SoundClip*, std::string> names;
        std::vector<std::shared_ptr<glimmet::engine::SoundClip>> chunks;
        std::vector<Sound> played;
    };

    void SetUp() override
    {
        DisplayFixture::SetUp();
        services().stageWidth = stage->stageWidth();
        services().atlasScale = 1;
        services().imageScale = 1;

        std::string source = "info face=\"Box\" size=10\ncommon lineHeight=10\npage id=0 file=\"b.png\"\n";
        for (int c = 32; c < 127; ++c)
            source += "char id=" + std::to_string(c) + " x=0 y=0 width=8 height=10 xadvance=10 page=0\n";
        m_font = engine::BitmapFont::parse(source).font;
        for (const char* name : {Stylesheet::TITLE_FONT, Stylesheet::BODY_FONT})
            engine::FontRegistry::registerFont(name, m_font);

        services().styles = std::make_shared<Stylesheet>();
        // All styles at the font's own size, so a glyph is GLYPH_W wide whatever the style.
        for (const auto& [group, name] : std::vector<std::pair<const char*, const char*>>{
                 {"generic", "button"}, {"generic", "button-subtitle"}, {"generic", "tab"},
                 {"generic", "footer-left"}, {"header", "title"}}) {
            auto style = services().styles->getStyle(group, name);
            style.size = static_cast<int>(FONT_SIZE);
            services().styles->setStyle(group, name, style);
        }
        services().dictionary = std::make_shared<Dictionary>();

        // Frames sized through their trim frame; the pixels are the fixture's white sheet.
        const auto white = texture("letters", 0);
        const auto sized = [&](const char* library, int frame, float width, float height) {
            services().assetStore->addTexture(Assets::textureName(library, frame),
                                           white->subTexture({0, 0, 20, 20}, engine::Rectangle{0, 0, width, height}));
        };
        for (int frame : {52, 53, 57, 96, 97})
            sized("letters", frame, 20, 20);
        sized("interface", 0, 40, 24);
        sized("interface", 1, 30, 20);
        sized("interface", 2, 10, 10);
        sized("interface", 18, 12, 12);
        sized("interface", 19, 8, 8);
        sized("interface", 20, 4, 6);

        hostPage = stage->addChild(std::make_shared<ViewItem>(0, 0));
        for (const char* name : {"quads", "graphics", "text"})
            hostPage->addLayer(name, 0, 0);
        hostPage->addLayer("interface", 0, 0, true);
        m_recorder = std::make_shared<int>(0);
    }

    void TearDown() override
    {
        DisplayFixture::TearDown();
        for (const char* name : {Stylesheet::TITLE_FONT, Stylesheet::BODY_FONT})
            engine::FontRegistry::unregisterFont(name, m_font.get());
    }

    // Loads these effects ("SFX-" names) into a sound handler that keeps every play in the log.
    std::shared_ptr<SoundLog> recordSounds(const std::vector<std::string>& effects)
    {
        auto log = std::make_shared<SoundLog>();
        services().sounds = std::make_shared<SoundHandler>(
            effects,
            [log](const std::string& name) {
                auto chunk = std::make_shared<glimmet::engine::SoundClip>();
                log->chunks.push_back(chunk);
                log->names[chunk.get()] = name.substr(4);
                return chunk;
            },
            log);
        return log;
    }

    // Frame by frame, as the game runs: calls scheduled during a frame start in the next.
    void run(double seconds)
    {
        for (double done = 0; done < seconds - 1e-9; done += 1.0 / 60)
            advance(1.0 / 60);
    }

    static void click(const std::string& action)
    {
        Helper::stageEvent("genericButtonEvent", {{"method", "click"}, {"action", action}});
    }

    engine::Container& layer(const std::string& name) { return *hostPage->layers->at(name); }

    // An item handed the page's layers, put on the page.
    template <class T>
    std::shared_ptr<T> add(float x, float y, nlohmann::json config)
    {
        config["layers"] = hostPage->layersId();
        return hostPage->addChild(std::make_shared<T>(x, y, config));
    }

    // Keeps the parameters of every event of that type sent from now on.
    std::shared_ptr<std::vector<nlohmann::json>> record(const std::string& type)
    {
        auto events = std::make_shared<std::vector<nlohmann::json>>();
        services().bus.subscribe(type, [events](CustomEvent& event) { events->push_back(event.params); }, m_recorder);
        return events;
    }

    void tap(float x, float y) { tap(x, y, x, y); }
    void tap(float x, float y, float liftX, float liftY)
    {
        stage->processTouch(1, engine::TouchPhase::Began, x, y);
        stage->processTouch(1, engine::TouchPhase::Moved, liftX, liftY);
        stage->processTouch(1, engine::TouchPhase::Ended, liftX, liftY);
    }

    std::shared_ptr<ViewItem> hostPage;

private:
    std::shared_ptr<engine::BitmapFont> m_font;
    std::shared_ptr<int> m_recorder;
};

} // namespace glimmet::testing
