// Tests of the name box: typing, the length limit, blanks, backspace and the prompt.
#include "game/gui/pages/profiles/InputDisplayBox.hpp"

#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"

#include <string>
#include <vector>

using glimmet::InputDisplayBox;
using nlohmann::json;

namespace {

// Feeds key names to a name box one at a time and compares the text on show with the value the box
// gives out. The two can differ: the prompt and a run of blanks are shown but count as no value.
// Each box is built on the interface layer of the toolkit fixture.
class InputDisplayBoxTest : public glimmet::testing::ToolkitFixture {
protected:
    std::shared_ptr<InputDisplayBox> box(json config = json::object())
    {
        // Every box gets the same prompt. A case with a null config works too, since indexing a
        // null json value by key turns it into an object.
        config["prompt"] = "Type your name";
        return layer("interface").addChild(std::make_shared<InputDisplayBox>(0, 0, config));
    }

    static void type(InputDisplayBox& target, const std::vector<std::string>& keys)
    {
        // Keys go in by name, so "space" and "backspace" are single presses and not text to be
        // added.
        for (const auto& key : keys)
            target.addText(key);
    }
};

} // namespace

TEST_F(InputDisplayBoxTest, PromptShowsUntilTheFirstKeyAndNeverComesBack)
{
    auto name = box();
    EXPECT_EQ(name->field()->text(), "TYPE YOUR NAME");
    EXPECT_EQ(name->getValue(), "");
    name->addText("backspace");
    EXPECT_EQ(name->field()->text(), "") << "backspace on an empty box leaves it empty, without the prompt";
    type(*name, {"a", "backspace"});
    EXPECT_EQ(name->field()->text(), "");
    EXPECT_EQ(name->getValue(), "");
}

TEST_F(InputDisplayBoxTest, KeysToText)
{
    // The cases run each key list from a new box. With a limit of 2, a and b give AB, c is
    // dropped, backspace leaves A and d makes AD.
    const struct {
        const char* name;
        json config;
        std::vector<std::string> keys;
        std::string shown;
        std::string value;
    } cases[] = {
        {"upper case", {}, {"a", "n", "n"}, "ANN", "ANN"},
        {"backspace removes the last", {}, {"a", "b", "backspace", "c"}, "AC", "AC"},
        {"inner blanks stay", {}, {"a", "space", "b"}, "A B", "A B"},
        {"a blank from a hardware key", {}, {"a", " ", "b"}, "A B", "A B"},
        {"only blanks is no value", {}, {"space", "space"}, "  ", ""},
        {"key names that are no character", {}, {"a", "enter", "shift"}, "A", "A"},
        {"sixteenth letter is dropped", {{"maxLength", 15}},
         {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p"}, "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO"},
        {"at the limit backspace still works", {{"maxLength", 2}}, {"a", "b", "c", "backspace", "d"}, "AD", "AD"},
        {"start text", {{"value", "Lee"}}, {"s"}, "LEES", "LEES"},
        {"long start text is cut", {{"value", "abcdef"}, {"maxLength", 3}}, {}, "ABC", "ABC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto name = box(c.config);
        type(*name, c.keys);
        EXPECT_EQ(name->field()->text(), c.shown);
        EXPECT_EQ(name->getValue(), c.value);
        // The box is taken off the layer so that the next case starts without it.
        name->removeFromParent();
    }
}

TEST_F(InputDisplayBoxTest, TextFollowsThePalette)
{
    auto name = box({{"colourText", 2}});
    EXPECT_EQ(name->field()->colour(), static_cast<std::uint32_t>(PALETTE_0[2]));
    // The box exists before the change, so its text has to be recoloured in place.
    changePalette(1);
    EXPECT_EQ(name->field()->colour(), static_cast<std::uint32_t>(PALETTE_1[2]));
}
