// Test fixture for the notifications: the toolkit page's fonts and art, a grid, a player with
// fresh records, one award, a recorder of the sounds played, and the handler on the stage.
#pragma once

#include "game/Constants.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/AchievementList.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/SoundHandler.hpp"
#include "game/gui/notifications/NotificationHandler.hpp"
#include "game/gui/notifications/NotificationItem.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"

#include <pugixml.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace glimmet::testing {

// Puts one notification handler on a stage with known grid sizes, texts, game modes, a new user
// and a single award, then lets the tests drive it as the game would. Input goes in as stage
// events, time moves in whole frames through runTo, and results are read back from the banner's
// position, its label and the log of sounds. The handler is added last, after the services have
// been filled. The sound log is shared by the loader, which names the clips, and the output, which
// records their plays.
class NotificationFixture : public ToolkitFixture {
protected:
    static constexpr int COLUMNS = 10;
    static constexpr int BORDER_Y = 12;
    static constexpr double SHADOW = 4;
    static constexpr double FRAME = 1.0 / 60;
    // The award completes at this many accepted words over all modes.
    static constexpr int AWARD_WORDS = 5;

    // Volumes are compared exactly, so expected values must be float literals such as 0.15f; the
    // double 0.15 would not match.
    struct Sound {
        std::string id;
        float volume;
        int plays;
        bool operator==(const Sound& other) const { return id == other.id && volume == other.volume && plays == other.plays; }
    };

    void SetUp() override
    {
        ToolkitFixture::SetUp();
        services().shadowDistance = SHADOW;
        services().gridInfo["columns"] = COLUMNS;
        services().gridInfo["borderY"] = BORDER_Y;

        pugi::xml_document doc;
        // The award's value of 5 must stay equal to AWARD_WORDS, because the record tests store
        // counts worked out from that constant.
        doc.load_string(R"(<xml>
          <config><item id="achievement-list-standard">words</item></config>
          <dictionary>
            <item id="game-record-word-long">New longest word: XXX letters</item>
            <item id="game-record-word-best">New best word: XXX points</item>
            <item id="notification-achievement-title">Award unlocked</item>
            <item id="achievement-words-1">Five words</item>
          </dictionary>
          <achievements><item cat="words" gameType="all" value="5" labelID="1"/></achievements>
        </xml>)");
        Assets::configProcess(doc);
        services().sections.gameModes.load_string("<item id='story'/><item id='timetrial'/><item id='tournament'/>");

        m_sounds = std::make_shared<SoundLog>();
        // A local copy lets the lambda hold the log itself instead of capturing the fixture
        // through this.
        auto log = m_sounds;
        services().sounds = std::make_shared<SoundHandler>(
            std::vector<std::string>{"SFX-Achievement", "SFX-HurryUp"},
            [log](const std::string& name) {
                auto chunk = std::make_shared<glimmet::engine::SoundClip>();
                log->chunks.push_back(chunk);
                // Cutting four characters drops the "SFX-" prefix, so "SFX-HurryUp" is logged as
                // "HurryUp". The key is a raw address, which stays unique because the chunks list
                // keeps the clip alive.
                log->names[chunk.get()] = name.substr(4);
                return chunk;
            },
            m_sounds);

        services().cookie = std::make_shared<CookieManager>("glimmet", false, std::make_shared<MemoryCookieStorage>());
        services().cookie->createNewUser("Ann");
        services().achievements = std::make_shared<AchievementList>();
        services().achievements->init();

        handler = stage->addChild(std::make_shared<NotificationHandler>());
    }

    void TearDown() override
    {
        // The handler leaves the stage and is let go before the base fixture takes down what it
        // stands on.
        handler->removeFromParent();
        handler.reset();
        ToolkitFixture::TearDown();
    }

    static void notify(const nlohmann::json& info) { Helper::stageEvent("notificationEvent", {{"method", "add"}, {"info", info}}); }
    static void setGameType(const std::string& type)
    {
        Helper::stageEvent("notificationEvent", {{"method", "setGameType"}, {"value", type}});
    }

    // Frame by frame, as the game runs; time counts from the fixture's start.
    void runTo(double at)
    {
        // The target is a point on the fixture's clock, not a duration, and a time already passed
        // runs no frames. The small tolerance absorbs the rounding of summed sixtieths, which
        // could otherwise add a 61st frame to a run of one second.
        while (m_time < at - 1e-9) {
            advance(FRAME);
            m_time += FRAME;
        }
    }
    double now() const { return m_time; }

    // With a 90 high banner and a shadow of 4 this is -94, so the shadow is off screen as well.
    static float startY() { return -(NotificationHandler::bannerHeight() + static_cast<float>(SHADOW)); }
    static float restY() { return BORDER_Y + NotificationHandler::margin(); }

    // Where the banner on screen is: "none", "above" the screen, at "rest" or "moving".
    std::string phase() const
    {
        const auto item = handler->item();
        if (!item)
            return "none";
        // Both ends are matched exactly, so a banner even slightly off its start or rest position
        // counts as moving.
        if (item->y() == startY())
            return "above";
        return item->y() == restY() ? "rest" : "moving";
    }
    std::string label() const { return handler->item() ? Record::text(handler->item()->config["itemInfo"], "label") : ""; }

    const std::vector<Sound>& soundsPlayed() const { return m_sounds->played; }

    std::shared_ptr<NotificationHandler> handler;

private:
    class SoundLog : public SoundHandler::Output {
    public:
        int play(const std::shared_ptr<glimmet::engine::SoundClip>& chunk, float volume, float, int plays) override
        {
            // A clip that did not come through the fixture's loader makes at() throw, which fails
            // the test.
            played.push_back({names.at(chunk.get()), volume, plays});
            return 0;
        }
        void stop(int) override {}
        std::map<const glimmet::engine::SoundClip*, std::string> names;
        std::vector<std::shared_ptr<glimmet::engine::SoundClip>> chunks;
        std::vector<Sound> played;
    };

    std::shared_ptr<SoundLog> m_sounds;
    double m_time = 0;
};

} // namespace glimmet::testing
