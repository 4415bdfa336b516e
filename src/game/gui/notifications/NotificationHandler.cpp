// NotificationHandler: the queue and the slide of each banner, and the word records kept on
// every announced word score.
#include "game/gui/notifications/NotificationHandler.hpp"

#include "core/GameSession.hpp"
#include "core/Text.hpp"

#include "game/Assets.hpp"
#include "game/Constants.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/AchievementList.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/data/SoundHandler.hpp"
#include "game/gui/notifications/NotificationItem.hpp"

#include <algorithm>
#include <cmath>

namespace glimmet {

// Shows notices one at a time as banners that slide down from above the stage, rest and slide
// back, and turns scored words into records and further notices. A notice arrives as a stage
// event, is completed with defaults and queued; `showNextItem` takes it out, and the tween
// callbacks lead through `itemGone` to the next one. `m_inMotion` stays true for that whole chain,
// so a notice added meanwhile only joins the queue. `scoreSubmitted` announces its records through
// the same stage event, so they queue like the rest.
NotificationHandler::NotificationHandler(float x, float y, const nlohmann::json& given)
    : ViewItem(x, y, given)
{
    setName("notifications");
    // Banners only inform: they never stand between the player's finger and the header or page.
    setTouchable(false);
}

// Covers a handler that goes away without `destroy`. After `destroy` both pointers are already
// empty and this does nothing.
NotificationHandler::~NotificationHandler()
{
    releaseItems();
}

// Handles the shown banner and the spare alike. Banners are made with `keepWhenRemoved`, so taking
// one off its parent does not replace the explicit release here.
void NotificationHandler::releaseItems()
{
    for (auto* item : {&m_item, &m_spare}) {
        if (*item)
            (*item)->release();
        item->reset();
    }
}

float NotificationHandler::margin()
{
    return std::round(0.25f * static_cast<float>(Helper::tileSize()));
}

// With tiles of 50 the margin is round(12.5) = 13, so 15 columns give 9 * 50 - 26 = 424. The tile
// count has the parity of the columns, which leaves the same whole number of tiles on either side:
// 3 for 9 of 15, and 3 for 8 of 14.
float NotificationHandler::bannerWidth()
{
    const int tiles = Record::integer(services().gridInfo, "columns", 15) % 2 == 0 ? 8 : 9;
    return static_cast<float>(tiles * Helper::tileSize()) - 2 * margin();
}

float NotificationHandler::bannerHeight()
{
    return static_cast<float>(2 * Helper::tileSize()) - 2 * margin();
}

void NotificationHandler::init()
{
    // An ADD without "info" passes null on, which `addNotification` logs and drops. The game type
    // set here names the group under which later words are counted.
    addListener(events::NOTIFICATION, [this](CustomEvent& event) {
        const std::string method = event.method();
        if (method == events::method::ADD)
            addNotification(Record::has(event.params, "info") ? event.params["info"] : nlohmann::json());
        else if (method == events::method::SET_GAME_TYPE)
            m_gameType = Record::text(event.params, "value");
    });
    addListener(events::SCORE, [this](CustomEvent& event) {
        if (const core::SubmitResult* word = event.submitted())
            scoreSubmitted(*word);
    }, Services::Bus::Reads::Payload);
}

void NotificationHandler::destroy()
{
    // The tweens go first, so that no slide goes on moving a banner that is about to be released.
    // Only `m_item` can be sliding: a banner becomes the spare after its way out has ended.
    if (m_item)
        services().juggler.removeTweens(m_item);
    releaseItems();
    m_queue.clear();
    m_inMotion = false;
    ViewItem::destroy();
}

void NotificationHandler::addNotification(nlohmann::json info)
{
    if (!info.is_object()) {
        Helper::log("notification ignored: its info is not a record");
        return;
    }
    // Starts from -1, so the first notice gets colour 0 and the count wraps after the last item
    // colour. Ignored notices do not advance it, and a "colour" sent with the notice is
    // overwritten.
    m_lastColour = (m_lastColour + 1) % PaletteHandler::ITEM_COLOURS;
    info["colour"] = m_lastColour;
    static const nlohmann::json defaults = {{"sound", DEFAULT_SOUND},
                                            {"soundVolume", Constants::ACHIEVEMENT_VOLUME},
                                            {"soundRepeat", 1},
                                            {"timeFactor", 1}};
    for (const auto& [key, value] : defaults.items())
        if (!Record::has(info, key))
            info[key] = value;
    // The value of "toFront" is not read here. Such a notice goes ahead of those waiting but does
    // not cut short the banner on screen, and of two waiting ones the later is shown first.
    if (Record::has(info, "toFront"))
        m_queue.push_front(std::move(info));
    else
        m_queue.push_back(std::move(info));
    if (!m_inMotion)
        showNextItem();
}

// Takes the front notice, fills a banner with it and starts its slide. The delay holds back only
// the slide: the banner is already placed above the stage and the sound requested at once.
void NotificationHandler::showNextItem(double delay)
{
    if (m_queue.empty()) {
        m_inMotion = false;
        return;
    }
    nlohmann::json info = std::move(m_queue.front());
    m_queue.pop_front();
    // The sound and the timing are read out before the record is moved into the banner's settings,
    // after which `info` must not be used.
    const std::string sound = Record::text(info, "sound");
    const float volume = Record::real(info, "soundVolume", static_cast<float>(Constants::ACHIEVEMENT_VOLUME));
    const int repeat = Record::integer(info, "soundRepeat", 1);
    // A factor that is not a positive number cannot make the banner stay less than no time.
    const double hold = Constants::NOTIFICATION_SHOW_TIME * std::max(0.0, Record::number(info, "timeFactor", 1));

    const float t = static_cast<float>(Helper::tileSize());
    const float width = bannerWidth();
    const float height = bannerHeight();
    // Far enough up to hide the shadow too: a height of 74 and a shadow distance of 4 start the
    // banner at -78. The way out ends at the same place.
    const float startY = -(height + static_cast<float>(services().shadowDistance));
    const float x = std::round((static_cast<float>(services().stageWidth) - width) / 2);
    // Built key by key: an initialiser list would copy the notice's record.
    nlohmann::json settings = nlohmann::json::object();
    settings["width"] = width;
    settings["height"] = height;
    // Makes the row inside exactly one tile high: with tiles of 50 the banner is 74 high, the
    // inset is 12, and 74 - 24 leaves 50.
    settings["margin"] = std::round((height - t) / 2);
    settings["itemInfo"] = std::move(info);
    // One banner serves every notice: the one that went is filled with the next one's parts.
    if (m_spare) {
        m_item = std::move(m_spare);
        addChild(m_item);
        m_item->refill(x, startY, std::move(settings));
    } else {
        m_item = std::make_shared<NotificationItem>(x, startY, settings);
        // Needed for reuse: `itemGone` takes the banner off its parent and expects it to be still
        // built when the next notice refills it.
        m_item->keepWhenRemoved();
        addChild(m_item);
    }

    // The default sound is filled in only where the field is missing, so a notice that sends an
    // empty "sound" is silent.
    if (!sound.empty())
        services().sounds->playSound(sound, volume, 0, repeat);
    m_inMotion = true;

    const float restY = Record::real(services().gridInfo, "borderY") + margin();
    // The callbacks hold the handler weakly, so a running tween neither keeps it alive nor reaches
    // it once it is gone.
    std::weak_ptr<NotificationHandler> weak = std::static_pointer_cast<NotificationHandler>(shared_from_this());
    auto item = m_item;
    auto reveal = services().juggler.tween(item, Constants::NOTIFICATION_REVEAL_TIME, engine::Transitions::EASE_OUT_STRONG);
    reveal->animate(item, &NotificationItem::y, [](NotificationItem& banner, float value) { banner.setY(value); }, restY);
    reveal->setDelay(delay);
    // The stay on screen is the delay of the way out, which is created only when the way in has
    // ended. The check of `m_item` covers a handler that was destroyed in between.
    reveal->onComplete([weak, startY, hold] {
        auto self = weak.lock();
        if (!self || !self->m_item)
            return;
        auto banner = self->m_item;
        auto leave = services().juggler.tween(banner, HIDE_TIME, engine::Transitions::EASE_IN_BACK);
        leave->animate(banner, &NotificationItem::y, [](NotificationItem& b, float value) { b.setY(value); }, startY);
        leave->setDelay(hold);
        leave->onComplete([weak] {
            if (auto handler = weak.lock())
                handler->itemGone();
        });
    });
}

// Moving the pointer leaves `m_item` empty and the banner in `m_spare`, where `showNextItem` looks
// first. When notices wait, `m_inMotion` is left true throughout the pause.
void NotificationHandler::itemGone()
{
    if (m_item) {
        m_item->removeFromParent();
        m_spare = std::move(m_item);
    }
    if (m_queue.empty())
        m_inMotion = false;
    else
        showNextItem(Constants::NOTIFICATION_PAUSE_TIME);
}

// Each scoring word is checked against its game type's records and those of the all-games group,
// but only the latter are announced, so one word can raise up to two notices. In the tutorial
// nothing is counted.
void NotificationHandler::scoreSubmitted(const core::SubmitResult& word)
{
    if (m_gameType != "tutorial") {
        auto& cookie = *services().cookie;
        if (word.score.value > 0) {
            cookie.processWordData(word.word, word.score.flush, m_gameType);
            ScoredWord scored {word, core::Text::characterCount(word.word), nullptr};
            wordCheck(m_gameType, GroupCounters::LONGEST_WORD, scored);
            const bool longest = wordCheck(CookieManager::ALL_GROUP, GroupCounters::LONGEST_WORD, scored);
            wordCheck(m_gameType, GroupCounters::BEST_WORD, scored);
            const bool best = wordCheck(CookieManager::ALL_GROUP, GroupCounters::BEST_WORD, scored);
            if (longest)
                recordNotice("game-record-word-long", static_cast<long long>(scored.length), scored.record);
            if (best)
                recordNotice("game-record-word-best", word.score.value, scored.record);
        } else {
            cookie.incrementUserData("words-wrong", 1, m_gameType);
        }
    }
    // Comes last, so that the achievements are compared with this word's counts and records
    // already taken in.
    services().achievements->compareAfterWord(m_gameType);
}

// A stored record without a non-empty "word" string counts as none, so any scored word beats it.
bool NotificationHandler::wordCheck(const std::string& group, GroupCounters::WordRecord field, ScoredWord& scored)
{
    auto& cookie = *services().cookie;
    const nlohmann::json* stored = cookie.counters(group).record(field);
    const nlohmann::json* storedWord = nullptr;
    if (stored && stored->is_object())
        if (const auto found = stored->find("word"); found != stored->end() && found->is_string() && !found->get_ref<const std::string&>().empty())
            storedWord = &*found;
    bool beaten = !storedWord;
    if (!beaten && field == GroupCounters::LONGEST_WORD) {
        // Lengths are compared in characters, not bytes, so accented letters do not make a word
        // longer.
        beaten = core::Text::characterCount(storedWord->get_ref<const std::string&>()) < scored.length;
    } else if (!beaten) {
        const auto found = stored->find("value");
        // A stored value that is missing or does not read as a counter is taken as 0.
        beaten = (found == stored->end() ? std::nullopt : CookieManager::counterValue(*found)).value_or(0) < scored.word.score.value;
    }
    if (!beaten)
        return false;
    // Built on the first record beaten and shared by the later checks of the same word, so that
    // several records cost one build.
    if (scored.record.is_null())
        scored.record = scored.word.wordRecord();
    // Without a current profile nothing is kept, and there is no new record to announce.
    return cookie.saveUserGameData(group, GroupCounters::name(field), scored.record);
}

// Called only after `wordCheck` returned true, so the record is filled. The number takes the place
// of "XXX" in the translated text; sound, timing and colour are left out for `addNotification` to
// supply.
void NotificationHandler::recordNotice(const std::string& textId, long long number, const nlohmann::json& record)
{
    std::string label = Helper::word(textId, true);
    Helper::replaceAll(label, "XXX", std::to_string(number));
    Helper::stageEvent(events::NOTIFICATION, {{"method", events::method::ADD},
                                             {"info",
                                              {{"label", label},
                                               {"labelSub", ""},
                                               {"displayNumber", Helper::toUpper(Record::text(record, "word"))},
                                               {"multipliers", record["multipliers"]},
                                               {"colours", record["colours"]},
                                               {"hasBigTile", false}}}});
}

} // namespace glimmet
