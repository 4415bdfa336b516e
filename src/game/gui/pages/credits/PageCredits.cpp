// PageCredits: the items read from the "credits" section, the reward level from the found
// "patience" keywords, and the rising, overlapping lines on the juggler.
#include "game/gui/pages/credits/PageCredits.hpp"

#include "game/Constants.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/AchievementList.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/data/Stylesheet.hpp"
#include "game/display/Fade.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/Logo.hpp"
#include "game/gui/pages/generic/MenuPageKeys.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace glimmet {

namespace {

// Plays the credits as lines that fade in while rising to the middle, rest for a time that grows
// with their word count, then fade out upwards as the next one enters. `init` reads the items and
// the reward level, after which `showNextLine` and `switchLines` schedule each other on the
// juggler until the last item, which stays. The level picks each item's wording, and gift items
// let a patient viewer earn the next one. Delayed calls use the page directly, so each is tied to
// its lifetime and `destroy` cancels them.
constexpr int TOP_REWARD_LEVEL = 2;
const std::string AWARD_CATEGORY = "patience";

// An award counts as found when its stored digest decodes to a non-empty text. One without a
// digest is not found.
bool awardFound(int labelID)
{
    const auto& awards = *services().achievements;
    const auto info = awards.getAchievementInfo(AWARD_CATEGORY, labelID);
    const std::string digest = Record::text(info, "value");
    return !digest.empty() && !awards.decodeHashedAchievement(digest).empty();
}

// Adds the vertical move to the tween that already fades the line, so both share one duration and
// easing. Without a tween nothing is moved.
void moveY(const std::shared_ptr<engine::Tween>& tween, const std::shared_ptr<engine::DisplayObject>& line, float y)
{
    if (tween)
        tween->animate(line, &engine::DisplayObject::y, [](engine::DisplayObject& d, float v) { d.setY(v); }, y);
}

} // namespace

// Levels beyond the last wording use the last one: "a|b" at level 2 gives min(2, 1) = 1, so "b". A
// single wording therefore serves every level.
const std::string& PageCredits::Item::variant(int rewardLevel) const
{
    static const std::string none;
    if (variants.empty())
        return none;
    const auto index = static_cast<std::size_t>(std::max(0, rewardLevel));
    return variants[std::min(index, variants.size() - 1)];
}

// True when no wording has visible text, which includes an item with no wordings at all.
bool PageCredits::Item::isEarlyEnd() const
{
    return std::all_of(variants.begin(), variants.end(), [](const std::string& v) { return Helper::trim(v).empty(); });
}

std::vector<PageCredits::Item> PageCredits::items()
{
    // The section may be kept as its items or as the one section element holding them.
    pugi::xml_node parent = services().sections.credits;
    // A missing section ends in an empty list, since pugixml's null nodes yield no children.
    if (!parent.child("item"))
        parent = services().sections.credits.first_child();
    std::vector<Item> found;
    for (pugi::xml_node node : parent.children("item")) {
        Item item;
        item.variants = Helper::split(node.text().as_string(), '|');
        item.style = node.attribute("style").as_string();
        // Anything but a whole number that fits keeps the style's colour.
        const std::string colour = Helper::trim(node.attribute("colour").as_string());
        int value = 0;
        // `from_chars` stops at the first character that does not fit, so the end is checked as
        // well: "12" is taken, while "12x" and "-1" are not.
        const auto [end, failed] = std::from_chars(colour.data(), colour.data() + colour.size(), value);
        if (!colour.empty() && failed == std::errc() && end == colour.data() + colour.size() && value >= 0)
            item.colour = value;
        // Any non-empty value marks a graphic, even "0", whereas a gift needs exactly "1".
        item.graphic = !std::string(node.attribute("graphic").as_string()).empty();
        item.gift = std::string(node.attribute("gift").as_string()) == "1";
        found.push_back(std::move(item));
    }
    return found;
}

// Empty pieces are not counted, so doubled spaces do not lengthen the stay. A line without words
// still gets the fade-in time and the fixed delay.
double PageCredits::holdTime(const std::string& text)
{
    const auto words = Helper::split(text, ' ');
    const auto count = std::count_if(words.begin(), words.end(), [](const std::string& w) { return !w.empty(); });
    return Constants::CREDITS_SPEED_IN + Constants::CREDITS_DELAY
           + static_cast<double>(count) * Constants::CREDITS_WORD_FACTOR;
}

// The awards build on each other: the second one found without the first still gives level 0.
int PageCredits::currentRewardLevel()
{
    if (!services().achievements || !awardFound(1))
        return 0;
    return awardFound(2) ? TOP_REWARD_LEVEL : 1;
}

PageCredits::PageCredits(float x, float y, const nlohmann::json& given)
    : StockPage(x, y, withKeys(given, menuPageKeys(given, "")))
{
}

void PageCredits::init()
{
    m_width = Record::real(config, "width", static_cast<float>(services().stageWidth));
    m_height = Record::real(config, "height", static_cast<float>(services().stageHeight));
    m_lineHeight = LINE_HEIGHT * static_cast<float>(services().atlasScale);
    m_pageMiddle = std::round((m_height - m_lineHeight) / 2);
    // Read once for the whole run. A gift earned while the credits play changes the wordings only
    // when the page is started again.
    m_rewardLevel = currentRewardLevel();
    m_items = items();
    showNextLine();
}

std::shared_ptr<engine::DisplayObject> PageCredits::makeLine(const Item& item, const std::string& text)
{
    if (item.graphic) {
        auto logo = std::make_shared<Logo>(0, 0);
        // The logo builds its parts when it joins the stage: only then has it a size to centre.
        layers->at("graphics")->addChild(logo);
        const float place = std::round((m_height - logo->height()) / 2);
        // Starts one logo height below its place, and the tween carries it up while it fades in.
        logo->setPosition(std::round((m_width - logo->width()) / 2), place + logo->height());
        logo->setAlpha(0);
        auto tween = Fade::to(logo, 1.0f, Constants::CREDITS_SPEED_IN);
        moveY(tween, logo, place);
        return logo;
    }
    nlohmann::json settings{{"style", services().styles->styleRecord("credits", item.style)},
                            {"width", std::max(1.0f, m_width - 2 * borderX)},
                            {"height", m_lineHeight}};
    if (item.colour)
        settings["colour"] = services().palettes->rgb(*item.colour);
    auto line = std::make_shared<QuickText>(borderX, 0, text, settings);
    // The text must exist before its bounds can be measured, so the line is created at 0 and then
    // moved below the middle by the height of its text.
    line->setY(m_pageMiddle + line->textBounds().height);
    line->setAlpha(0);
    layers->at("text")->addChild(line);
    auto tween = Fade::to(line, 1.0f, Constants::CREDITS_SPEED_IN);
    moveY(tween, line, m_pageMiddle);
    return line;
}

void PageCredits::showNextLine()
{
    if (m_lineCount >= m_items.size())
        return;
    const Item& item = m_items[m_lineCount];
    const std::string text = item.variant(m_rewardLevel);

    // At level 0 the keyword is "patience-1", at level 1 "patience-2"; at the top level there is
    // nothing left to give.
    if (item.gift && m_rewardLevel < TOP_REWARD_LEVEL) {
        // The keyword names the award it earns; the comparison then announces that award.
        const std::string keyword = AWARD_CATEGORY + "-" + std::to_string(m_rewardLevel + 1);
        services().juggler.delayCall(
            [keyword] {
                if (!services().achievements)
                    return;
                services().achievements->isHashedAchievement(keyword);
                services().achievements->compare();
            },
            Constants::CREDITS_SPEED_IN * GIFT_DELAY_FACTOR, weak_from_this());
    }

    m_lines.push_back(makeLine(item, text));

    ++m_lineCount;
    // After the last item no switch is scheduled, so that line stays on screen.
    if (m_lineCount >= m_items.size())
        return;
    // For a viewer at the top level a blank item ends the list early by jumping to the last one:
    // with 10 items and a blank at index 4, the next index becomes 9. At lower levels the blank is
    // played like any other line.
    if (m_rewardLevel == TOP_REWARD_LEVEL && m_items[m_lineCount].isEarlyEnd())
        m_lineCount = m_items.size() - 1;
    services().juggler.delayCall([this] { switchLines(); }, holdTime(text), weak_from_this());
}

// Sends the newest line up by its own height plus a tile, and schedules the next line separately
// from the end of that fade. Two lines can thus be alive at once, which is why they are kept in a
// queue.
void PageCredits::switchLines()
{
    if (m_lines.empty())
        return;
    const auto newest = m_lines.back();
    const float t = static_cast<float>(Helper::tileSize());
    auto tween = Fade::to(newest, 0.0f, Constants::CREDITS_SPEED_OUT, 0, engine::Transitions::EASE_IN_QUAD);
    moveY(tween, newest, newest->y() - (newest->height() + t));
    if (tween)
        tween->onComplete([this, owner = weak_from_this()] {
            if (owner.expired() || m_lines.empty())
                return;
            // The fades out share one duration and start in order, so the line that has just
            // finished is the oldest, at the front.
            m_lines.front()->removeFromParent();
            m_lines.pop_front();
        });
    services().juggler.delayCall([this] { showNextLine(); },
                                 Constants::CREDITS_SPEED_OUT * Constants::CREDITS_OVERLAP_FACTOR, weak_from_this());
}

void PageCredits::destroy()
{
    // Calls and tweens are removed before the lists are cleared, because their callbacks work on
    // `m_lines` and `m_items`.
    services().juggler.removeDelayedCalls(weak_from_this());
    for (const auto& line : m_lines)
        services().juggler.removeTweens(line);
    m_lines.clear();
    m_items.clear();
    Page::destroy();
}

} // namespace glimmet
