// ScoreBoard: parts in the page's layers, carried along by the board's y as it slides up; the time
// lives in the configuration record, the score in the game session it shows.
#include "game/gui/pages/game/ScoreBoard.hpp"

#include "game/Assets.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/Units.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/data/Stylesheet.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/IconButton.hpp"

#include <algorithm>
#include <cmath>

namespace glimmet {

namespace {

// Shows the score, the time and a pause button in a strip that slides up by one tile a second
// after init. The score is read from the session and the time from config, and display() copies
// both into the texts, so whatever changes either one ends by calling it. Before init there are no
// texts, and such calls change only the data.
constexpr double SLIDE_DELAY = 1;
constexpr double SLIDE_TIME = 0.7;
constexpr int BACKGROUND_COLOUR = 0xFFFFFF;
constexpr int DEFAULT_TIME = 75;

const nlohmann::json& gameStyle(const std::string& name)
{
    return services().styles->styleRecord("game", name);
}

// Reads a number tolerantly: a record that is no object, a missing key or a non-numeric value
// gives the fallback, and a fraction is rounded, so 74.5 becomes 75.
long long wholeNumber(const nlohmann::json& record, const std::string& key, long long fallback)
{
    const auto found = record.is_object() ? record.find(key) : record.end();
    if (found == record.end() || !found->is_number())
        return fallback;
    if (found->is_number_integer())
        return found->get<long long>();
    return std::llround(found->get<double>());
}

} // namespace

ScoreBoard::ScoreBoard(float x, float y, const nlohmann::json& given)
    : ViewItem(x, y, given)
{
    defineDefaults({{"time", DEFAULT_TIME}, {"time-repeat", DEFAULT_TIME}});
}

void ScoreBoard::setSession(std::shared_ptr<const core::GameSession> session)
{
    m_session = std::move(session);
    display();
}

// Without a session the board shows 0.
long long ScoreBoard::score() const
{
    return m_session ? m_session->score() : 0;
}

int ScoreBoard::time() const
{
    return static_cast<int>(wholeNumber(config, "time", DEFAULT_TIME));
}

void ScoreBoard::timeTick()
{
    // The game ends at 0, so the board never has a negative time to show.
    config["time"] = std::max(0, time() - 1);
    display();
}

// Ticks change only "time", so "time-repeat" still holds the starting value to go back to.
void ScoreBoard::resetMe()
{
    config["time"] = wholeNumber(config, "time-repeat", DEFAULT_TIME);
    display();
}

void ScoreBoard::init()
{
    const float t = static_cast<float>(Helper::tileSize());
    const float width = Record::integer(services().gridInfo, "dead-columns") * t;
    const float height = t;
    const float marginX = 0.2f * t;
    const float marginY = 0.1f * t;
    // With a tile of 80 the margin is 10 and the icon 60, which centres it in the 80 high strip.
    const float iconMargin = std::round(0.125f * t);
    const float iconSize = height - 2 * iconMargin;
    // The texts stand left of the pause button's square.
    const float textWidth = std::max(0.0f, width - height - marginX);
    // Two equal lines, labels above values: a tile of 80 leaves margins of 8 and lines of 32.
    const float lineHeight = std::round((height - 2 * marginY) / 2);
    const float textX = originX("text") + marginX;
    // Must exist before display() runs with a score text, because display() dereferences it.
    m_points.emplace("points");
    const float labelY = originY("text") + marginY;

    m_back = std::make_shared<QuickQuad>(originX("quads"), originY("quads"),
                                         nlohmann::json{{"width", width}, {"height", height}, {"colour", BACKGROUND_COLOUR}});
    layer("quads").addChild(m_back);

    const auto text = [&](const std::string& value, const std::string& style, float y, int colour) {
        auto made = std::make_shared<QuickText>(textX, y, value,
                                                nlohmann::json{{"style", gameStyle(style)}, {"width", textWidth},
                                                               {"height", lineHeight}, {"color", services().palettes->rgb(colour)}});
        layer("text").addChild(made);
        return made;
    };
    m_scoreLabel = text(Helper::word("game-label-score", true), "text-left", labelY, 1);
    m_timeLabel = text(Helper::word("game-label-time", true), "text-right", labelY, 1);
    m_score = text("", "text-left", labelY + lineHeight, 2);
    for (auto& part : m_time)
        part = text("", "text-right", labelY + lineHeight, 2);
    // Needs all four time texts, and leaves measuring characters in them that the display() call
    // below overwrites.
    placeTime(textX, std::round(0.04f * t), textWidth);
    display();

    m_pause = std::make_shared<IconButton>(originX("interface") + width - height + iconMargin, originY("interface") + iconMargin,
                                           nlohmann::json{{"width", iconSize}, {"height", iconSize}, {"action", "pause"},
                                                          {"icon", Assets::iconFor("pause")}, {"colour", Helper::colour("grey")}});
    m_pause->setName("pause");
    layer("interface").addChild(m_pause);

    // Score events that are not yet submitted leave the shown score alone.
    addListener(events::SCORE, [this](CustomEvent& event) {
        if (event.submitted())
            display();
    }, Services::Bus::Reads::Payload);

    auto self = std::static_pointer_cast<ScoreBoard>(shared_from_this());
    auto tween = services().juggler.tween(self, SLIDE_TIME, engine::Transitions::EASE_IN_OUT_CIRC);
    // Animating through setY, not the bare position, is what takes the parts in the shared layers
    // along.
    tween->animate(self, &ScoreBoard::y, [](ScoreBoard& board, float value) { board.setY(value); }, baseY - t);
    tween->setDelay(SLIDE_DELAY);
}

// Works from right to left, with right as the space still free. For width 100, digit cells of 12,
// a separator of 4 and a gap of 3, the parts start at 88, 73 and 66, and the minutes get the
// remaining 63.
void ScoreBoard::placeTime(float left, float gap, float width)
{
    // The seconds' digits stand centred in cells as wide as the widest digit, so that a narrow
    // "1" or a wide "0" never moves its neighbours; the separator and the minutes stand to the
    // left of them, each a gap apart.
    float cell = 0;
    for (char digit = '0'; digit <= '9'; ++digit) {
        m_time[0]->setText(std::string(1, digit));
        cell = std::max(cell, m_time[0]->textBounds().width);
    }
    m_time[2]->setText(":");
    const float separator = m_time[2]->textBounds().width;
    float right = width;
    for (std::size_t i = 0; i < m_time.size(); ++i) {
        auto& part = m_time[i];
        const bool digitCell = i < 2;
        const float partWidth = digitCell ? cell : i == 2 ? separator : std::max(0.0f, right);
        part->setHAlign(digitCell || i == 2 ? engine::HAlign::Center : engine::HAlign::Right);
        part->setWidth(partWidth);
        part->setX(left + right - partWidth);
        part->baseX = part->x();
        right -= partWidth + gap;
    }
}

// The parts have different types, so the visitor must be generic. Before init and after destroy it
// is handed null pointers.
template <typename Visit>
void ScoreBoard::eachPart(Visit&& visit) const
{
    visit(m_back);
    visit(m_scoreLabel);
    visit(m_timeLabel);
    visit(m_score);
    visit(m_pause);
    for (const auto& part : m_time)
        visit(part);
}

void ScoreBoard::destroy()
{
    // The slide goes first, so that it cannot move the board while its parts are being taken down.
    services().juggler.removeTweens(weak_from_this());
    eachPart([](const auto& part) {
        if (part)
            part->removeFromParent();
    });
    // Clearing the pointers also turns a later display() into a no-op.
    m_back.reset();
    m_scoreLabel.reset();
    m_timeLabel.reset();
    m_score.reset();
    m_time = {};
    m_pause.reset();
    ViewItem::destroy();
}

void ScoreBoard::setY(float value)
{
    engine::Container::setY(value);
    // Parts kept inside the board follow it anyway; only those in shared layers need moving.
    eachPart([&](const auto& part) {
        // The offset is taken from the base positions, not added to the last one, so repeated
        // steps cannot drift: a board moved from 100 to 60 puts a part based at 108 at 68.
        if (inSharedLayer(part.get()))
            part->setY(part->baseY + (value - baseY));
    });
}

void ScoreBoard::display()
{
    if (!m_score)
        return;
    const long long points = score();
    m_score->setText(m_points->of(points));
    // The digits are stored from the right: 75 seconds gives 5, 1, the colon and 1, read as 1:15.
    // Minutes are not split, so they may run to several digits.
    const int seconds = time();
    m_time[0]->setText(std::to_string(seconds % 10));
    m_time[1]->setText(std::to_string((seconds % 60) / 10));
    m_time[2]->setText(":");
    m_time[3]->setText(std::to_string(seconds / 60));
}

std::string ScoreBoard::scoreText() const
{
    return m_score ? m_score->text() : std::string();
}

std::string ScoreBoard::timeText() const
{
    if (!m_time[0])
        return {};
    // Joined from the last part to the first, since the units of the seconds come first in the
    // array.
    return m_time[3]->text() + m_time[2]->text() + m_time[1]->text() + m_time[0]->text();
}

} // namespace glimmet
