// Checks of the shipped assets/config.xml: every setting the game reads, list shapes and the fixed texts.
#include "game/Assets.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/data/APIHandler.hpp"
#include "game/data/Dictionary.hpp"

#include <gtest/gtest.h>

using glimmet::services;
using glimmet::Assets;
using glimmet::Helper;

namespace {

// Parses the shipped config once for the whole suite and processes it afresh before each test, so
// every test begins with the registry as the file fills it. A missing or malformed file fails the
// suite with the parser's message and offset.
class ConfigFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The path starts from a source directory fixed at build time, so the tests do not depend
        // on the folder they are run from.
        const std::string path = std::string(GLIMMET_SOURCE_DIR) + "/assets/config.xml";
        s_loaded = s_doc.load_file(path.c_str());
        ASSERT_TRUE(s_loaded) << path << ": " << s_loaded.description() << " at offset " << s_loaded.offset;
    }

    // The same parsed document is processed again and again, once more even within a test, so
    // configProcess must leave it unchanged.
    void SetUp() override { ASSERT_TRUE(Assets::configProcess(s_doc)); }

    // Static because SetUpTestSuite runs before any fixture object exists. The document owns the
    // parsed nodes and has to live as long as the suite.
    static inline pugi::xml_document s_doc;
    static inline pugi::xml_parse_result s_loaded;
};

} // namespace

TEST_F(ConfigFileTest, TheApiQueueAsksTheConfiguredServiceOrTheCommandLinesOne)
{
    // Processing the config is not enough for the queue to have its address: this call comes after
    // it and needs the settings in place.
    Helper::postAppSetup();
    EXPECT_EQ(services().api->baseAddress(), "http://127.0.0.1:8080/");
    // The override uses the same key as the setting in the file. Both steps are then repeated in
    // their usual order, config first and setup second, before the new address is expected.
    services().configOverrides["api-path"] = "http://192.0.2.1:9/";
    ASSERT_TRUE(Assets::configProcess(s_doc));
    Helper::postAppSetup();
    EXPECT_EQ(services().api->baseAddress(), "http://192.0.2.1:9/");
}

TEST_F(ConfigFileTest, EverySettingIsPresentAndListsReadAsLists)
{
    // These must come back as json numbers. A missing key gives null and a value with stray text
    // gives a string, and either fails under the key's name.
    const char* numbers[] = {
        "grid-columns", "grid-rows", "default-setting-diagonals", "default-setting-multipliers",
        "default-setting-wordMultiply", "default-setting-wordRepeat", "default-setting-bonusKeyword",
        "default-setting-bonusFlush", "default-setting-minWordLength", "default-setting-maxWordLength",
        "default-setting-minWordMultiplyLength", "default-setting-minFlushLength", "default-setting-time",
        "default-setting-timetrial-time", "default-setting-score", "story-star-round", "story-star-max-increment",
        "profile-limit", "timetrial-max-scores",
    };
    const char* texts[] = {"api-path", "home-page", "date-display-timetrial", "date-display-tournament",
        "date-display-tournament-results", "date-display-profile", "footer-split-character"};
    // Lists are stored as one comma-separated string, so a list made of numbers must not be
    // converted to a number on the way in: "3,5" has to stay text for split to work on.
    std::vector<std::string> lists = {"menu-items", "letter-distribution", "dictionary-custom-words",
        "default-settings-display", "story-star-percentages", "achievement-list-standard", "achievement-list-keywords",
        "stats-profile", "days", "months"};
    // Every game mode in the file needs a list of its own, so adding a mode with the id story,
    // say, calls for a setting named stats-story.
    for (const auto& mode : services().sections.gameModes.children("item"))
        lists.push_back(std::string("stats-") + mode.attribute("id").as_string());

    for (const char* key : numbers)
        EXPECT_TRUE(Helper::getConfig(key).is_number()) << key;
    for (const char* key : texts)
        EXPECT_TRUE(Helper::getConfig(key).is_string()) << key;
    for (const auto& key : lists) {
        const auto value = Helper::getConfig(key);
        // Ends the test here on a wrong type, because get<std::string>() throws on anything but a
        // string.
        ASSERT_TRUE(value.is_string()) << key << " must read as a list, not " << value.dump();
        // At least two entries, since a single one would not show that the value really is split
        // at its commas.
        EXPECT_GE(Helper::split(value.get<std::string>(), ',').size(), 2u) << key;
    }
    EXPECT_EQ(Helper::split(Helper::getConfig("days").get<std::string>(), ',').size(), 7u);
    EXPECT_EQ(Helper::split(Helper::getConfig("months").get<std::string>(), ',').size(), 12u);
    for (const auto& entry : Helper::split(Helper::getConfig("letter-distribution").get<std::string>(), ',')) {
        // Entries go through the same conversion as whole settings. The integer check comes first
        // because get<int>() would quietly cut a fraction off and let 25.5 pass as 25.
        const auto number = Assets::readConfigValue(entry);
        ASSERT_TRUE(number.is_number_integer()) << entry;
        EXPECT_GE(number.get<int>(), 0);
        // With the lower bound above, this leaves 26 allowed values, 0 to 25.
        EXPECT_LE(number.get<int>(), 25);
    }
}

TEST_F(ConfigFileTest, FixedTextsAreExact)
{
    // Whole strings are compared, so a change of wording in the config has to be made here too.
    // Placeholders such as XXX, {value} and {units-words} are part of the expected text, because
    // word() returns them unfilled. The %23 is a percent-encoded # and has to stay encoded.
    const std::pair<const char*, const char*> fixed[] = {
        {"menu-label-play", "Play"}, {"menu-label-time-trial", "Time Trial"}, {"menu-label-achievements", "Awards"},
        {"menu-label-statistics", "Statistics"}, {"menu-label-challenge", "Challenge"}, {"menu-label-options", "Options"},
        {"menu-label-profiles", "Profiles"}, {"home-user-name", "Current User: XXX"}, {"footer-version", "v{VERSION}"},
        {"footer-credits", "Credits"}, {"footer-tutorial", "Help"}, {"header-profile-add", "Add Profile"},
        {"header-profile-edit", "Edit Profile"}, {"header-profiles", "Profiles"}, {"header-mode-select", "Select a game mode"},
        {"header-level-select", "Select a challenge"}, {"header-options", "Options"}, {"header-achievements", "Awards"},
        {"header-statistics", "Statistics"}, {"header-tournament-scores", "Tournament Scores"},
        {"game-label-score", "Score"}, {"game-label-time", "Time"}, {"game-no-word", "WORD NOT FOUND"},
        {"game-bonus", "+XXX"}, {"game-level-title", "Challenge"}, {"game-level-paused", "Paused"},
        {"game-level-requirements", "Goals"}, {"game-level-settings", "Rules"}, {"game-level-friends", "vs Friends"},
        {"facebook-friends-title-error", "Facebook error"},
        {"facebook-friends-body-error", "We were unable to load your friends list from Facebook, please try again later."},
        {"facebook-friends-title-pending", "Loading..."},
        {"facebook-friends-body-pending", "Please wait a moment, all scores will appear here once they have loaded from Facebook."},
        {"facebook-friends-title-none", "No results yet!"},
        {"facebook-friends-body-none", "Neither you or your friends have set a score for this level yet."},
        {"twitter-share-default", "Where letters become words %23glimmet"},
        {"game-level-goal-words", "FIND {value} x {length} LETTER {units-words}"},
        {"game-level-goal-points", "SCORE {value} {units-points}"}, {"game-level-goal-find", "Find '{STRING}'"},
        {"game-level-goal-letterset", "Use the letters {letters}"},
        {"game-level-goal-letterset-include", "All to include {letters}"},
        {"game-level-goal-letterset-start", "All to start with {letters}"},
        {"game-level-goal-letterset-end", "All to end with {letters}"},
        {"game-level-goal-letterset-range", "Use every letter from {low} to {high}"},
        {"game-level-goal-flushes", "{value} {units-flushes}"},
        {"game-level-goal-up", "{value} {units-words} spelt upwards"},
        {"game-level-goal-down", "{value} {units-words} spelt downwards"},
    };
    for (const auto& [id, text] : fixed)
        EXPECT_EQ(Helper::word(id), text) << id;
}

TEST_F(ConfigFileTest, TextsAndIconsEveryScreenAsksFor)
{
    // Starts with ids that are written out, then adds those built from other parts of the config.
    // An entry added to a menu, mode, footer or statistics list is thus checked for its text
    // without a change here.
    std::vector<std::string> ids = {"context-recovery-message-wait", "context-recovery-message-complete", "or",
        "preloader-title", "stat-no-games", "stat-words-length", "achievement-none-available", "mode-coming-soon",
        "game-settings-on", "game-settings-off", "alert-button-ok", "alert-button-yes", "alert-button-no"};
    // Each unit needs both forms: words gives units-words-single and units-words-multiple.
    for (const char* type : {"points", "words", "flushes", "letters", "score", "games", "seconds", "entries"}) {
        ids.push_back(std::string("units-") + type + "-single");
        ids.push_back(std::string("units-") + type + "-multiple");
    }
    // The entries of menu-items serve as the ending of a text id here and, further down, as icon
    // names, so one new page needs both a label and an icon.
    for (const auto& page : Helper::split(Helper::getConfig("menu-items").get<std::string>(), ','))
        ids.push_back("menu-label-" + page);
    // Four texts for each mode, including its title and its introduction, all ending in the mode's
    // id.
    for (const auto& mode : services().sections.gameModes.children("item"))
        for (const char* family : {"mode-title-", "mode-subtitle-", "mode-intro-title-", "mode-intro-text-"})
            ids.push_back(family + std::string(mode.attribute("id").as_string()));
    for (const auto& item : services().sections.footer.children("item"))
        ids.push_back(std::string("footer-") + item.attribute("id").as_string());
    for (const auto& rule : Helper::split(Helper::getConfig("default-settings-display").get<std::string>(), ','))
        ids.push_back("game-settings-" + rule);
    // Taken from the statistics as configProcess stored them, not from the raw XML.
    for (const auto& statistic : services().statistics)
        ids.push_back("stat-" + statistic.id);
    // N/A is what word() answers for an id it lacks, so no real text may be exactly that.
    for (const auto& id : ids)
        EXPECT_NE(Helper::word(id), "N/A") << id;

    std::vector<std::string> icons = {"all", "story", "timetrial", "tournament", "play", "back", "retry", "resume",
        "quit", "next", "add", "edit", "delete", "reset", "save", "login", "confirm", "cancel", "error", "exclamation",
        "question", "welcome", "start", "twitter", "clock", "cup", "scores", "download", "pass", "calendar"};
    // The icon a link names is a key into the same icon table, so a link cannot name one that the
    // icons section lacks.
    for (const auto& link : services().links)
        icons.push_back(link.icon);
    for (const auto& page : Helper::split(Helper::getConfig("menu-items").get<std::string>(), ','))
        icons.push_back(page);
    for (const auto& icon : icons)
        EXPECT_GE(services().icons.count(icon), 1u) << icon;
}

TEST_F(ConfigFileTest, LanguagesModesAndPalettes)
{
    // Ends the test on an empty list, since front() on an empty vector is undefined.
    ASSERT_FALSE(services().languages.empty());
    // The order in the file matters: en_US has to be the first language and story the first mode,
    // with index 0.
    EXPECT_EQ(services().languages.front().id, "en_US");
    EXPECT_EQ(Helper::gameModeLookup("story"), 0);
    // Compares the characters, where EXPECT_EQ would compare pointers. Only the exact text 1
    // passes, so a value such as "true" fails.
    for (const auto& mode : services().sections.gameModes.children("item"))
        EXPECT_STREQ(mode.attribute("active").as_string(), "1") << "every mode shipped is playable: " << mode.attribute("id").as_string();
    // Adds up the counts of all palettes: items of 6 and 4 would give 10. A missing count reads as
    // 0, so single items may lack one, but the total must not be zero.
    int offered = 0;
    for (const auto& item : services().sections.paletteRestrictions.children("item"))
        offered += item.attribute("count").as_int();
    EXPECT_GT(offered, 0);
}
