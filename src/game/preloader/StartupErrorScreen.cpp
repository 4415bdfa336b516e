// StartupErrorScreen: a dark screen with a title and the wrapped message, lines centred, at
// whole-pixel cells so that the pixel font stays crisp at any size.
#include "game/preloader/StartupErrorScreen.hpp"

#include "engine/classic/ClassicShape.hpp"
#include "engine/classic/ClassicText.hpp"
#include "engine/classic/PixelFont.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace glimmet {

namespace {

// Builds a complete error picture in the constructor, with no later layout: a background, then the
// title and three paragraphs wrapped to the width that the stage's size allows. The lines are
// collected first, since their total height decides where the top one goes, and then added as
// children from top to bottom. Reading the lines back walks those same children, so their order
// matters.
constexpr std::uint32_t BACKGROUND = 0x1E2328;
constexpr std::uint32_t TITLE_COLOUR = 0xFFFFFF;
constexpr std::uint32_t TEXT_COLOUR = 0xD8DCE0;

} // namespace

std::vector<std::string> StartupErrorScreen::wrap(const std::string& text, std::size_t columns)
{
    // With zero columns the cutting loop below would erase nothing and never end.
    columns = std::max<std::size_t>(columns, 1);
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t space = text.find(' ', start);
        std::string word = text.substr(start, space == std::string::npos ? std::string::npos : space - start);
        start = space == std::string::npos ? text.size() : space + 1;
        // The 1 is the space that would join the word: at 10 columns "one two" and "three" need 7
        // + 1 + 5 = 13, so "three" starts a new line.
        if (!line.empty() && line.size() + 1 + word.size() > columns) {
            lines.push_back(line);
            line.clear();
        }
        if (!line.empty())
            line += ' ';
        line += word;
        // At 5 columns "abcdefghijkl" gives "abcde" and "fghij", and "kl" stays open for the next
        // word to join.
        while (line.size() > columns) {
            lines.push_back(line.substr(0, columns));
            line.erase(0, columns);
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

StartupErrorScreen::StartupErrorScreen(const StartupCheck::Failure& failure, int stageWidth, int stageHeight)
{
    name = "startupError";
    const float width = static_cast<float>(stageWidth), height = static_cast<float>(stageHeight);
    auto back = std::make_shared<engine::ClassicShape>();
    back->fillRect(0, 0, width, height, BACKGROUND);
    addChild(back);

    // One font cell in whole pixels, at least 2: a 1280 by 720 stage gives 720 / 240 = 3, so the
    // title's cells are 6 and the margins 24.
    const float cell = std::max(2.0f, std::round(std::min(width, height) / 240.0f));
    const float titleCell = cell * 2;
    const float margin = cell * 8;
    const auto columns = static_cast<std::size_t>(std::max(1.0f, (width - 2 * margin) / (engine::PixelFont::ADVANCE * cell)));
    const auto titleColumns = static_cast<std::size_t>(std::max(1.0f, (width - 2 * margin) / (engine::PixelFont::ADVANCE * titleCell)));

    struct Line {
        std::shared_ptr<engine::ClassicText> text;
        float advance;
    };
    std::vector<Line> shown;
    auto add = [&](const std::string& text, float size, std::uint32_t colour) {
        auto line = std::make_shared<engine::ClassicText>(size);
        line->setText(text, colour);
        // Each line takes the font's rows plus four cells of spacing, scaled by its own cell size.
        shown.push_back({line, (engine::PixelFont::ROWS + 4) * size});
    };
    for (const auto& line : wrap(TITLE, titleColumns))
        add(line, titleCell, TITLE_COLOUR);
    for (const auto& paragraph : {failure.problem() + ".", std::string(StartupCheck::FIX) + ".", std::string(CLOSE)}) {
        // The gap is added directly, because wrap returns no line at all for an empty text.
        add("", cell, TEXT_COLOUR);
        std::string sentence = paragraph;
        // The full stop added above means the sentence is never empty, as front() requires. The
        // cast keeps toupper defined for bytes above 127.
        sentence.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence.front())));
        for (const auto& line : wrap(sentence, columns))
            add(line, cell, TEXT_COLOUR);
    }

    float total = 0;
    for (const auto& line : shown)
        total += line.advance;
    float top = std::round((height - total) / 2);
    for (const auto& line : shown) {
        line.text->x = std::round((width - line.text->textWidth()) / 2);
        line.text->y = top;
        top += line.advance;
        addChild(line.text);
    }
}

std::vector<std::string> StartupErrorScreen::lines() const
{
    std::vector<std::string> shown;
    for (const auto& child : children())
        if (const auto* text = dynamic_cast<const engine::ClassicText*>(child.get()))
            shown.push_back(text->text());
    return shown;
}

} // namespace glimmet
