// Reading icons and languages from config.xml, and refusing entries that would break the bake.
#include "BakeConfig.hpp"

#include <gtest/gtest.h>

using namespace glimmet::bake;

namespace {

// The smallest document around the given items. The default language keeps cases about icons from
// being refused for having no languages.
std::string config(const std::string& icons, const std::string& languages = "<item id=\"en_US\">English</item>") {
    return "<xml><icons>" + icons + "</icons><languages>" + languages + "</languages></xml>";
}

}  // namespace

// Four icon items and three language items go in, two of each come out: repeats are dropped
// without being an error, and the first one keeps its place.
TEST(BakeConfig, ReadsIconsOnceEachAndTheLanguagesInOrder) {
    std::string error;
    const auto parsed = parseBakeConfig(
        config("<item id=\"play\" value=\"57\" fa=\"f04b\"/><item id=\"cup\" value=\"80\" fa=\"0xF091\"/>"
               "<item id=\"achievements\" value=\"80\" fa=\"f091\"/><item id=\"win\" value=\"87\" fa=\"f091\"/>",
               "<item id=\"en_US\">A</item><item id=\"fr_FR\">B</item><item id=\"en_US\">again</item>"),
        error);
    ASSERT_TRUE(parsed) << error;
    ASSERT_EQ(parsed->icons.size(), 2u);  // the alias shares cup's frame; win is the baker's own trophy
    EXPECT_EQ(parsed->icons[0].value, 57);
    // The code point is hexadecimal with or without "0x" and in either letter case: "f04b" here,
    // "0xF091" for the next icon.
    EXPECT_EQ(parsed->icons[0].codePoint, U'\uf04b');
    EXPECT_EQ(parsed->icons[1].codePoint, U'\uf091');
    EXPECT_EQ(parsed->languages, (std::vector<std::string>{"en_US", "fr_FR"}));
}

// Each row has one defect and a fragment of the message it must produce. Number 87 shows that the
// picture matters as well: the test above accepts it with f091, while here f000 is refused. Number
// 60 is refused only when two items give it different pictures; the same picture twice is an
// alias.
TEST(BakeConfig, RefusesEntriesWithAClearReason) {
    const struct {
        const char* name;
        std::string xml;
        const char* reason;
    } cases[] = {
        {"not xml", "<xml><icons>", "well-formed"},
        {"no root", "<config/>", "<xml>"},
        {"value not a number", config("<item id=\"a\" value=\"5x\" fa=\"f000\"/>"), "glyph number"},
        {"value too large", config("<item id=\"a\" value=\"10000\" fa=\"f000\"/>"), "glyph number"},
        {"fa not hexadecimal", config("<item id=\"a\" value=\"60\" fa=\"play\"/>"), "hexadecimal"},
        {"fa missing", config("<item id=\"a\" value=\"60\"/>"), "hexadecimal"},
        {"letter frame", config("<item id=\"a\" value=\"4\" fa=\"f000\"/>"), "drawn by the baker"},
        {"multiplier frame", config("<item id=\"a\" value=\"65\" fa=\"f000\"/>"), "drawn by the baker"},
        {"win frame with other art", config("<item id=\"a\" value=\"87\" fa=\"f000\"/>"), "drawn by the baker"},
        {"one number two pictures", config("<item id=\"a\" value=\"60\" fa=\"f000\"/><item id=\"b\" value=\"60\" fa=\"f001\"/>"),
         "already the icon \"a\""},
        {"language leaves its folder", config("", "<item id=\"../../etc\">x</item>"), "locale code"},
        {"language with a slash", config("", "<item id=\"en/US\">x</item>"), "locale code"},
        {"no languages", config("", ""), "lists no languages"},
    };
    // The trace names the row in a failure, as all rows share the same two checks.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(parseBakeConfig(c.xml, error));
        // Only the fragment is looked for, so the wording around it may change. Since the parse
        // must also fail, a row cannot pass by being refused for another reason.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// The path cannot exist, so this covers the read itself, before any parsing. The message has to
// name the option that sets the path.
TEST(BakeConfig, MissingFileTellsWhatToPass) {
    std::string error;
    EXPECT_FALSE(readBakeConfig("/nonexistent/config.xml", error));
    EXPECT_NE(error.find("--config"), std::string::npos) << error;
}
