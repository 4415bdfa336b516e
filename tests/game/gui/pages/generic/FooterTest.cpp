// Tests of the footer: split marks, both sides' layout, fade-in order, entry texts and links.
#include "game/gui/pages/generic/Footer.hpp"

#include "engine/platform/UrlOpener.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/FooterItem.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>

using glimmet::services;
using glimmet::Assets;
using glimmet::Footer;
using glimmet::FooterItem;
using glimmet::Helper;
using nlohmann::json;

namespace {

class FooterTest : public glimmet::testing::ToolkitFixture {
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        // The lower-case letter matters: it lets a test tell {VERSION}, which gives 1.2B, from
        // {version}, which gives 1.2b.
        services().version = "1.2b";
        services().config["footer-split-character"] = " | ";
        for (const auto& [id, text] : std::vector<std::pair<const char*, const char*>>{
                 {"footer-version", "v{VERSION}"}, {"footer-producer", "By us {version}"},
                 {"footer-tutorial", "Help"}, {"footer-credits", "Credits"}})
            services().dictionary->addWord(id, text);
        // Headless, the opener still notes the requested address, which the link test reads back,
        // but no browser starts. The setting is static and outlasts the fixture, so TearDown has
        // to undo it.
        glimmet::engine::UrlOpener::setHeadless(true);
    }

    void TearDown() override
    {
        glimmet::engine::UrlOpener::setHeadless(false);
        ToolkitFixture::TearDown();
    }

    static void entries(const std::string& xml)
    {
        // Emptied first, so entries from an earlier call do not stay in front of the new ones.
        services().sections.footer.reset();
        pugi::xml_document source;
        source.load_string(xml.c_str());
        // The nodes are copied because the parsed document is destroyed when this function
        // returns. The root element is dropped, and its items become direct children of the
        // section.
        for (const auto& item : source.document_element().children())
            services().sections.footer.append_copy(item);
    }

    std::shared_ptr<FooterItem> item(json info, bool split = false)
    {
        return add<FooterItem>(10, 200, {{"info", info}, {"split", split}});
    }
};

const char* const FOUR = R"(<footer>
    <item id="version" align="left" link=""/>
    <item id="producer" align="left" link="http://example.org/"/>
    <item id="tutorial" align="right" link="tutorial"/>
    <item id="credits" align="right" link="credits"/>
</footer>)";

} // namespace

TEST_F(FooterTest, SplitMarksFollowAnEntryOfTheSameSide)
{
    // What counts is the entry just before in the section, not any earlier one on that side. In
    // the alternating case the third entry is on the left like the first, but it follows one on
    // the right and so gets no mark.
    struct Case {
        const char* name;
        const char* xml;
        std::vector<bool> split;
    };
    const Case cases[] = {
        {"left, left, right, right", FOUR, {false, true, false, true}},
        {"alternating", R"(<footer><item id="version" align="left"/><item id="credits" align="right"/>
                           <item id="tutorial" align="left"/></footer>)",
         {false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        entries(c.xml);
        auto footer = add<Footer>(20, 200, {{"width", 280}});
        std::vector<bool> split;
        // The entries in the order of the section, whichever side they joined.
        for (const auto& entry : Footer::entries()) {
            // The footer keeps its sides apart, so each entry is looked up in both by its record.
            // The records must differ from one another, or one entry would be found twice; an
            // entry that was not made leaves the result too short and fails the comparison.
            for (const auto& side : {footer->leftItems(), footer->rightItems()})
                for (const auto& made : side)
                    if (made->config["info"] == entry)
                        split.push_back(glimmet::Record::isTrue(made->config, "split"));
        }
        EXPECT_EQ(split, c.split);
        footer->removeFromParent();
    }
}

TEST_F(FooterTest, SidesAreLaidOutFromTheirOuterEnds)
{
    entries(FOUR);
    auto footer = add<Footer>(20, 200, {{"width", 280}});
    const auto& left = footer->leftItems();
    const auto& right = footer->rightItems();
    ASSERT_EQ(left.size(), 2u);
    ASSERT_EQ(right.size(), 2u);
    // The footer spans x 20 to 300. The left side starts at 20 and moves on by rounded widths; the
    // right side is built backwards from 300 with exact widths, so its last entry touches the
    // edge.
    EXPECT_EQ(left[0]->x(), 20);
    EXPECT_EQ(left[1]->x(), 20 + std::round(left[0]->getWidth()));
    EXPECT_FLOAT_EQ(right[1]->x(), 300 - right[1]->getWidth());
    EXPECT_FLOAT_EQ(right[0]->x(), right[1]->x() - right[0]->getWidth());
    EXPECT_EQ(left[1]->text()->x(), left[1]->x()) << "the text follows its entry";
    EXPECT_EQ(left[1]->text()->parent(), &layer("text"));
}

TEST_F(FooterTest, EntriesFadeInFromTheOuterEnds)
{
    entries(FOUR);
    auto footer = add<Footer>(20, 200, {{"width", 280}, {"delay", 0.4}});
    const auto& left = footer->leftItems();
    const auto& right = footer->rightItems();
    EXPECT_EQ(left[0]->alpha(), 0);
    // At 0.9 s the delay of 0.4 and a fade of 0.5 are over for the outermost entry on both sides.
    // The inner ones run 0.05 s behind and are complete after the next step.
    advance(0.4 + 0.5);
    EXPECT_EQ(left[0]->alpha(), 1);
    EXPECT_EQ(right[1]->alpha(), 1) << "the rightmost goes first on the right";
    EXPECT_LT(left[1]->alpha(), 1);
    EXPECT_LT(right[0]->alpha(), 1);
    advance(0.05);
    EXPECT_EQ(left[1]->alpha(), 1);
    EXPECT_EQ(right[0]->alpha(), 1);
    EXPECT_EQ(left[1]->text()->alpha(), 1);
}

TEST_F(FooterTest, EntryTextsTakeTheVersionAndTheSplitCharacter)
{
    // An entry's text is looked up under "footer-" and its id, and an id that is not in the
    // dictionary shows as N/A. The split character goes in front of the finished text.
    struct Case {
        json info;
        bool split;
        const char* text;
    };
    const Case cases[] = {
        {{{"id", "version"}}, false, "v1.2B"},
        {{{"id", "producer"}}, true, " | By us 1.2b"},
        {{{"id", "missing"}}, false, "N/A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto made = item(c.info, c.split);
        EXPECT_EQ(made->text()->text(), c.text);
        made->removeFromParent();
    }
}

TEST_F(FooterTest, LinksOpenTheBrowserOrChangeThePage)
{
    struct Case {
        const char* link;
        bool opens;
        const char* page;
    };
    const Case cases[] = {
        {"http://example.org/", true, nullptr},
        {"https://example.org/", true, nullptr},
        {"credits", false, "credits"},
        // Names a web address only in passing: the opener refuses it rather than starting another handler.
        {"file:///etc/passwd?http://example.org/", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // A new recorder for every case keeps the page events of earlier cases out of the count.
        auto pages = record("pageEvent");
        auto made = item({{"id", "credits"}, {"link", c.link}});
        ASSERT_NE(made->hit, nullptr);
        // The text starts at y 200, so the area begins at 190 and is 20 higher than the glyphs'
        // extent.
        const auto bounds = made->text()->textBounds();
        // From the text's corner to its glyphs' far edges, 10 more above and below.
        EXPECT_EQ(made->hit->y(), 190);
        EXPECT_FLOAT_EQ(made->hit->quadWidth(), bounds.x + bounds.width);
        EXPECT_FLOAT_EQ(made->hit->quadHeight(), bounds.y + bounds.height + 20);
        // The opener keeps its last address from case to case, so a link that must not open is
        // checked against the value from before the tap. The two web addresses differ, so the
        // second cannot pass on what the first left behind.
        const std::string before = glimmet::engine::UrlOpener::lastRequested();
        tap(15, 205);
        EXPECT_EQ(glimmet::engine::UrlOpener::lastRequested(), c.opens ? std::string(c.link) : before);
        if (c.page) {
            ASSERT_EQ(pages->size(), 1u);
            EXPECT_EQ(pages->front(), (json{{"method", "change"}, {"page", c.page}}));
        } else {
            EXPECT_TRUE(pages->empty());
        }
        made->removeFromParent();
    }
}

TEST_F(FooterTest, APlainEntryTakesNoTouches)
{
    auto made = item({{"id", "version"}, {"link", ""}});
    // An empty link gives the entry no touch area at all, so nothing may turn up in the shared
    // interface layer.
    EXPECT_EQ(made->hit, nullptr);
    EXPECT_EQ(layer("interface").numChildren(), 0);
}

TEST_F(FooterTest, WithoutPageLayersTheFooterLaysItsEntriesOutInPageCoordinates)
{
    entries(FOUR);
    // Added straight to the page, without the shared layers, the text sits inside its entry and
    // the entry inside the footer. The footer's own position must therefore not be counted twice,
    // which would put the text at (40, 400).
    auto footer = hostPage->addChild(std::make_shared<Footer>(20, 200, json{{"width", 280}}));
    const auto& first = footer->leftItems().front();
    const auto at = first->text()->localToGlobal({0, 0});
    EXPECT_EQ(at.x, 20);
    EXPECT_EQ(at.y, 200);
}
