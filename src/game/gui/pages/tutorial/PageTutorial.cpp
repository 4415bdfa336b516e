// PageTutorial: the script and grid read from the "tutorial" section, the lines on the juggler, and
// the pointer's taps sent to the grid as the player's own would be.
#include "game/gui/pages/tutorial/PageTutorial.hpp"

#include "core/LetterTable.hpp"
#include "game/Assets.hpp"
#include "game/Constants.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/data/Stylesheet.hpp"
#include "game/display/Fade.hpp"
#include "game/display/QuickMovie.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/game/GridManager.hpp"
#include "game/gui/pages/generic/Logo.hpp"
#include "game/gui/pages/generic/Pointer.hpp"
#include "game/gui/pages/generic/Tile.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace glimmet {

namespace {

// Plays a scripted lesson on a game page. init loads the grid and the steps, and initFirstContent
// sets up the pointer and schedules the first line. From there showNextLine brings in a line and
// starts its demo content, and switchLines takes the line away and schedules the next, so the
// lesson is a chain of delayed calls on the juggler. Plain lines switch after a reading time,
// demos when they finish, and a word to spell when a score is submitted. The calls are tied to the
// page's weak pointer, which destroy uses to cancel them.
const int HIGHLIGHT_FRAMES[] = {92, 93, 94, 95};
constexpr float HIGHLIGHT_FPS = 18;
// A fraction of the line's fade-in time: the demo content starts when three quarters of it have
// passed, while the line is still coming in.
constexpr double DEMO_START_FACTOR = 0.75;
// Applied before the first cell of a demo; visitNext passes 0 for the cells after it.
constexpr double DEMO_WAIT = 1;
constexpr double HIGHLIGHT_HOLD = 2;
constexpr double SUBMIT_HOLD = 2;
constexpr double LAST_CELL_HOLD = 0.25;
constexpr double SPELL_HOLD = 1.8;
constexpr double TAP_LENGTH = 0.01;

std::string homePage()
{
    const auto home = Helper::getConfig("home-page");
    return home.is_string() && !home.get<std::string>().empty() ? home.get<std::string>() : std::string("home");
}

bool seen()
{
    // Only a stored text "0" means the tutorial has not been seen. A missing flag, another type or
    // no cookie service counts as seen.
    const auto flag = services().cookie ? services().cookie->getData("tutorial") : nlohmann::json();
    return !(flag.is_string() && flag.get<std::string>() == "0");
}

// The section may be kept as its elements or as the one section element holding them.
pugi::xml_node sectionOf(const pugi::xml_document& doc, const char* child)
{
    // If neither form is present this gives an empty node, whose children loop runs zero times, so
    // the callers end up with an empty script or no grid.
    return doc.child(child) ? static_cast<pugi::xml_node>(doc) : doc.first_child();
}

std::optional<int> cellNumber(const std::string& given)
{
    const std::string text = Helper::trim(given);
    int value = 0;
    // The whole trimmed text must be a number: "3x", "-1", an empty text and a value too big for
    // int all give nothing. Zero passes, because step colours are read here too.
    const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || failed != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

// "c:r,c:r"; a cell that does not read is left out.
std::vector<core::Cell> cellsOf(const std::string& text)
{
    std::vector<core::Cell> cells;
    for (const auto& part : Helper::split(text, ',')) {
        const auto colon = part.find(':');
        if (colon == std::string::npos)
            continue;
        const auto column = cellNumber(part.substr(0, colon));
        const auto row = cellNumber(part.substr(colon + 1));
        // Cells count from 1, so the zero that cellNumber lets through is refused here: "2:3, 0:1"
        // keeps just the first cell.
        if (column && row && *column > 0 && *row > 0)
            cells.push_back({*column, *row});
    }
    return cells;
}

nlohmann::json pageKeys(const nlohmann::json& given)
{
    const std::string home = homePage();
    // A first-time player has nowhere to go back to: the system keeps its back key.
    const bool first = !seen();
    return {{"gameType", "tutorial"},
            {"music", "options"},
            {"startWithDummyLetters", false},
            {"useOSBackEvent", first},
            {"headerInfo", {{"active", true}, {"title", ""}, {"colour", Record::integer(given, "baseColour")},
                            {"iconClose", home}, {"iconBack", first ? "" : home}}}};
}

void moveTo(const std::shared_ptr<engine::Tween>& tween, const std::shared_ptr<engine::DisplayObject>& item, float x, float y)
{
    // Fade::to may give no tween; the item then stays where its caller put it. Otherwise the move
    // joins the fade's tween and shares its length, delay and easing.
    if (!tween)
        return;
    tween->animate(item, &engine::DisplayObject::x, [](engine::DisplayObject& d, float v) { d.setX(v); }, x);
    tween->animate(item, &engine::DisplayObject::y, [](engine::DisplayObject& d, float v) { d.setY(v); }, y);
}

} // namespace

std::vector<PageTutorial::Step> PageTutorial::steps()
{
    std::vector<Step> found;
    for (pugi::xml_node node : sectionOf(services().sections.tutorialText, "item").children("item")) {
        Step step;
        step.text = node.text().as_string();
        step.style = node.attribute("style").as_string();
        // An absent or unreadable colour stays unset, and makeLine then leaves the colour to the
        // style.
        step.colour = cellNumber(node.attribute("colour").as_string());
        step.graphic = !std::string(node.attribute("graphic").as_string()).empty();
        step.id = node.attribute("id").as_string();
        step.sequence = cellsOf(node.attribute("sequence").as_string());
        step.drag = std::string(node.attribute("drag").as_string()) == "1";
        const double speed = node.attribute("speed").as_double(1);
        // visitDuration divides by the speed, so zero and negative speeds fall back to 1, as a
        // missing one does.
        step.speed = speed > 0 ? speed : 1;
        found.push_back(std::move(step));
    }
    return found;
}

std::optional<core::GridColumns> PageTutorial::lessonGrid()
{
    std::vector<std::pair<std::string, std::string>> lines;
    for (pugi::xml_node node : sectionOf(services().sections.tutorialLines, "line").children("line"))
        lines.emplace_back(Helper::trim(node.text().as_string()), Helper::trim(node.attribute("colours").as_string()));
    if (lines.empty() || lines.front().first.empty())
        return std::nullopt;
    const std::size_t width = lines.front().first.size();
    core::GridColumns columns(width);
    for (const auto& [letters, colours] : lines) {
        // The first line sets the width, and each line needs as many colours as letters. A single
        // line that differs rejects the grid, since a partly filled column would shift the cells
        // the script names.
        if (letters.size() != width || colours.size() != width)
            return std::nullopt;
        for (std::size_t c = 0; c < width; ++c) {
            const int letter = core::LetterTable::numberFromCharacter(std::string(1, letters[c]));
            if (letter < 0 || letter > 25 || !std::isdigit(static_cast<unsigned char>(colours[c])))
                return std::nullopt;
            // Lines run from top to bottom while the result is stored by column: the second
            // character of the third line becomes the third entry of columns[1], and its colour
            // digit '3' becomes 3.
            columns[c].push_back({letter, colours[c] - '0', 1});
        }
    }
    return columns;
}

double PageTutorial::holdTime(const std::string& text)
{
    const auto words = Helper::split(text, ' ');
    // Splitting on double spaces leaves empty parts, which are not counted as words and add no
    // reading time.
    const auto count = std::count_if(words.begin(), words.end(), [](const std::string& w) { return !w.empty(); });
    return Constants::TUTORIAL_SPEED_IN + Constants::TUTORIAL_DELAY + static_cast<double>(count) * Constants::TUTORIAL_WORD_FACTOR;
}

double PageTutorial::visitDuration(float distance, bool drag, double speedFactor)
{
    double duration = static_cast<double>(distance) / 100 * Constants::TUTORIAL_CLICK_SPEED_PER_100_PIXELS;
    if (drag)
        duration *= 0.75;
    // The cap comes before the speed factor, so a slow step can last longer than it: a capped 1.5
    // at speed 0.5 takes 3, and at speed 2 takes 0.75.
    return std::min(duration, VISIT_CAP) / (speedFactor > 0 ? speedFactor : 1);
}

PageTutorial::PageTutorial(float x, float y, const nlohmann::json& given)
    : PageGame(x, y, withKeys(given, pageKeys(given)))
{
}

void PageTutorial::init()
{
    // The grid, the row count and the script are set before PageGame::init, because the page hooks
    // it leads to rely on them.
    m_gridData = lessonGrid();
    if (!m_gridData)
        Helper::log("tutorial: the grid lines are not a whole grid; a random grid stands in");
    m_gridDisplayRows = DISPLAY_ROWS;
    // Seen once it is opened, even when the player leaves at once.
    if (services().cookie)
        services().cookie->saveData("tutorial", "1");
    m_steps = steps();
    PageGame::init();
}

void PageTutorial::calculateGridPosition()
{
    PageGame::calculateGridPosition();
    // Moves the grid up by 0.7 of a tile, 28 for a tile of 40, to leave more room for the lines
    // below. The shift is kept because initFirstContent uses it to place the lines and the
    // pointer.
    m_gridAdjustY = std::round(0.7f * Helper::tileLength());
    m_gridY -= m_gridAdjustY;
}

void PageTutorial::initFirstContent()
{
    m_lineHeight = LINE_HEIGHT * static_cast<float>(services().atlasScale);
    // Uses the grid position after the shift, so calculateGridPosition must have run. With a stage
    // height of 1000, m_gridY 100, a line height of 150 and a shift of 28, this gives 875 - 28 =
    // 847.
    m_pageMiddle = std::round(stageH() - (m_gridY + m_lineHeight) / 2) - m_gridAdjustY;
    m_pointer = std::make_shared<Pointer>(stageW() / 2, m_pageMiddle - m_gridAdjustY);
    m_pointer->setAlpha(0);
    layers->at("tutorial")->addChild(m_pointer);
    services().juggler.delayCall([this] { showNextLine(); }, 1, weak_from_this());
    if (grid())
        grid()->gameStarted();
    addListener(events::SCORE, [this](CustomEvent& event) {
        if (event.submitted())
            scoreSubmitted();
    }, Services::Bus::Reads::Payload);
}

std::shared_ptr<engine::DisplayObject> PageTutorial::makeLine(const Step& step)
{
    const float w = stageW();
    if (step.graphic) {
        auto logo = std::make_shared<Logo>(0, 0);
        // The logo builds its parts when it joins the stage: only then has it a size to centre.
        layers->at("tutorial")->addChild(logo);
        const float place = m_pageMiddle + logo->height() / 2;
        // Starts one logo height below its place, so that it rises into position while it fades
        // in.
        logo->setPosition(std::round((w - logo->width()) / 2), place + logo->height());
        logo->setAlpha(0);
        logo->setTouchable(false);
        moveTo(Fade::to(logo, 1.0f, Constants::TUTORIAL_SPEED_IN), logo, logo->x(), place);
        return logo;
    }
    // Half the stage wide and placed at a quarter of it, so the text box is centred.
    nlohmann::json settings{{"style", services().styles->styleRecord("tutorial", step.style)},
                            {"width", std::max(1.0f, w / 2)},
                            {"height", m_lineHeight}};
    if (step.colour)
        settings["colour"] = services().palettes->rgb(*step.colour);
    // A "spell" line stands 0.3 of a tile higher to make room for the letters under it. addWord
    // uses the same 0.3 to find the bottom of the text, so the two must change together.
    const float place = m_pageMiddle - (step.id == "spell" ? std::round(0.3f * Helper::tileLength()) : 0.0f);
    auto line = std::make_shared<QuickText>(w / 4, 0, step.text, settings);
    line->setY(place + line->textBounds().height);
    line->setAlpha(0);
    line->setTouchable(false);
    layers->at("tutorial")->addChild(line);
    moveTo(Fade::to(line, 1.0f, Constants::TUTORIAL_SPEED_IN), line, line->x(), place);
    return line;
}

void PageTutorial::showNextLine()
{
    if (m_lineCount >= m_steps.size())
        return;
    const Step step = m_steps[m_lineCount];
    m_lines.push_back(makeLine(step));
    if (!step.id.empty())
        services().juggler.delayCall([this, step] { showDemoContent(step); }, Constants::TUTORIAL_SPEED_IN * DEMO_START_FACTOR,
                                     weak_from_this());
    // Moved on before the delayed demo content runs, so there m_lineCount already points past the
    // step being shown, and comparing it with the number of steps tells whether another follows.
    ++m_lineCount;
    // A step with an id is not switched by reading time: its demo content or the player's score
    // does that. The last step is never switched away and stays until the page closes.
    if (m_lineCount < m_steps.size() && step.id.empty())
        services().juggler.delayCall([this] { switchLines(); }, holdTime(step.text), weak_from_this());
}

void PageTutorial::switchLines()
{
    clearHighlights(0.3);
    removeWord(0.5);
    // Called without a word, this withdraws the expectation that addWord set for a "spell" step.
    if (grid())
        grid()->setExpectedWord();
    if (m_pointer)
        Fade::to(m_pointer, 0.0f, 0.2, 0.5);
    if (!m_lines.empty()) {
        const auto newest = m_lines.back();
        const bool logo = std::dynamic_pointer_cast<Logo>(newest) != nullptr;
        const float rise = logo ? 1.5f * newest->height() : newest->height() + Helper::tileLength();
        auto tween = Fade::to(newest, 0.0f, Constants::TUTORIAL_SPEED_OUT, 0, engine::Transitions::EASE_IN_QUAD);
        moveTo(tween, newest, newest->x(), newest->y() - rise);
        if (tween)
            tween->onComplete([this, owner = weak_from_this()] {
                // By the time the fade ends, showNextLine may have added the next line at the
                // back. The line that leaves is therefore taken from the front. The weak pointer
                // is checked first because the page may be gone, and destroy may have emptied the
                // list.
                if (owner.expired() || m_lines.empty())
                    return;
                m_lines.front()->removeFromParent();
                m_lines.pop_front();
            });
    }
    // The overlap factor scales this wait against the fade-out, so the next line can start coming
    // in before the old one has gone.
    services().juggler.delayCall([this] { showNextLine(); }, Constants::TUTORIAL_SPEED_OUT * Constants::TUTORIAL_OVERLAP_FACTOR,
                                 weak_from_this());
}

void PageTutorial::showDemoContent(const Step& step)
{
    clearHighlights(0);
    // visitNext reads this after its last cell to choose between the long hold of a "submit" and
    // the short one of a "sequence".
    m_lastContentType = step.id;
    const bool more = m_lineCount < m_steps.size();
    const float t = Helper::tileLength();
    if (step.id == "highlight") {
        std::vector<std::shared_ptr<engine::Texture>> frames;
        for (const int frame : HIGHLIGHT_FRAMES)
            frames.push_back(Assets::getTexture("letters", frame));
        for (const auto& cell : step.sequence) {
            // Script cells count from 1, so column 3 starts two tile lengths right of the grid's
            // edge.
            auto glow = QuickMovie::create(m_gridX + static_cast<float>(cell.column - 1) * t, m_gridY + static_cast<float>(cell.row - 1) * t,
                                           frames, HIGHLIGHT_FPS, {{"globalScale", false}});
            // A clip takes no size from its settings: it is fitted to the cell here.
            glow->setWidth(t);
            glow->setHeight(t);
            glow->setTouchable(false);
            glow->setAlpha(0);
            layers->at("tutorial")->addChild(glow);
            Fade::to(glow, 1.0f, 0.8);
            m_highlights.push_back(glow);
        }
        if (more)
            services().juggler.delayCall([this] { switchLines(); }, HIGHLIGHT_HOLD, weak_from_this());
    } else if (step.id == "sequence" || step.id == "submit") {
        m_dragEnabled = step.drag;
        m_drawSpeedFactor = step.speed;
        m_letterSequence.assign(step.sequence.begin(), step.sequence.end());
        // The word must be taught before the pointer taps it, so that the grid accepts it when the
        // demo submits it.
        if (step.id == "submit")
            teach(step.sequence);
        visitNext(DEMO_WAIT);
    } else if (step.id == "spell") {
        addWord(step.sequence);
        nlohmann::json allowed = nlohmann::json::array();
        for (const auto& cell : step.sequence)
            allowed.push_back(nlohmann::json::array({cell.column - 1, cell.row - 1}));
        toucherControl(true, allowed, step.drag);
    } else if (step.id == "end") {
        // An invisible area over the whole stage takes the closing tap. Storing it in m_endArea is
        // also what makes click leave the page.
        auto area = std::make_shared<QuickQuad>(0, 0, nlohmann::json{{"width", stageW()}, {"height", stageH()}, {"alpha", 0}});
        layers->at("interface")->addChild(area);
        addTouchEvents(area);
        m_endArea = area;
    }
}

void PageTutorial::clearHighlights(double fade)
{
    for (const auto& glow : m_highlights) {
        // Stops a fade-in that is still running, so it cannot work against the fade-out or keep
        // going on a removed clip.
        services().juggler.removeTweens(glow);
        if (fade <= 0) {
            glow->removeFromParent();
            continue;
        }
        // The callback holds its own reference to the clip, which keeps it alive after the list is
        // cleared below.
        if (auto tween = Fade::to(glow, 0.0f, fade))
            tween->onComplete([glow] { glow->removeFromParent(); });
    }
    m_highlights.clear();
}

void PageTutorial::visitNext(double delay)
{
    if (m_letterSequence.empty() || !m_pointer)
        return;
    // One cell is taken per call, and the call for the next cell is scheduled at the end, so the
    // queue holds just the cells still to visit.
    const core::Cell cell = m_letterSequence.front();
    m_letterSequence.pop_front();
    const bool last = m_letterSequence.empty();
    const float t = Helper::tileLength();
    // The half takes the pointer to the middle of the cell: column 3 lies 2.5 tile lengths from
    // the grid's left edge.
    const float x = m_gridX + (static_cast<float>(cell.column) - 0.5f) * t;
    const float y = m_gridY + (static_cast<float>(cell.row) - 0.5f) * t;
    const double duration = visitDuration(std::hypot(x - m_pointer->x(), y - m_pointer->y()), m_dragEnabled, m_drawSpeedFactor);
    services().juggler.removeTweens(m_pointer);
    auto tween = Fade::to(m_pointer, 1.0f, duration, delay, m_dragEnabled ? engine::Transitions::LINEAR : engine::Transitions::EASE_IN_OUT_QUAD);
    moveTo(tween, m_pointer, x, y);

    const nlohmann::json pos = {{"column", cell.column - 1}, {"row", cell.row - 1}};
    // True between the cells of a drag, so clickMe gets a different second argument there than for
    // a single tap or the last cell.
    const bool holdPressed = m_dragEnabled && !last;
    // The press is timed for the pointer's arrival, after the delay and the travel time, and the
    // release follows TAP_LENGTH later. Both go out as stage events, and a drag sends the same
    // pair for each cell it visits.
    services().juggler.delayCall(
        [this, pos, holdPressed] {
            Helper::stageEvent(events::TILE, {{"method", events::method::PRESS}, {"pos", pos}});
            if (m_pointer)
                m_pointer->clickMe(true, !holdPressed);
        },
        duration + delay, weak_from_this());
    services().juggler.delayCall([pos] { Helper::stageEvent(events::TILE, {{"method", events::method::RELEASE}, {"pos", pos}}); },
                                 duration + delay + TAP_LENGTH, weak_from_this());

    // A drag goes on to its next cell without the click pause. For the last cell, the hold leaves
    // the result in view before the line switches.
    double time = duration + delay + (m_dragEnabled ? 0 : Constants::TUTORIAL_CLICK_PAUSE);
    if (last)
        time += m_lastContentType == "submit" ? SUBMIT_HOLD : LAST_CELL_HOLD;
    // When the last step's cells run out nothing more is scheduled, and the lesson rests on that
    // line.
    if (!last)
        services().juggler.delayCall([this] { visitNext(0); }, time, weak_from_this());
    else if (m_lineCount < m_steps.size())
        services().juggler.delayCall([this] { switchLines(); }, time, weak_from_this());
}

void PageTutorial::addWord(const std::vector<core::Cell>& cells)
{
    removeWord(0);
    if (!grid())
        return;
    const float t = Helper::tileLength();
    const float gap = std::round(0.55f * t);
    const float half = t / 2;
    float top = m_pageMiddle;
    if (!m_lines.empty())
        if (auto text = std::dynamic_pointer_cast<QuickText>(m_lines.back())) {
            // Measured from the text itself, so the letters sit just below it however many lines
            // it wraps to; without a text line they start from the page middle.
            const auto bounds = text->textBounds();
            top = m_pageMiddle - std::round(0.3f * t) + bounds.y + bounds.height;
        }
    top += 0.1f * t;
    // Centres the row: with a tile of 40 the step is 22 and a letter 20 wide, so four letters span
    // 3 * 22 + 20 = 86 and start 43 left of the middle.
    const float left = std::round(stageW() / 2 - (static_cast<float>(cells.size() - 1) * gap + half) / 2);
    const std::string expected = teach(cells);
    double delay = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // A cell without a tile is skipped, but its place in the row stays empty because positions
        // follow the index i.
        const auto* record = grid()->getTileDetails(cells[i].column - 1, cells[i].row - 1);
        if (!record)
            continue;
        auto letter = std::make_shared<Tile>(left + static_cast<float>(i) * gap, top,
                                             nlohmann::json{{"size", "half"}, {"letter", record->letter}, {"colour", record->colour}});
        letter->setAlpha(0);
        // Shown, not played: touches go through to the grid.
        letter->setTouchable(false);
        layers->at("tutorial")->addChild(letter);
        Fade::to(letter, 1.0f, 0.8, delay);
        // The letters appear one after another: the third starts 0.1 after the first.
        delay += 0.05;
        m_word.push_back(letter);
    }
    grid()->setExpectedWord(expected);
}

std::string PageTutorial::teach(const std::vector<core::Cell>& cells)
{
    std::string word;
    std::vector<core::Cell> chain;
    // A sequence such as 1:1, 2:1, 3:1, 3:1 spells three letters, since the second visit to 3:1 is
    // the submitting tap.
    for (const auto& cell : cells) {
        // A submitting tap visits a cell of the chain again.
        if (std::find(chain.begin(), chain.end(), cell) != chain.end())
            continue;
        chain.push_back(cell);
        if (const auto* record = grid() ? grid()->getTileDetails(cell.column - 1, cell.row - 1) : nullptr)
            for (const char c : core::LetterTable::name(record->letter))
                word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The lesson's words count whatever language the player's dictionary is in.
    if (grid() && !word.empty()) {
        m_taughtWords.push_back(word);
        // The full list goes to the grid each time, so words from earlier steps are handed over
        // along with the new one.
        grid()->setExtraWords(m_taughtWords);
    }
    return word;
}

void PageTutorial::removeWord(double fade)
{
    for (const auto& letter : m_word) {
        services().juggler.removeTweens(letter);
        if (fade <= 0) {
            letter->removeFromParent();
            continue;
        }
        if (auto tween = Fade::to(letter, 0.0f, fade))
            tween->onComplete([letter] { letter->removeFromParent(); });
    }
    // An empty m_word also tells scoreSubmitted that no word is waiting to be spelled.
    m_word.clear();
}

void PageTutorial::scoreSubmitted()
{
    // Letters on show mean the player was asked to spell, so the switch is scheduled here. A score
    // from the pointer's own "submit" demo finds none, and visitNext schedules the switch for it;
    // doing both would skip a line.
    if (!m_word.empty()) {
        toucherControl(false);
        if (m_lineCount < m_steps.size())
            services().juggler.delayCall([this] { switchLines(); }, SPELL_HOLD, weak_from_this());
    }
    if (m_pointer) {
        services().juggler.removeTweens(m_pointer);
        Fade::to(m_pointer, 0.0f, 0.3);
    }
}

void PageTutorial::click(const engine::Touch*)
{
    // Taps do nothing until the "end" step has created its area.
    if (m_endArea)
        goHome();
}

void PageTutorial::goHome()
{
    redirect(homePage());
}

void PageTutorial::destroy()
{
    // The delayed calls go first, since they use this page and would otherwise show lines or move
    // a pointer that is being taken down.
    services().juggler.removeDelayedCalls(weak_from_this());
    for (const auto& line : m_lines)
        services().juggler.removeTweens(line);
    clearHighlights(0);
    removeWord(0);
    if (m_pointer)
        services().juggler.removeTweens(m_pointer);
    if (m_endArea)
        m_endArea->removeFromParent();
    // Emptied so that a fade-out ending later finds no line to remove.
    m_lines.clear();
    m_steps.clear();
    m_letterSequence.clear();
    m_pointer.reset();
    m_endArea.reset();
    // The base teardown comes last, after the lesson's own tweens, clips and letters have been
    // dropped.
    PageGame::destroy();
}

} // namespace glimmet
