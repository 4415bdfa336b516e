// Tests of config reading: settings values, text table, lists, raw sections, icons and file paths.
#include "engine/assets/AssetStore.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Texture.hpp"
#include "game/Assets.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/data/Dictionary.hpp"
#include "game/data/LetterManager.hpp"

#include <gtest/gtest.h>

using glimmet::services;
using glimmet::Assets;
using glimmet::Helper;
using nlohmann::json;

namespace {

// Returns false both for malformed XML and for a document that configProcess refuses. The document
// is destroyed on return while tests read services().sections afterwards, so those sections cannot
// be mere handles into it, as pugixml nodes are.
bool load(const char* text)
{
    pugi::xml_document doc;
    if (!doc.load_string(text))
        return false;
    return Assets::configProcess(doc);
}

} // namespace

TEST(AssetsTest, SwitchesReadOffOnlyForZero)
{
    ASSERT_TRUE(load("<xml><config><item id='a'>0</item><item id='b'>1</item><item id='c'>2</item></config></xml>"));
    // Any number but zero counts as on, so 2 does too. The key has to exist: converting a null
    // json value to double throws.
    auto on = [](const char* key) { return Helper::getConfig(key).get<double>() != 0; };
    EXPECT_FALSE(on("a"));
    EXPECT_TRUE(on("b"));
    EXPECT_TRUE(on("c"));
    // An unknown key gives null, which callers can tell apart from a stored 0.
    EXPECT_TRUE(Assets::getConfig("missing").is_null());
}

TEST(AssetsTest, ConfigProcessReadsEverySectionAndLaterIdsWin)
{
    // Dictionary and modes each appear twice to show that sections of one name add up, while
    // hello, grid-columns and play repeat an id inside one section to show that the last one wins.
    ASSERT_TRUE(load(R"(<xml>
        <!-- comments may stand anywhere -->
        <modes><item id="story" active="1"/><item id="timetrial" active="1"/></modes>
        <dictionary>
            <item id="hello"><![CDATA[Hello]]></item>
            <item id="hello"><![CDATA[Hello again]]></item>
            <item id="plain">Plain text</item>
        </dictionary>
        <config><item id="grid-columns"> 12 </item><item id="grid-columns">16</item></config>
        <dictionary><item id="second">From a second section</item></dictionary>
        <languages><item id="en_US"><![CDATA[English (US)]]></item><item id="fr_FR">Français</item></languages>
        <links><item id="link" icon="web" title="Site">http://example.org/</item></links>
        <statistics><item id="games" units="games" gameType="all" type="normal"/><item id="wins"/></statistics>
        <icons><item id="play" value="57"/><item id="broken" value="x"/><item id="play" value="58"/></icons>
        <tutorial><line id="1"/><item id="a"/><line id="2"/></tutorial>
        <palettes><item count="6"/><item count="4"/></palettes>
        <modes><item id="tournament" active="0"/></modes>
    </xml>)"));

    EXPECT_EQ(Helper::word("hello"), "Hello again");
    EXPECT_EQ(Helper::word("plain"), "Plain text");
    EXPECT_EQ(Helper::word("second"), "From a second section");
    // The value compares equal to a number, so the element's text was converted and not kept as a
    // string.
    EXPECT_EQ(Helper::getConfig("grid-columns"), 16);

    ASSERT_EQ(services().languages.size(), 2u);
    // Lists keep the order of the document, so entries can be checked by position.
    EXPECT_EQ(services().languages[0].id, "en_US");
    EXPECT_EQ(services().languages[1].name, "Français");
    ASSERT_EQ(services().links.size(), 1u);
    EXPECT_EQ(services().links[0].icon, "web");
    EXPECT_EQ(services().links[0].link, "http://example.org/");
    ASSERT_EQ(services().statistics.size(), 2u);
    EXPECT_EQ(services().statistics[0].gameType, "all");
    // Attributes that are left out read as empty strings, and the entry itself is still kept.
    EXPECT_EQ(services().statistics[1].units, "");
    EXPECT_EQ(services().statistics[1].type, "");
    EXPECT_EQ(services().icons.at("play"), 58);
    // An icon whose value is not a number is left out altogether, so it cannot pass for icon 0.
    EXPECT_FALSE(services().icons.contains("broken"));

    // The tutorial section is split by element name: its two line elements go to one place and its
    // single item to another, although they are mixed in the source.
    EXPECT_EQ(std::distance(services().sections.tutorialLines.children().begin(), services().sections.tutorialLines.children().end()), 2);
    EXPECT_EQ(std::distance(services().sections.tutorialText.children().begin(), services().sections.tutorialText.children().end()), 1);
    EXPECT_EQ(std::distance(services().sections.paletteRestrictions.children("item").begin(), services().sections.paletteRestrictions.children("item").end()), 2);
    // The index runs on across both modes sections: story 0, timetrial 1, tournament 2. A mode
    // with active="0" still has its place.
    EXPECT_EQ(Helper::gameModeLookup("tournament"), 2);
    // Sections that the document lacks read as empty nodes, which can be asked for children
    // without a check.
    EXPECT_FALSE(services().sections.levels.first_child());
    EXPECT_FALSE(services().sections.credits.first_child());
}

TEST(AssetsTest, ConfigProcessRejectsAnotherRootAndLeavesTheRegistryEmpty)
{
    // Fills the registry first, so that the checks below can show it being emptied by the refusal.
    ASSERT_TRUE(load("<xml><dictionary><item id='a'>A</item></dictionary><modes><item id='x'/></modes></xml>"));
    pugi::xml_document other;
    // Well-formed and with a dictionary of its own, so the root's name is the only ground for
    // refusing it.
    ASSERT_TRUE(other.load_string("<html><dictionary><item id='a'>A</item></dictionary></html>"));
    EXPECT_FALSE(Assets::configProcess(other));
    // The word is gone although both documents define it: the earlier one was cleared and the
    // refused one was not read.
    EXPECT_EQ(Helper::word("a"), "N/A");
    EXPECT_FALSE(services().sections.gameModes.first_child());
    EXPECT_FALSE(Assets::configProcess(pugi::xml_document()));
}

TEST(AssetsTest, WordFetchMissingIdIsNotAvailableInEitherCaseAndLoggedOnceByItsId)
{
    ASSERT_TRUE(load("<xml><dictionary><item id='menu-label-play'><![CDATA[Play]]></item></dictionary></xml>"));
    std::vector<std::string> logged;
    // The callback gets a string_view, so the line is copied into a string for use after the call.
    // The vector is declared before the observer and therefore destroyed after it.
    const auto watch = glimmet::engine::Log::observe(
        [&](glimmet::engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    EXPECT_EQ(services().dictionary->wordFetch("menu-label-play"), "Play");
    EXPECT_EQ(services().dictionary->wordFetch("menu-label-play", true), "PLAY");
    EXPECT_EQ(services().dictionary->wordFetch("nothing"), "N/A");
    EXPECT_EQ(services().dictionary->wordFetch("nothing", true), "N/A");
    EXPECT_EQ(Helper::word("nothing-either"), "N/A");
    // Asking whether a text exists is no lookup.
    EXPECT_FALSE(services().dictionary->hasWord("unasked"));

    // Three lookups missed but only two lines are expected, since the id "nothing" was asked for
    // twice, once in each case. The hasWord call adds none. Stopping here on another count also
    // keeps ids[i] within its two entries.
    ASSERT_EQ(logged.size(), 2u);
    const char* ids[] = {"\"nothing\"", "\"nothing-either\""};
    for (std::size_t i = 0; i < logged.size(); ++i) {
        // rfind with position 0 tests only the start of the line, so the mark must be its prefix.
        EXPECT_EQ(logged[i].rfind(glimmet::Dictionary::MISSED_MARK, 0), 0u) << logged[i];
        // The ids are searched with their quotes, otherwise "nothing" would also match inside
        // "nothing-either".
        EXPECT_NE(logged[i].find(ids[i]), std::string::npos) << logged[i];
    }
}

TEST(AssetsTest, FilePathsKeepInsideTheAssetFolder)
{
    Assets::setFilePath("local", "_assets/");
    // With no parser set, the result is just the folder's prefix followed by the file.
    Assets::setFileParser(nullptr);
    EXPECT_EQ(Assets::getFilePath("local", "dictionaries/en_US/en_US_aff.aff"), "_assets/dictionaries/en_US/en_US_aff.aff");
    // A folder name that was not set adds no prefix and is not an error.
    EXPECT_EQ(Assets::getFilePath("unknown", "a.txt"), "a.txt");
    // Empty, absolute, backslashed and climbing paths all give an empty string. A ".." is refused
    // even where the path would not leave the folder, as in "a/..".
    for (const char* bad : {"", "../secret", "dictionaries/../../x", "/etc/passwd", "a\\b", "..", "a/.."})
        EXPECT_EQ(Assets::getFilePath("local", bad), "") << bad;
    // Dots count only as a whole path segment, so a name such as a..b is allowed.
    EXPECT_EQ(Assets::getFilePath("local", "a..b/c"), "_assets/a..b/c");

    Assets::setFileParser([](const std::string& path) { return "/app/" + path; });
    // The parser runs last and receives the path with its prefix: "_assets/config.xml" becomes
    // "/app/_assets/config.xml".
    EXPECT_EQ(Assets::getFilePath("local", "config.xml"), "/app/_assets/config.xml");
    // Both settings are static and would carry over into other tests, so they are put back.
    Assets::setFileParser(nullptr);
    Assets::setFilePath("local", "");
}

TEST(AssetsTest, TextureNamesPadTheNumberToFourDigits)
{
    EXPECT_EQ(Assets::textureName("letters", 52), "library-letters/0052");
    EXPECT_EQ(Assets::textureName("interface", 0), "library-interface/0000");
    // Four digits is a minimum width: longer numbers are written in full, not cut.
    EXPECT_EQ(Assets::textureName("links", 12345), "library-links/12345");
}

TEST(AssetsTest, NumberedTexturesFollowTheirStore)
{
    using glimmet::engine::AssetStore;
    using glimmet::engine::Texture;
    // These textures wrap no real image, as only their identity is compared.
    const auto texture = [] { return std::make_shared<Texture>(nullptr); };
    auto first = texture();
    auto store = std::make_shared<AssetStore>();
    store->addTexture(Assets::textureName("letters", 3), first);
    services().assetStore = store;
    EXPECT_EQ(Assets::getTexture("letters", 3), first);
    EXPECT_EQ(Assets::getTexture("letters", 3), first) << "asked again";
    EXPECT_EQ(Assets::getTexture("links", 3), nullptr) << "another library";
    EXPECT_EQ(Assets::getTexture("letters", 4), nullptr);
    EXPECT_EQ(Assets::getTexture("letters", -1), nullptr);

    // Textures stored later are found, under a number asked for before as under a replaced one.
    auto fourth = texture();
    auto replaced = texture();
    // Number 4 was asked for above and not found, and number 3 was found. Neither answer may be
    // remembered once the store has changed.
    store->addTexture(Assets::textureName("letters", 4), fourth);
    store->addTexture(Assets::textureName("letters", 3), replaced);
    EXPECT_EQ(Assets::getTexture("letters", 4), fourth);
    EXPECT_EQ(Assets::getTexture("letters", 3), replaced);
    store->addTexture(Assets::textureName("letters", 99999), first);
    EXPECT_EQ(Assets::getTexture("letters", 99999), first) << "past the tables, by name";

    // Another store finds only its own, and the one let go takes its textures along.
    const std::weak_ptr<Texture> gone = replaced;
    // Drops the test's own references to the texture and the store, so that replacing
    // services().assetStore releases the last owner. If getTexture kept an owning reference of its
    // own, the weak pointer would not expire.
    replaced.reset();
    store.reset();
    services().assetStore = std::make_shared<AssetStore>();
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(Assets::getTexture("letters", 3), nullptr);
    EXPECT_EQ(Assets::getTexture("letters", 4), nullptr);
}

TEST(AssetsTest, IconsReadTheSameWhicheverOfConfigAndLetterStoreComesFirst)
{
    const char* config = R"(<xml><icons><item id="play" value="57"/></icons></xml>)";
    const auto newLetters = [] { services().letters = std::make_shared<glimmet::LetterManager>(services().random.visuals()); };
    for (const bool lettersFirst : {false, true}) {
        SCOPED_TRACE(lettersFirst ? "letter store first" : "config first");
        // Each round has to begin without icons. The bare document loaded at the end of the loop
        // clears those of the round before.
        EXPECT_EQ(Assets::iconFor("play"), -1);
        if (lettersFirst)
            newLetters();
        ASSERT_TRUE(load(config));
        if (!lettersFirst)
            newLetters();
        // The number comes out the same whether the letter store was there when the config was
        // read or was created afterwards.
        EXPECT_EQ(Assets::iconFor("play"), 57);
        EXPECT_EQ(Assets::iconFor("nothing"), -1);
        EXPECT_EQ(Assets::iconFor(""), -1);
        ASSERT_TRUE(load("<xml/>"));
    }
}
