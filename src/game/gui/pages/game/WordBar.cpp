// WordBar: parts in the page's secondary layers, carried along by the bar's y as it slides; the
// working of each submitted word as its session scored it.
#include "game/gui/pages/game/WordBar.hpp"

#include "core/LevelConfig.hpp"
#include "game/Assets.hpp"
#include "game/Constants.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/LetterManager.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/data/Stylesheet.hpp"
#include "game/display/Fade.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/Tile.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace glimmet {

namespace {

constexpr double LETTER_FADE_TIME = 0.8;
constexpr int SHORTENED_LETTERS = 7;
constexpr int SHORTENED_DOTS = 3;
constexpr int FULL_BAR_TILES = 9;
constexpr int BACKGROUND_COLOUR = 0xFFFFFF;

nlohmann::json gameStyle(const std::string& name)
{
    return services().styles->getStyle("game", name).toJson();
}

std::vector<int> numbers(const nlohmann::json& list)
{
    std::vector<int> values;
    if (list.is_array())
        for (const auto& entry : list)
            values.push_back(entry.is_number() ? entry.get<int>() : 0);
    return values;
}

std::string points(long long value)
{
    return std::to_string(value) + " " + Helper::getUnits(value, "points");
}

void bonusNotice(const std::string& labelId, int points)
{
    Helper::stageEvent(events::NOTIFICATION,
                       {{"method", events::method::ADD},
                        {"info", {{"label", Helper::word(labelId, true)},
                                  {"labelSub", "+" + std::to_string(points) + " " + Helper::getUnits(points, "points")},
                                  {"graphic", 8}}}});
}

} // namespace

WordBar::WordBar(float x, float y, const nlohmann::json& given)
    : ViewItem(x, y, given)
{
    defineDefaults({{"width", Helper::tileSize()}, {"height", Helper::tileSize()},
                    {"levelConfig", nlohmann::json::object()}, {"gameType", ""}});
    const float t = static_cast<float>(Helper::tileSize());
    m_homeY = y;
    m_margin = std::round(t / 4);
    m_letterStep = std::ceil(0.53f * t);
    m_labelGap = std::ceil(0.08f * t);
}

void WordBar::init()
{
    const float width = Record::real(config, "width");
    const float height = Record::real(config, "height");
    const auto colour = services().palettes->rgb(0);

    m_back = std::make_shared<QuickQuad>(originX("quads"), originY("quads"),
                                         nlohmann::json{{"width", width}, {"height", height}, {"colour", BACKGROUND_COLOUR}});
    layer("quads").addChild(m_back);

    const auto text = [&](const std::string& style, float w) {
        auto made = std::make_shared<QuickText>(originX("text"), originY("text"), "",
                                                nlohmann::json{{"style", gameStyle(style)}, {"width", std::max(0.0f, w)},
                                                               {"height", height}, {"color", colour}});
        layer("text").addChild(made);
        return made;
    };
    m_working = text("wordbar-left", width);
    m_bonus = text("wordbar-left", width);
    m_total = text("wordbar-right", width - m_margin);
    const bool wide = width >= FULL_BAR_TILES * static_cast<float>(Helper::tileSize());
    m_working->setVisible(wide);
    m_bonus->setVisible(wide);

    addListener(events::WORD, [this](CustomEvent& event) {
        if (event.method() == events::method::SUBMIT)
            submitWord(event.params.contains("info") ? event.params["info"] : nlohmann::json::object(),
                       Record::integer(event.params, "id", -1));
        else if (event.method() == events::method::HIDE)
            slide(false, TIME_WORD_HIDE);
    });
}

std::vector<std::shared_ptr<engine::DisplayObject>> WordBar::parts() const
{
    std::vector<std::shared_ptr<engine::DisplayObject>> list = {m_back, m_working, m_bonus, m_total};
    list.insert(list.end(), m_letters.begin(), m_letters.end());
    return list;
}

void WordBar::destroy()
{
    services().juggler.removeTweens(weak_from_this());
    services().juggler.removeDelayedCalls(weak_from_this());
    for (const auto& part : parts())
        if (part)
            part->removeFromParent();
    m_letters.clear();
    m_back.reset();
    m_working.reset();
    m_bonus.reset();
    m_total.reset();
    ViewItem::destroy();
}

void WordBar::setY(float value)
{
    engine::Container::setY(value);
    // Parts kept inside the bar follow it anyway; only those in shared layers need moving.
    for (const auto& part : parts())
        if (inSharedLayer(part))
            if (auto* based = dynamic_cast<BasePosition*>(part.get()))
                part->setY(based->baseY + (value - baseY));
}

std::string WordBar::workingText() const
{
    return m_working ? m_working->text() : std::string();
}

std::string WordBar::bonusText() const
{
    return m_bonus ? m_bonus->text() : std::string();
}

std::string WordBar::totalText() const
{
    return m_total ? m_total->text() : std::string();
}

bool WordBar::workingVisible() const
{
    return m_working && m_working->visible();
}

bool WordBar::bonusVisible() const
{
    return m_bonus && m_bonus->visible();
}

const std::string& WordBar::shownLetters() const
{
    return m_shownLetters;
}

void WordBar::slide(bool in, double speed)
{
    m_shown = in;
    auto self = std::static_pointer_cast<WordBar>(shared_from_this());
    services().juggler.removeTweens(self);
    auto tween = services().juggler.tween(self, speed, engine::Transitions::EASE_IN_OUT_CIRC);
    tween->animate(self, &WordBar::y, [](WordBar& bar, float value) { bar.setY(value); },
                   in ? m_homeY + Record::real(config, "height") : m_homeY);
}

void WordBar::submitWord(const nlohmann::json& word, int id)
{
    if (!isBuilt() || isTornDown())
        return;
    slide(true, TIME_WORD_SHOW);
    showLetters(word);
    setShake(0);
    showAsPenalty(false);

    const std::string error = Record::text(word, "error");
    const nlohmann::json& levelConfig = config["levelConfig"];
    if (error == "repeat" || error == "short" || error == "long" || error == "dictionary") {
        std::string message = Helper::word("game-submit-error-" + error, true);
        if (error == "short" || error == "long")
            Helper::replaceAll(message, "XXX", std::to_string(static_cast<long long>(core::LevelConfig::number(
                                                   levelConfig, error == "short" ? "minWordLength" : "maxWordLength"))));
        m_working->setText(message);
        m_bonus->setText("");
        m_total->setText("");
    } else if (m_session && id >= 0 && static_cast<std::size_t>(id) < m_session->words().size()) {
        showScore(m_session->words()[static_cast<std::size_t>(id)]);
    } else {
        m_working->setText("");
        m_bonus->setText("");
        m_total->setText("");
    }
    placeTexts();
    hideLater();
}

void WordBar::showScore(const core::SubmitResult& word)
{
    const core::ScoreBreakdown& score = word.score;
    if (score.keyword)
        bonusNotice("game-bonus-word", core::Scoring::POINT_BONUS_WORD);
    if (score.flush)
        bonusNotice("game-bonus-flush", core::Scoring::POINTS_BONUS_FLUSH);

    std::string working = "= ";
    if (word.accepted() && score.factor > 1)
        working += std::to_string(score.sum) + " x " + std::to_string(score.factor) + " = ";
    m_working->setText(working + points(score.base));
    std::string bonus;
    if (word.accepted() && score.bonus > 0) {
        bonus = Helper::word("game-bonus", true);
        Helper::replaceAll(bonus, "XXX", std::to_string(score.bonus));
    }
    m_bonus->setText(bonus);
    m_total->setText(points(score.value));
    // A misspelt word costs points: it must never read as one that scored.
    if (score.value < 0) {
        showAsPenalty(true);
        shake();
    }
}

void WordBar::showAsPenalty(bool penalty)
{
    const auto colour = penalty ? static_cast<std::uint32_t>(Helper::colour("error")) : services().palettes->rgb(0);
    for (const auto& text : texts())
        text->setColour(colour);
}

void WordBar::shake()
{
    auto self = std::static_pointer_cast<WordBar>(shared_from_this());
    const float reach = std::round(0.08f * static_cast<float>(Helper::tileSize()));
    const float swings[] = {reach, -reach, reach / 2, -reach / 2, 0};
    // Each swing starts from where the last one ended, as a tween reads its start after its delay.
    for (std::size_t i = 0; i < std::size(swings); ++i) {
        auto tween = services().juggler.tween(self, SHAKE_SWING_TIME, engine::Transitions::EASE_IN_OUT_QUAD);
        tween->animate(self, &WordBar::shakeOffset, [](WordBar& bar, float value) { bar.setShake(value); }, swings[i]);
        tween->setDelay(static_cast<double>(i) * SHAKE_SWING_TIME);
    }
}

void WordBar::setShake(float offset)
{
    m_shake = offset;
    for (const auto& text : texts())
        text->setX(text->baseX + offset);
}

void WordBar::showLetters(const nlohmann::json& word)
{
    const std::string letters = Record::text(word, "word");
    const std::vector<int> colours = numbers(word.value("colours", nlohmann::json()));
    const int length = static_cast<int>(letters.size());
    if (length > Constants::MAX_DISPLAY_WORD_LENGTH)
        m_shownLetters = letters.substr(0, SHORTENED_LETTERS) + std::string(SHORTENED_DOTS, '.');
    else
        m_shownLetters = letters;

    // The last word's tiles show this one's letters: building tiles for every word cost more than
    // the rest of a submission together.
    std::vector<std::shared_ptr<Tile>> last = std::move(m_letters);
    m_letters.clear();
    for (std::size_t i = m_shownLetters.size(); i < last.size(); ++i)
        last[i]->removeFromParent();
    const float startX = originX("quads") + m_margin;
    const float homeY = originY("quads") + m_margin;
    for (std::size_t i = 0; i < m_shownLetters.size(); ++i) {
        const int glyph = Assets::glyphFor(std::string(1, m_shownLetters[i]));
        const int colour = i < colours.size() ? colours[i] : services().palettes->getColourIndex();
        const float x = startX + static_cast<float>(i) * m_letterStep;
        std::shared_ptr<Tile> tile;
        if (i < last.size()) {
            tile = last[i];
            tile->reskin(glyph, 1, colour);
            static_cast<engine::DisplayObject&>(*tile).setPosition(x, homeY);
            tile->baseX = x;
            tile->baseY = homeY;
        } else {
            tile = std::make_shared<Tile>(x, homeY, nlohmann::json{{"letter", glyph}, {"size", "half"}, {"layers", layersId()},
                                                                   {"colour", colour}});
        }
        layer("quads").addChild(tile);
        if (inSharedLayer(tile))
            tile->setY(homeY + (y() - baseY));
        Fade::in(tile, LETTER_FADE_TIME, 0, 1, engine::Transitions::LINEAR);
        m_letters.push_back(tile);
    }
}

void WordBar::placeTexts()
{
    const float start = originX("text") + m_margin + static_cast<float>(m_shownLetters.size()) * m_letterStep + m_labelGap;
    m_working->setX(start);
    m_working->baseX = start;
    m_working->setWidth(std::max(0.0f, originX("text") + Record::real(config, "width") - start));
    const auto bounds = m_working->textBounds();
    const float bonusX = start + bounds.x + bounds.width + static_cast<float>(Helper::tileSize()) / 2;
    m_bonus->setX(bonusX);
    m_bonus->baseX = bonusX;
    m_bonus->setWidth(std::max(0.0f, originX("text") + Record::real(config, "width") - bonusX));
}

void WordBar::hideLater()
{
    if (auto pending = m_hideCall.lock())
        services().juggler.remove(pending);
    const double wait = (TIME_WORD_SHOW + TIME_WORD_PAUSE) * (Record::text(config, "gameType") == "tutorial" ? 2 : 1);
    m_hideCall = services().juggler.delayCall([] { Helper::stageEvent(events::WORD, {{"method", events::method::HIDE}}); }, wait,
                                                weak_from_this());
}

} // namespace glimmet
