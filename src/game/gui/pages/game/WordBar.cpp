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
#include "game/Units.hpp"
#include "game/data/LetterManager.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/data/Stylesheet.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/Tile.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace glimmet {

namespace {

// Shows the last submitted word in a bar that slides in: its letter tiles, the working of its
// score and its total. A word event carrying a submission runs submitWord, which starts the slide,
// renews the letters, fills the texts, places them after the letters and books the hide; a hide
// event slides the bar back. The layers and measurements come from init, so no word is shown
// before it has run. Slide, shake and letter fade are all tweens of the bar itself, so starting a
// slide ends the other two and has to come first.
constexpr double LETTER_FADE_TIME = 0.8;
constexpr int SHORTENED_LETTERS = 7;
constexpr int SHORTENED_DOTS = 3;
constexpr int FULL_BAR_TILES = 9;
constexpr int BACKGROUND_COLOUR = 0xFFFFFF;

const nlohmann::json& gameStyle(const std::string& name)
{
    return services().styles->styleRecord("game", name);
}

// The colour the word gives its letter at `index`, if it gives one.
std::optional<int> colourAt(const std::vector<int>& colours, std::size_t index)
{
    // A word may carry fewer colours than letters; the caller then falls back on the palette.
    if (index >= colours.size())
        return std::nullopt;
    return colours[index];
}

void bonusNotice(const std::string& labelId, const Units& units, int points)
{
    // Built key by key: nested initialiser lists copy every value.
    nlohmann::json info = nlohmann::json::object();
    info["label"] = Helper::word(labelId, true);
    info["labelSub"] = "+" + units.of(points);
    info["graphic"] = 8;
    nlohmann::json params = nlohmann::json::object();
    params["method"] = events::method::ADD;
    params["info"] = std::move(info);
    Helper::stageEvent(events::NOTIFICATION, std::move(params));
}

} // namespace

WordBar::WordBar(float x, float y, const nlohmann::json& given)
    : ViewItem(x, y, given)
{
    defineDefaults({{"width", Helper::tileSize()}, {"height", Helper::tileSize()},
                    {"levelConfig", nlohmann::json::object()}, {"gameType", ""}});
    // The other measures follow from the tile size: a tile of 80 gives a margin of 20, a letter
    // step of 43 (42.4 rounded up) and a label gap of 7 (6.4 rounded up).
    const float t = static_cast<float>(Helper::tileSize());
    m_tileSize = t;
    m_homeY = y;
    m_margin = std::round(t / 4);
    m_letterStep = std::ceil(0.53f * t);
    m_labelGap = std::ceil(0.08f * t);
}

void WordBar::init()
{
    // Read once: every word would otherwise look them up again by name.
    m_width = Record::real(config, "width");
    m_height = Record::real(config, "height");
    m_tutorial = Record::text(config, "gameType") == "tutorial";
    m_quads = &layer("quads");
    m_text = &layer("text");
    m_graphics = &layer("graphics");
    m_quadsX = originX("quads");
    m_quadsY = originY("quads");
    m_textX = originX("text");
    // showScore dereferences this without a test, so it has to be filled before the listener below
    // can bring in a word.
    m_points.emplace("points");
    const float width = m_width;
    const float height = m_height;
    const auto colour = services().palettes->rgb(0);

    m_back = std::make_shared<QuickQuad>(m_quadsX, m_quadsY,
                                         nlohmann::json{{"width", width}, {"height", height}, {"colour", BACKGROUND_COLOUR}});
    m_quads->addChild(m_back);

    const auto text = [&](const std::string& style, float w) {
        auto made = std::make_shared<QuickText>(m_textX, originY("text"), "",
                                                nlohmann::json{{"style", gameStyle(style)}, {"width", std::max(0.0f, w)},
                                                               {"height", height}, {"color", colour}});
        m_text->addChild(made);
        return made;
    };
    m_working = text("wordbar-left", width);
    m_bonus = text("wordbar-left", width);
    m_total = text("wordbar-right", width - m_margin);
    // With tiles of 80 the bar needs a width of 720 to show the working and the bonus. On a
    // narrower one both are still filled in, but stay hidden, and only the total is seen.
    const bool wide = width >= FULL_BAR_TILES * m_tileSize;
    m_working->setVisible(wide);
    m_bonus->setVisible(wide);

    // Both ends of a showing arrive here: the submission itself, and later the hide message that
    // hideLater sends.
    addListener(events::WORD, [this](CustomEvent& event) {
        if (const core::SubmitResult* word = event.submitted())
            submitWord(*word);
        else if (event.method() == events::method::HIDE)
            slide(false, TIME_WORD_HIDE);
    }, Services::Bus::Reads::Payload);
}

// The four fixed parts are null until init builds them and again after destroy, which is why
// destroy tests each one.
template <typename Visit>
void WordBar::eachPart(Visit&& visit) const
{
    visit(m_back);
    visit(m_working);
    visit(m_bonus);
    visit(m_total);
    for (const auto& letter : m_letters)
        visit(letter);
}

void WordBar::destroy()
{
    // Pending tweens and the hide call go first: the letter fade's setter holds a bare pointer to
    // the bar, so it must not outlive it.
    services().juggler.removeTweens(weak_from_this());
    services().juggler.removeDelayedCalls(weak_from_this());
    eachPart([](const auto& part) {
        if (part)
            part->removeFromParent();
    });
    m_letters.clear();
    m_quads = nullptr;
    m_text = nullptr;
    m_graphics = nullptr;
    m_raisedParts.clear();
    m_back.reset();
    m_working.reset();
    m_bonus.reset();
    m_total.reset();
    ViewItem::destroy();
}

void WordBar::setY(float value)
{
    // Each part is placed from its own baseY, not moved by a difference, so repeated calls do not
    // add up. With the bar's base at 0 and a value of 40, a letter based at 20 goes to 60.
    engine::Container::setY(value);
    // Parts kept inside the bar follow it anyway; only those in shared layers need moving.
    eachPart([&](const auto& part) {
        if (inSharedLayer(part.get()))
            part->setY(part->baseY + (value - baseY));
    });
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

// The shown flag changes when the slide starts, not when it ends. The tween starts from the bar's
// present y, so a slide that cuts off another goes on from where that one stopped. With a home of
// 0 and a height of 80 the bar travels to 80 and back to 0.
void WordBar::slide(bool in, double speed)
{
    m_shown = in;
    auto self = std::static_pointer_cast<WordBar>(shared_from_this());
    services().juggler.removeTweens(self);
    auto tween = services().juggler.tween(self, speed, engine::Transitions::EASE_IN_OUT_CIRC);
    tween->animate(self, &WordBar::y, [](WordBar& bar, float value) { bar.setY(value); },
                   in ? m_homeY + m_height : m_homeY);
}

void WordBar::submitWord(const core::SubmitResult& word)
{
    if (!isBuilt() || isTornDown())
        return;
    // This must precede showLetters and showScore, as it removes every tween of the bar and would
    // end the fade or shake they start.
    slide(true, TIME_WORD_SHOW);
    showLetters(word);
    // The slide may have cut off the last word's shake halfway, so the texts are put back in
    // place, and then back in their normal colour.
    setShake(0);
    showAsPenalty(false);

    const std::string& error = word.reason;
    const int id = word.id;
    const nlohmann::json& levelConfig = config["levelConfig"];
    // These four refusals show a message instead of a score. Only the length ones name a limit:
    // with a minWordLength of 3, the XXX in the message becomes 3.
    if (error == "repeat" || error == "short" || error == "long" || error == "dictionary") {
        std::string message = Helper::word("game-submit-error-" + error, true);
        if (error == "short" || error == "long")
            Helper::replaceAll(message, "XXX", std::to_string(static_cast<long long>(core::LevelConfig::number(
                                                   levelConfig, error == "short" ? "minWordLength" : "maxWordLength"))));
        m_working->setText(message);
        m_bonus->setText("");
        // The score comes from the session's own record, found by id: with five words, 0 to 4 are
        // found. A word refused for another reason, such as a misspelt one, also lands here if the
        // session holds it, which is how a penalty gets shown.
        m_total->setText("");
    } else if (m_session && id >= 0 && static_cast<std::size_t>(id) < m_session->words().size()) {
        showScore(m_session->words()[static_cast<std::size_t>(id)]);
    } else {
        m_working->setText("");
        m_bonus->setText("");
        m_total->setText("");
    }
    // Comes after the letters and the texts are set, since the start depends on the number of
    // tiles and the bonus's place on the measured width of the working.
    placeTexts();
    hideLater();
}

void WordBar::showScore(const core::SubmitResult& word)
{
    const core::ScoreBreakdown& score = word.score;
    if (score.keyword)
        bonusNotice("game-bonus-word", *m_points, core::Scoring::POINT_BONUS_WORD);
    if (score.flush)
        bonusNotice("game-bonus-flush", *m_points, core::Scoring::POINTS_BONUS_FLUSH);

    // An accepted word with a sum of 12 and a factor of 3 reads "= 12 x 3 = " and then its base
    // value. With a factor of 1, or a word not accepted, only "= " and the base value remain.
    std::string working = "= ";
    if (word.accepted() && score.factor > 1)
        working += std::to_string(score.sum) + " x " + std::to_string(score.factor) + " = ";
    m_working->setText(working + m_points->of(score.base));
    std::string bonus;
    if (word.accepted() && score.bonus > 0) {
        bonus = Helper::word("game-bonus", true);
        Helper::replaceAll(bonus, "XXX", std::to_string(score.bonus));
    }
    // Set even when empty, to clear the bonus of the word before.
    m_bonus->setText(bonus);
    m_total->setText(m_points->of(score.value));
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
    // A tile of 80 gives a reach of 6, so the texts go to 6, -6, 3, -3 and back to 0. The five
    // swings start 0.06 seconds apart and are over after 0.3 seconds.
    const float reach = std::round(0.08f * m_tileSize);
    const float swings[] = {reach, -reach, reach / 2, -reach / 2, 0};
    // Each swing starts from where the last one ended, as a tween reads its start after its delay.
    for (std::size_t i = 0; i < std::size(swings); ++i) {
        auto tween = services().juggler.tween(self, SHAKE_SWING_TIME, engine::Transitions::EASE_IN_OUT_QUAD);
        tween->animate(self, &WordBar::shakeOffset, [](WordBar& bar, float value) { bar.setShake(value); }, swings[i]);
        tween->setDelay(static_cast<double>(i) * SHAKE_SWING_TIME);
    }
}

// Offsets count from baseX, so whatever moves a text for good must update its baseX too, or the
// next swing throws it back.
void WordBar::setShake(float offset)
{
    m_shake = offset;
    for (const auto& text : texts())
        text->setX(text->baseX + offset);
}

void WordBar::showLetters(const core::SubmitResult& word)
{
    const std::string& letters = word.word;
    const int length = static_cast<int>(letters.size());
    // A word over the limit takes ten tiles, seven letters and three dots, however long it is.
    if (length > Constants::MAX_DISPLAY_WORD_LENGTH)
        m_shownLetters = letters.substr(0, SHORTENED_LETTERS) + std::string(SHORTENED_DOTS, '.');
    else
        m_shownLetters = letters;

    // The last word's tiles show this one's letters: building tiles for every word cost more than
    // the rest of a submission together.
    const std::size_t shown = m_shownLetters.size();
    // Going from seven letters to four takes tiles 4 to 6 out of their layer before the bar lets
    // go of them.
    for (std::size_t i = shown; i < m_letters.size(); ++i)
        m_letters[i]->removeFromParent();
    if (m_letters.size() > shown)
        m_letters.resize(shown);
    const std::size_t reused = m_letters.size();
    // The letters stand on top of their layer, in order. Raising each again is the same order,
    // unless something came in over them since.
    const int above = m_quads->numChildren() - static_cast<int>(reused);
    // With 12 children and 4 reused tiles, children 8 to 11 must be those tiles in order. The
    // start is negative if the layer holds fewer children than there are tiles; they are then all
    // added again.
    bool onTop = above >= 0;
    for (std::size_t i = 0; onTop && i < reused; ++i)
        onTop = m_quads->getChildAt(above + static_cast<int>(i)) == m_letters[i];
    const float startX = m_quadsX + m_margin;
    const float homeY = m_quadsY + m_margin;
    // Every letter stands in the quads layer; in a shared one, where the bar is now.
    const float shownY = m_quads != this ? homeY + (y() - baseY) : homeY;
    for (std::size_t i = 0; i < shown; ++i) {
        // A new tile's parts come in on top of the re-skinned ones'.
        if (i == reused)
            raiseLetterParts();
        const int glyph = Assets::glyphFor(std::string(1, m_shownLetters[i]));
        // The dots of a shortened word take the colours of the letters they stand in for,
        // positions 7 to 9.
        const std::optional<int> given = colourAt(word.colours, i);
        const int colour = given ? *given : services().palettes->getColourIndex();
        const float x = startX + static_cast<float>(i) * m_letterStep;
        std::shared_ptr<Tile> tile;
        if (i < reused) {
            tile = m_letters[i];
            tile->reskin(glyph, 1, colour, &m_raisedParts);
            static_cast<engine::DisplayObject&>(*tile).setPosition(x, shownY);
            // The base stays at the hidden place while the tile stands at the shown one, because
            // setY adds the bar's offset to it. With a homeY of 20 and the bar 50 below its base,
            // baseY is 20 and y is 70.
            tile->baseX = x;
            tile->baseY = homeY;
            if (!onTop)
                m_quads->addChild(tile);
        } else {
            tile = std::make_shared<Tile>(x, homeY, nlohmann::json{{"letter", glyph}, {"size", "half"}, {"layers", layersId()},
                                                                   {"colour", colour}});
            m_quads->addChild(tile);
            m_letters.push_back(tile);
            if (shownY != homeY)
                tile->setY(shownY);
        }
        // A reused tile is still opaque from the last word and would flash before the fade's first
        // step.
        tile->setAlpha(0);
    }
    // Needed when no new tile was added, as the loop then never reaches its own call; otherwise
    // the list is already empty.
    raiseLetterParts();
    fadeInLetters();
}

void WordBar::fadeInLetters()
{
    if (m_letters.empty())
        return;
    // One tween for the word's letters, as they fade alike. It is the bar's, so the bar's next slide
    // ends it along with the rest; the bar is held while the tween sets the letters.
    auto tween = services().juggler.tween(weak_from_this(), LETTER_FADE_TIME, engine::Transitions::LINEAR);
    tween->animate([] { return 0.0f; },
                   [this](float alpha) {
                       for (const auto& letter : m_letters)
                           letter->setAlpha(alpha);
                   },
                   1);
}

void WordBar::raiseLetterParts()
{
    if (m_raisedParts.empty())
        return;
    m_graphics->raiseChildren(m_raisedParts);
    m_raisedParts.clear();
}

void WordBar::placeTexts()
{
    // With tiles of 80, a text origin of 0 and four letters, the working starts at 20 + 172 + 7 =
    // 199. If its text measures 100 from there, the bonus follows half a tile later, at 339.
    const float start = m_textX + m_margin + static_cast<float>(m_shownLetters.size()) * m_letterStep + m_labelGap;
    m_working->setX(start);
    m_working->baseX = start;
    m_working->setWidth(std::max(0.0f, m_textX + m_width - start));
    const auto bounds = m_working->textBounds();
    const float bonusX = start + bounds.x + bounds.width + m_tileSize / 2;
    m_bonus->setX(bonusX);
    m_bonus->baseX = bonusX;
    m_bonus->setWidth(std::max(0.0f, m_textX + m_width - bonusX));
}

void WordBar::hideLater()
{
    // A word sent while the last one is still showing gets its full time, instead of being hidden
    // by the earlier call.
    if (auto pending = m_hideCall.lock())
        services().juggler.remove(pending);
    // The wait includes the slide in: 1.2 seconds, or 2.4 in the tutorial. Both outlast the letter
    // fade and the shake, which the hiding slide would otherwise cut off.
    const double wait = (TIME_WORD_SHOW + TIME_WORD_PAUSE) * (m_tutorial ? 2 : 1);
    m_hideCall = services().juggler.delayCall([] { Helper::stageEvent(events::WORD, {{"method", events::method::HIDE}}); }, wait,
                                                weak_from_this());
}

} // namespace glimmet
