// LevelResults: the results and words tabs of the game's results panel and the best counts it keeps.
#include "game/gui/pages/game/LevelResults.hpp"

#include "game/Assets.hpp"
#include "game/Constants.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/AchievementList.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/SpellingManager.hpp"
#include "game/gui/pages/generic/DraggableClip.hpp"
#include "game/gui/pages/generic/GenericListItem.hpp"

#include <cmath>
#include <algorithm>
#include <string>
#include <utility>

namespace glimmet {

namespace {

// Each item shown comes in this much after the one before: the third waits 0.1 seconds longer than
// the first.
constexpr double ITEM_DELAY_STEP = 0.05;
constexpr int UNITS_PER_ROW = 2;
// With two units to a row, a page takes at most four narrow items or two wide ones.
constexpr int ROWS_PER_PAGE = 2;

// The id serves twice: as the key in the statistics and as the end of the text key "game-results-"
// + id. A wide entry takes a whole row, a narrow one half of it.
struct ResultEntry {
    const char* id;
    bool wide;
};

// The results tab's items in their order; an item's colour follows its place here, shown or not.
constexpr ResultEntry RESULT_ENTRIES[] = {{"score", true},           {"words", false},
                                          {"letters", false},        {"average-word-length", false},
                                          {"words-wrong", false},    {"percentage-correct", false},
                                          {"flushes", false},        {"word-long", true},
                                          {"word-best", true}};

// Tries the value as a stored counter first and falls back to a plain number. A missing key, or a
// record that is no object, counts as 0, so callers need no check of their own before reading.
double count(const nlohmann::json& stats, const std::string& key)
{
    if (!stats.is_object() || !stats.contains(key))
        return 0;
    if (const auto value = CookieManager::counterValue(stats[key]))
        return static_cast<double>(*value);
    return Record::number(stats, key);
}

bool isWordRecord(const nlohmann::json& record)
{
    return !Record::text(record, "word").empty();
}

// Gives a reference either into the record or to one shared empty array, so callers can loop
// without a null check or a copy. The empty array is static because the reference outlives the
// call; the record must outlive the use of the result.
const nlohmann::json& listIn(const nlohmann::json& record, const char* key)
{
    static const nlohmann::json none = nlohmann::json::array();
    return record.is_object() && record.contains(key) && record[key].is_array() ? record[key] : none;
}

// The number goes to getUnits as well, so that the unit's wording can follow it; a word without a
// value counts as 0 points.
std::string pointsText(const nlohmann::json& word)
{
    const nlohmann::json value = Record::has(word, "value") ? word["value"] : nlohmann::json(0);
    return Record::asText(value) + " " + Helper::getUnits(value, "points");
}

// A row of a word as tiles in its colours (and multipliers, where it has them) with its points.
nlohmann::json wordBox(const nlohmann::json& word, const std::string& label)
{
    nlohmann::json box = {{"value", Helper::toUpper(Record::text(word, "word"))}, {"label", label}, {"labelRight", pointsText(word)}};
    for (const char* look : {"colours", "multipliers"})
        if (Record::has(word, look))
            box[look] = word[look];
    return box;
}

// The first three places get colours 1, 2 and 3, after which the colours run 1 to 4 over and over.
// Place 3 gives 1, place 6 gives 4 and place 7 gives 1 again.
int placeColour(int place)
{
    return place <= 2 ? place + 1 : ((place - 3) % 4) + 1;
}

} // namespace

LevelResults::LevelResults(float x, float y, const nlohmann::json& given)
    : Panel(x, y, given)
{
    // gameStats(), levelConfig() and review() index these keys without a check, so the defaults
    // must be in before the first of them is called, further down in this constructor.
    defineDefaults({{"levelConfig", nlohmann::json::object()}, {"stats", nlohmann::json::object()}, {"gameType", "none"},
                    {"review", nlohmann::json::object()}});
    if (!config["stats"].is_object())
        config["stats"] = nlohmann::json::object();
    // The completed statistics replace the given ones in the settings, so the results tab and
    // processHighScores read the same record.
    config["stats"] = completeStats(config["stats"]);
    // The page size for the two word lists, which read it back through itemMax(); the results tab
    // has its own grid of rows and units instead.
    setItemMax(4);
    // Tabs stand in the order they are added: statistics, then words and best words if there are
    // any. The friends tab follows in init.
    tabs().add({{"id", "results"}, {"title", Helper::word("game-results-statistics", true)}});
    if (hasWords())
        tabs().add({{"id", "words"}, {"title", Helper::word("game-results-words", true)}});
    if (!listIn(review(), "best").empty())
        tabs().add({{"id", BEST_TAB_ID}, {"title", Helper::word("game-results-best", true)}});
}

// The suggestions are asked for here and not in the constructor because weak_from_this gives an
// empty pointer until a shared_ptr owns the panel.
void LevelResults::init()
{
    // Built in the review's own order, because addWords matches the answer to the misspelt words
    // by index.
    std::vector<std::string> misspelt;
    for (const auto& word : listIn(review(), "misspelt"))
        misspelt.push_back(Record::text(word, "word"));
    if (!misspelt.empty() && services().spelling) {
        // The answer can come after the panel is gone. Holding it weakly lets the panel be freed
        // meanwhile, and a late answer is then dropped.
        auto weak = weak_from_this();
        services().spelling->suggest(std::move(misspelt), Constants::SUGGESTIONS_SHOWN,
                                     [weak](std::vector<std::vector<std::string>> lists) {
                                         if (const auto self = std::dynamic_pointer_cast<LevelResults>(weak.lock()))
                                             self->suggestionsReady(std::move(lists));
                                     });
    }
    // After the panel classes' own tabs, which their constructors have made.
    m_friends.addTab();
    Panel::init();
}

void LevelResults::apiLoadComplete(CustomEvent& event)
{
    m_friends.apiLoadComplete(event);
}

// Works on a copy and overwrites whatever the two derived entries held before. Given something
// other than an object, it starts from an empty one, whose counts are all 0.
nlohmann::json LevelResults::completeStats(const nlohmann::json& given)
{
    nlohmann::json stats = given.is_object() ? given : nlohmann::json::object();
    const double words = count(stats, "words");
    const double letters = count(stats, "letters");
    const double wrong = count(stats, "words-wrong");
    // Rounded to two decimals: 50 letters in 12 words make 4.1667, kept as 4.17. No words gives 0
    // instead of a division by zero.
    stats["average-word-length"] = words > 0 ? std::round(letters / words * 100) / 100 : 0.0;
    // Rounded to one decimal: 2 right and 1 wrong make 666.67 thousandths, rounded to 667, so 66.7
    // percent. Without wrong words the answer is 100% straight away, which also covers a game with
    // no words at all, where the division would be 0 by 0.
    stats["percentage-correct"] =
        wrong <= 0 ? std::string("100%") : Record::numberText(std::round(words / (words + wrong) * 1000) / 10) + "%";
    return stats;
}

const nlohmann::json& LevelResults::gameStats() const
{
    return config["stats"];
}

const nlohmann::json& LevelResults::levelConfig() const
{
    return config["levelConfig"];
}

std::string LevelResults::gameType() const
{
    return Record::text(config, "gameType", "none");
}

long long LevelResults::score() const
{
    return static_cast<long long>(count(gameStats(), "score"));
}

// Decides both whether the words tab is made and whether it is filled, so the two cannot disagree
// on the same data. Misspelt words alone are enough for a tab.
bool LevelResults::hasWords() const
{
    return !listIn(gameStats(), "wordlist").empty() || !listIn(review(), "misspelt").empty();
}

const nlohmann::json& LevelResults::review() const
{
    return config["review"];
}

// Lays the items out from left to right, then down, then onto a further page, skipping the
// statistics the game did not record. The place in the table sets an item's colour, while the
// number shown so far sets its delay, so a skipped entry shifts no colour and leaves no pause.
void LevelResults::addResults(double delay)
{
    const auto& record = gameStats();
    const float width = panelWidth();
    const float gap = marginY();
    // Two narrow items and the gap between them fill what the side margins leave. With a width of
    // 400, margins of 20 and a gap of 10, narrow is 175 and wide is 360, which is 175 + 10 + 175.
    const float narrow = std::round((width - 2 * marginX() - gap) / 2);
    const float wide = width - 2 * marginX();
    const float height = std::round(1.25f * static_cast<float>(Helper::tileSize()));
    const float left = xPos();
    const float top = yPos();

    int page = 0;
    int row = 0;
    int used = 0;
    int shown = 0;
    for (int place = 0; place < static_cast<int>(std::size(RESULT_ENTRIES)); ++place) {
        const std::string id = RESULT_ENTRIES[place].id;
        const bool isWord = id == "word-long" || id == "word-best";
        // A word entry can be there without holding a word; it is skipped like a missing one and
        // takes no space.
        if (!Record::has(record, id) || (isWord && !isWordRecord(record[id])))
            continue;
        const int units = RESULT_ENTRIES[place].wide ? UNITS_PER_ROW : 1;
        // An item that does not fit in what is left of the row starts the next one. Score fills
        // row 0, so words opens row 1 and letters joins it; a wide item after a single narrow one
        // leaves half a row empty.
        if (used + units > UNITS_PER_ROW) {
            ++row;
            used = 0;
        }
        // Checked after the row step, so the item that would open a third row becomes the first of
        // the next page. When all statistics are there, that is average-word-length.
        if (row >= ROWS_PER_PAGE) {
            ++page;
            row = 0;
        }
        std::string label = Helper::word("game-results-" + id, true);
        nlohmann::json settings = {{"layers", layersId()},
                                   {"width", units == UNITS_PER_ROW ? wide : narrow},
                                   {"height", height},
                                   {"colour", placeColour(place)},
                                   {"hasBigTile", false},
                                   {"delay", delay + ITEM_DELAY_STEP * shown}};
        if (isWord) {
            const auto& word = record[id];
            const nlohmann::json value = Record::has(word, "value") ? word["value"] : nlohmann::json(0);
            // For a word, the big display holds the word itself, so its points go into the label
            // in place of XXX.
            Helper::replaceAll(label, "XXX", Record::asText(value) + " " + Helper::getUnits(value, "points"));
            settings["displayNumber"] = Helper::toUpper(Record::text(word, "word"));
            if (Record::has(word, "colours"))
                settings["colours"] = word["colours"];
        } else {
            settings["displayNumber"] = Record::asText(record[id]);
        }
        // The icon and the share record are read at this moment, so a mode has to set both before
        // the results tab is shown; a later change does not reach an item already built.
        if (id == "score") {
            settings["hasBigTile"] = true;
            settings["tileLetter"] = resultsIcon;
            settings["labelSub"] = Helper::getUnits(record[id], "points");
            if (!shareData.is_null())
                settings["shareData"] = shareData;
        }
        settings["label"] = label;
        // Every page lies one full panel width to the right of the one before, and the second
        // narrow item of a row starts one item and one gap further on.
        const float itemX = left + static_cast<float>(page) * width + (gap + narrow) * static_cast<float>(used);
        const float itemY = top + static_cast<float>(row) * (gap + height);
        auto item = std::make_shared<GenericListItem>(itemX, itemY, settings);
        // Kept with the statistic boxes, so that they move with the panel and go with the tab.
        m_stats.keep(item);
        resultItems.push_back(item);
        if (const auto list = dragList())
            list->addItem(item);
        used += units;
        ++shown;
    }
    // The page index counts from 0, hence the added one; with nothing to show there is still one
    // page.
    activateList(delay, page + 1);
    setX(x());
}

// Correct words come first, with an empty label, then the misspelt ones with their suggestions. It
// may run before or after the suggestions have arrived, and takes whatever is there.
void LevelResults::addWords(double delay)
{
    nlohmann::json boxes = nlohmann::json::array();
    for (const auto& word : listIn(gameStats(), "wordlist"))
        boxes.push_back(wordBox(word, ""));
    const auto& misspelt = listIn(review(), "misspelt");
    for (std::size_t i = 0; i < misspelt.size(); ++i) {
        std::string label = Helper::word("game-results-suggestions-pending", true);
        // Until the answer is stored, m_suggestions is null and the label stays at "pending".
        // Afterwards an empty list for a word gives the "none" text and a filled one a list such
        // as "CAT, CAR". The size check keeps a shorter answer from being read past its end.
        if (m_suggestions.is_array() && i < m_suggestions.size()) {
            std::string shown;
            for (const auto& suggestion : m_suggestions[i])
                shown += (shown.empty() ? "" : ", ") + Helper::toUpper(suggestion.get<std::string>());
            label = shown.empty() ? Helper::word("game-results-suggestions-none", true) : shown;
        }
        boxes.push_back(wordBox(misspelt[i], label));
    }
    m_stats.addPages(boxes, itemMax(), delay);
}

void LevelResults::addBestWords(double delay)
{
    nlohmann::json boxes = nlohmann::json::array();
    for (const auto& word : listIn(review(), "best")) {
        nlohmann::json box = wordBox(word, "");
        // With the points, where a long word's tiles leave it room.
        if (Record::isTrue(word, "found"))
            box["labelRight"] = Helper::word("game-results-best-found", true) + " | " + Record::text(box, "labelRight");
        boxes.push_back(std::move(box));
    }
    m_stats.addPages(boxes, itemMax(), delay);
}

// Keeps the lists whichever tab is open. With another tab showing, nothing is redrawn and addWords
// picks them up when the words tab is next built.
void LevelResults::suggestionsReady(std::vector<std::vector<std::string>> lists)
{
    m_suggestions = lists;
    if (currentTab() != "words")
        return;
    // The old rows must go before the new ones are added, or each word would be listed twice. The
    // rebuild uses no delay, as the tab is already in view.
    tabCleanup();
    restartContent();
    addWords(0);
    setX(x());
}

void LevelResults::tabContentShow(const std::string& id, double delay)
{
    if (id == "results")
        addResults(delay);
    else if (id == "words" && hasWords())
        addWords(delay);
    else if (id == BEST_TAB_ID)
        addBestWords(delay);
    else if (id == FriendsScores::TAB_ID)
        m_friends.show(delay);
    Panel::tabContentShow(id, delay);
}

void LevelResults::tabCleanup()
{
    // These three tabs all put their boxes in m_stats. The results items are held in resultItems
    // too, so both lists are cleared to let go of them.
    if (currentTab() == "results" || currentTab() == "words" || currentTab() == BEST_TAB_ID) {
        resultItems.clear();
        m_stats.clear();
    } else if (currentTab() == FriendsScores::TAB_ID) {
        m_friends.clear();
    }
    Panel::tabCleanup();
}

// Takes the game's counts and the best missed word into the stored records, then has the awards
// compared, then saves. The order matters: comparing after the writes lets the awards take in the
// new bests, and saving last includes them.
void LevelResults::processHighScores()
{
    static const std::pair<const char*, const char*> BEST_COUNTS[] = {
        {"letters", "letters-most"}, {"words", "words-most"}, {"flushes", "flushes-most"}};
    const auto& record = gameStats();
    const std::string type = gameType();
    for (const auto& [statistic, field] : BEST_COUNTS) {
        if (!Record::has(record, statistic))
            continue;
        const auto value = static_cast<long long>(count(record, statistic));
        // Each group keeps its own best: the game's mode and "all" are compared separately.
        for (const std::string& group : {type, std::string("all")}) {
            // With 40 stored for the mode and 55 for "all", a game of 50 raises the mode's best
            // and leaves the other. A group with nothing stored takes the value even if it is 0,
            // and an equal value is not written again.
            const auto stored = CookieManager::counterValue(services().cookie->getUserGameData(group, field));
            if (!stored || *stored < value)
                services().cookie->saveUserGameData(group, field, std::to_string(value));
        }
    }
    // The best word missed, kept per group like the best word, when the review worked one out.
    const nlohmann::json missed = Record::has(review(), "missed") ? review()["missed"] : nlohmann::json();
    if (isWordRecord(missed))
        for (const std::string& group : {type, std::string("all")}) {
            const auto stored = services().cookie->getUserGameData(group, "word-missed");
            // The missed words are compared by points; on a tie the stored word stays.
            if (!isWordRecord(stored) || Record::number(stored, "value") < Record::number(missed, "value"))
                services().cookie->saveUserGameData(group, "word-missed", missed);
        }
    services().achievements->compare();
    // Every mode records its scores before it gets here: the game's results are a save point.
    services().cookie->save();
}

// For the prefix "share" the texts are "share-caption", "share-title" and "share-description". The
// type is added after the placeholders are filled, so the filling touches only the three texts.
nlohmann::json LevelResults::makeShareData(const std::string& prefix, const nlohmann::json& values) const
{
    nlohmann::json texts = {{"caption", Helper::word(prefix + "-caption")},
                            {"title", Helper::word(prefix + "-title")},
                            {"description", Helper::word(prefix + "-description")}};
    Helper::parseCurlies(texts, values);
    texts["type"] = "game_" + gameType();
    return texts;
}

} // namespace glimmet
