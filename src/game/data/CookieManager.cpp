// The player records store: profiles, their settings and game records, kept in one value tree.
#include "game/data/CookieManager.hpp"

#include "core/Text.hpp"

#include "engine/log/Log.hpp"

#include "game/Assets.hpp"
#include "game/Constants.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/Record.hpp"
#include "game/data/AchievementList.hpp"
#include "game/data/SoundHandler.hpp"
#include "game/data/SpellingManager.hpp"
#include "game/data/GUID.hpp"
#include "game/data/PaletteHandler.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace glimmet {

using nlohmann::json;

// Builds both default tables first, then opens the storage, creates the writer, loads and repairs.
// The writer has to exist before repairProfiles, because a repair ends in save(), which hands its
// bytes to m_writer. Notices raised along the way are held, since m_showNotices starts false.
CookieManager::CookieManager(const std::string& name, bool useFile, std::shared_ptr<CookieStorage> storage)
    : m_storage(std::move(storage))
    , m_profileDefaults {
        { "palette", "string", "0", false },
        { "sfx", "string", "1", false },
        { "music", "string", "1", false },
        { "keywords", "array", nullptr, true },
    }
    , m_gameDefaults {
        { "games", "string", "0" },
        { "words", "string", "0" },
        { "words-wrong", "string", "0" },
        { "words-most", "string", "0" },
        { "letters-most", "string", "0" },
        { "flushes-most", "string", "0" },
        { "letters", "string", "0" },
        { "letter-counts", "object", nullptr },
        { "flushes", "string", "0" },
        { "scores", "score-array", nullptr },
        { "wins", "string", "0" },
        { "losses", "string", "0" },
        { "shares", "string", "0" },
        { "word-long", "object", nullptr },
        { "word-best", "object", nullptr },
        { "word-missed", "object", nullptr },
    }
{
    // A storage handed in by the caller wins; name and useFile count only when this opens one
    // itself.
    if (!m_storage)
        m_storage = CookieStorage::open(services().dataFolder, name, useFile);
    // The write callback holds its own shared reference to the storage, while the result callback
    // uses this object directly, so the writer must not outlive it.
    m_writer = std::make_unique<engine::StoreWriter>([storage = m_storage](const std::string& bytes) { return storage->write(bytes); },
                                                     [this](const engine::WriteResult& result) { saveFinished(result); });
    json loaded = m_storage->load();
    // Anything but a record at the top cannot be read as a store; the defaults step rebuilds it.
    if (loaded.is_object())
        m_data = std::move(loaded);
    else
        engine::Log::warning("CookieManager: the stored records are not a record; starting from an empty store");
    if (const auto setAside = m_storage->setAside())
        noticeKeptAside(*setAside);
    repairProfiles();
}

// A missing key reads as the empty text, not as null, so a caller that needs to know whether
// something is stored can test the result with isSet.
json CookieManager::getData(const std::string& key) const
{
    auto found = m_data.find(key);
    return found == m_data.end() ? json("") : *found;
}

// Changes the tree in memory; without flush the value reaches the storage only with a later save
// point. The found profile and groups are dropped first, because the key may be "users" or
// "userID", and replacing either would leave them pointing at old nodes or at the wrong profile.
void CookieManager::saveData(const std::string& key, json value, bool flush)
{
    reshaped();
    m_data[key] = std::move(value);
    if (flush)
        save();
}

// Erases only a value that counts as set: a key holding null, false, 0 or the empty text stays in
// the tree. With flush the store is saved even when nothing was erased.
void CookieManager::deleteCookieVariable(const std::string& key, bool flush)
{
    auto found = m_data.find(key);
    if (found != m_data.end() && isSet(*found)) {
        reshaped();
        m_data.erase(found);
    }
    if (flush)
        save();
}

bool CookieManager::save()
{
    // Encoding happens here, on the caller's side, so changes made to the tree after this call
    // cannot slip into the bytes being written.
    auto bytes = m_storage->encode(m_data);
    if (!bytes) {
        // Error 0 matches none of the errno cases, so the player gets the general
        // "save-failed-other" text.
        noticeSaveFailed(0);
        return false;
    }
    m_writer->save(std::move(*bytes));
    return true;
}

void CookieManager::waitForSaves()
{
    m_writer->wait();
}

void CookieManager::showNotices()
{
    // Set before the loop, or notify would put each notice back among the held ones. Swapping the
    // list out leaves the member empty, so a second call repeats nothing.
    m_showNotices = true;
    std::vector<json> held;
    held.swap(m_heldNotices);
    for (const json& notice : held)
        notify(notice["title"], notice["subtitle"], notice["fill"]);
}

void CookieManager::notify(const std::string& title, const std::string& subtitle, const std::string& fill)
{
    // Held as text ids: a notice raised while the store opens comes before the texts have loaded.
    if (!m_showNotices) {
        m_heldNotices.push_back({{"title", title}, {"subtitle", subtitle}, {"fill", fill}});
        return;
    }
    // The text is looked up before the fill goes in, so the fill itself, such as a file name, is
    // never taken for a text id.
    std::string labelSub = Helper::word(subtitle, true);
    Helper::replaceAll(labelSub, "XXX", fill);
    Helper::stageEvent(events::NOTIFICATION, {{"method", events::method::ADD},
                                             {"info",
                                              {{"label", Helper::word(title, true)},
                                               {"labelSub", labelSub},
                                               {"tileLetter", Assets::iconFor("error")},
                                               {"tileColour", 0},
                                               {"timeFactor", 1.5}}}});
}

// Sorts the errno into three texts: no permission or a read-only file system, no space or quota
// left, and anything else. ENOSPC, for example, gives "save-failed-full".
void CookieManager::noticeSaveFailed(int error)
{
    std::string why = "save-failed-other";
    if (error == EROFS || error == EACCES || error == EPERM)
        why = "save-failed-read-only";
    else if (error == ENOSPC || error == EDQUOT)
        why = "save-failed-full";
    notify("save-failed-title", why);
}

void CookieManager::noticeKeptAside(const std::filesystem::path& kept)
{
    notify("store-kept-aside-title", "store-kept-aside-subtitle", kept.filename().string());
}

void CookieManager::saveFinished(const engine::WriteResult& result)
{
    // A write can succeed and still carry a message; that goes to the log only, and the player
    // sees no notice.
    if (result.ok) {
        if (!result.message.empty())
            engine::Log::warning(result.message);
        return;
    }
    engine::Log::error(result.message + "; the next save point tries again. Free some space or make the save folder "
                                        "writable to keep the progress");
    noticeSaveFailed(result.error);
}

// Has three outcomes: a usable or absent list is left alone, a value that is no list is erased,
// and a list with stray entries is rebuilt from its objects. For example, [null, A, 5, B] with
// userID "3" becomes [A, B] with userID "1", so B stays current.
void CookieManager::repairProfiles()
{
    auto found = m_data.find("users");
    // Nothing or an empty text stands for no profiles yet: the defaults fill it in.
    if (found == m_data.end() || found->is_null() || (found->is_string() && found->get_ref<const std::string&>().empty()))
        return;
    std::string reason;
    // Only clears the lookup flags, so the iterator found remains usable below.
    reshaped();
    if (!found->is_array()) {
        reason = std::string("its profiles list is a JSON ") + found->type_name();
    } else {
        const auto strays = std::count_if(found->begin(), found->end(), [](const json& entry) { return !entry.is_object(); });
        if (strays > 0)
            reason = std::to_string(strays) + " entries of its profiles list are not profiles";
    }
    if (reason.empty())
        return;
    // Comes before the tree is changed or saved, so that the copy is taken ahead of the repaired
    // store being written.
    if (const auto kept = m_storage->keepBroken(reason))
        noticeKeptAside(*kept);
    // With the list gone, findProfile gives null for any number, whatever userID still says;
    // createNewUser makes a new list when one is needed.
    if (!found->is_array()) {
        m_data.erase(found);
        save();
        return;
    }
    // Read before the list shrinks, as the number refers to places in the old list. It is -1 when
    // userID is unusable, which matches no index, so moved stays -1 and the first profile becomes
    // current.
    const int current = currentNumber();
    json profiles = json::array();
    int moved = -1;
    for (std::size_t i = 0; i < found->size(); ++i) {
        json& entry = (*found)[i];
        if (!entry.is_object())
            continue;
        // The size before the push is the index this entry is about to get in the new list.
        if (static_cast<int>(i) == current)
            moved = static_cast<int>(profiles.size());
        profiles.push_back(std::move(entry));
    }
    *found = std::move(profiles);
    // The current profile keeps its place in the shorter list; a current entry that was no profile
    // leaves the first real one current.
    m_data["userID"] = std::to_string(std::max(moved, 0));
    // Saved at once, so that the next launch neither keeps another copy nor tells of it again.
    save();
}

// The keys come out sorted, not in the order they were added, because the default nlohmann object
// is an ordered map.
std::vector<std::string> CookieManager::topLevelKeys() const
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : m_data.items())
        keys.push_back(key);
    return keys;
}

std::size_t CookieManager::profileCount() const
{
    const json* list = users();
    return list ? list->size() : 0;
}

// findUserData also gives null when there is no current profile, so every switch reads as on until
// someone is logged in.
bool CookieManager::switchedOn(const std::string& field) const
{
    const json* value = findUserData(field);
    if (!value)
        return true;
    if (value->is_string())
        return value->get_ref<const std::string&>() == "1";
    return value->is_number() && value->get<double>() == 1.0;
}

json CookieManager::getUserData(const std::string& field) const
{
    const json* value = findUserData(field);
    return value ? *value : json(nullptr);
}

// Treats an unset value like a missing one. The text "0" is set, as only the empty text is not, so
// a switch stored as "0" is found and can be told from an absent one.
const json* CookieManager::findUserData(const std::string& field) const
{
    const json* user = currentUser();
    if (!user)
        return nullptr;
    auto found = user->find(field);
    return found == user->end() || !isSet(*found) ? nullptr : &*found;
}

// Writes to the tree only and asks for no save point; without a current profile the value is
// dropped silently. reshaped is needed because the field may be "records", whose replacement
// destroys the nodes that the found groups point to.
void CookieManager::saveUserData(const std::string& field, json value)
{
    reshaped();
    if (json* user = currentUser())
        (*user)[field] = std::move(value);
}

// The name comes back in lower case unless upper is set, whatever case it was stored in. isShort
// keeps the part before the first blank: "Ann Lee" gives "ann", or "ANN" with upper. Without a
// profile or a text name the result is empty.
std::string CookieManager::getUserName(bool upper, bool isShort) const
{
    const json name = getUserData("name");
    std::string text = name.is_string() ? Helper::toLower(name.get<std::string>()) : std::string();
    if (isShort) {
        const auto blank = text.find(' ');
        if (blank != std::string::npos)
            text.erase(blank);
    }
    return upper ? Helper::toUpper(text) : text;
}

// Only the text "0" stops the music. Any other value, including none for lack of a profile, leaves
// the decision to the page through an event.
void CookieManager::musicCheck()
{
    const json music = getUserData("music");
    if (music.is_string() && music.get<std::string>() == "0") {
        services().sounds->stopMusic();
        return;
    }
    Helper::stageEvent(events::PAGE, { { "method", events::method::MUSIC_CHECK } });
}

json CookieManager::getUserGameData(const std::string& gameType, const std::string& field)
{
    const json* value = findUserGameData(gameType, field);
    return value ? *value : json(nullptr);
}

// Not const, because userGameObject creates a missing group with its defaults. Only the group is
// made: a field that the existing object lacks still gives null.
const json* CookieManager::findUserGameData(const std::string& gameType, const std::string& field)
{
    json* object = userGameObject(gameType);
    if (!object)
        return nullptr;
    auto found = object->find(field);
    return found == object->end() || !isSet(*found) ? nullptr : &*found;
}

// Changes the tree without a save point. A missing group is first made with all its defaults, then
// the one field is replaced. object stays usable after reshaped, which forgets lookups but moves
// no node.
bool CookieManager::saveUserGameData(const std::string& gameType, const std::string& field, json value)
{
    json* object = userGameObject(gameType);
    if (!object)
        return false;
    // Any other field keeps its node, so what was found stays where it was.
    if (GroupCounters::holdsInside(field))
        reshaped();
    (*object)[field] = std::move(value);
    return true;
}

// Works on existing groups only, so a mode without its object counts nothing; addGameRecords makes
// one beforehand. Adding 1 to "wins" of a mode raises that mode and "all" by 1 each, while
// updateAll = false leaves "all" as it was.
void CookieManager::incrementUserData(const std::string& field, long long increment, const std::string& gameType, bool updateAll)
{
    incrementIn(existingGameObject(gameType), field, increment);
    // "all" is the sum over the modes; counting a change to "all" itself twice would break that.
    if (updateAll && gameType != ALL_GROUP)
        incrementIn(existingGameObject(ALL_GROUP), field, increment);
}

// Called for the side effect of userGameObject; the returned pointer is not needed. Nothing
// happens without a current profile, and no save is asked for.
void CookieManager::addGameRecords(const std::string& gameType)
{
    userGameObject(gameType);
}

// Both groups are held at once, which works only because counters keeps "all" and the other group
// in separate slots. No call in the loop may reshape the tree, or the two would point at dropped
// lookups.
void CookieManager::processWordData(const std::string& word, bool isFlush, const std::string& gameType)
{
    GroupCounters& all = counters(ALL_GROUP);
    // "all" is the sum over the modes: a word of "all" itself counts there once.
    GroupCounters* mode = gameType == ALL_GROUP ? nullptr : &counters(gameType);
    const auto length = static_cast<long long>(core::Text::characterCount(word));
    for (GroupCounters* group : { mode, &all }) {
        if (!group)
            continue;
        group->add(GroupCounters::WORDS, 1);
        group->add(GroupCounters::LETTERS, length);
        // Steps by whole characters, not bytes: for a character of two bytes, at moves by 2 and
        // addLetter gets both in one slice.
        for (std::size_t at = 0; at < word.size();) {
            const std::size_t size = core::Text::characterSize(word, at);
            group->addLetter(std::string_view(word).substr(at, size));
            at += size;
        }
        group->addLength(length);
        if (isFlush)
            group->add(GroupCounters::FLUSHES, 1);
    }
}

// Keeps one slot for "all" and one for the latest other group, so asking for a different mode
// overwrites the object behind the earlier reference. found is set even when the group does not
// exist, which spares further searches; creating the group later must therefore go through
// reshaped.
GroupCounters& CookieManager::counters(const std::string& gameType)
{
    FoundGroup& group = gameType == ALL_GROUP ? m_allGroup : m_otherGroup;
    if (!group.found || group.gameType != gameType) {
        group.gameType = gameType;
        group.counters = GroupCounters(existingGameObject(gameType));
        group.found = true;
    }
    return group.counters;
}

// Fills a profile in memory, appends it, logs it in and saves once at the end, so the stored state
// already has the new profile as current. The result is its index in the list.
int CookieManager::createNewUser(const std::string& name, const std::string& id)
{
    json user = newProfile();
    user["records"] = newGameGroup();
    user["name"] = Helper::trim(name);
    user["accessID"] = id.empty() ? GUID::create() : id;

    std::string language;
    // The spelling language in use comes first, then the first one in the languages list. If both
    // are lacking, the profile gets an empty language.
    language = services().spelling->getCurrentLanuage();
    if (language.empty() && !services().languages.empty())
        language = services().languages.front().id;
    user["language"] = language;
    user["date"] = Helper::longDateNow();

    // A list that is not a list holds no readable profile; a new one takes its place.
    if (!users())
        m_data["users"] = json::array();
    json& list = m_data["users"];
    // Appending may move the whole list to new memory, so pointers into older profiles are dropped
    // right after it, before loginUser leads to any lookup.
    list.push_back(std::move(user));
    reshaped();
    const int number = static_cast<int>(list.size()) - 1;
    loginUser(number);
    save();
    return number;
}

void CookieManager::changeUserName(int number, const std::string& name)
{
    json* user = profile(number);
    if (!user)
        return;
    reshaped();
    (*user)["name"] = Helper::trim(name);
    save();
}

// The last remaining profile is never deleted. The result is the place before the deleted entry,
// at least 0, and not the current number. A refused deletion returns 0 but still stores the
// achievements and saves.
int CookieManager::deleteUser(int number)
{
    json* list = users();
    int next = 0;
    if (list && profile(number) && list->size() >= 2) {
        const int current = currentNumber();
        list->erase(list->begin() + number);
        // Erasing shifts the later profiles down one place, so a kept pointer could show a
        // different profile.
        reshaped();
        // Keeps userID on the same profile when an earlier one goes: with current 2, deleting 1
        // makes it 1. Deleting the current profile selects the one before it; at place 0 the
        // number stays and the next profile moves into it.
        if (number <= current && current != 0)
            m_data["userID"] = std::to_string(current - 1);
        next = number == 0 ? 0 : number - 1;
    }
    services().achievements->storeCompleteAchievements();
    save();
    return next;
}

// Switches the current profile in memory and applies its palette and music; saving is left to the
// caller. userID must change first, since getUserData and musicCheck read whichever profile is
// current. An unknown number changes nothing.
void CookieManager::loginUser(int number)
{
    if (!profile(number))
        return;
    reshaped();
    m_data["userID"] = std::to_string(number);
    services().achievements->storeCompleteAchievements();
    // A stored palette that is no palette number falls back to the first palette.
    const auto palette = counterValue(getUserData("palette"));
    // counterValue can return more than an int holds, so the range is checked before the cast:
    // "5000000000" selects palette 0 rather than a cut-off number.
    const bool usable = palette && *palette >= 0 && *palette <= std::numeric_limits<int>::max();
    services().palettes->setPalette(usable ? static_cast<int>(*palette) : 0, true);
    musicCheck();
}

// Replaces all the game records and the profile fields marked reset, which is only "keywords" in
// the table; name, language, palette and sound switches stay. A missing profile gives 0, which is
// also the result for resetting profile 0.
int CookieManager::resetUserRecords(int number)
{
    json* user = profile(number);
    if (!user)
        return 0;
    reshaped();
    (*user)["records"] = newGameGroup();
    for (const DefaultValue& entry : m_profileDefaults)
        if (entry.reset)
            (*user)[entry.id] = makeDefault(entry);
    services().achievements->storeCompleteAchievements();
    save();
    return number;
}

// Announces a tournament result when wins plus draws exceed the stored total. With "3" stored, 3
// wins and 1 draw make 4: the notice is staged and "4" kept, so the same info next time stops at
// the comparison.
void CookieManager::updateTournamentWins(const json& info)
{
    if (!info.is_object() || !info.contains("wins") || !info.contains("draws"))
        return;
    const auto wins = counterValue(info["wins"]);
    const auto draws = counterValue(info["draws"]);
    if (!wins || !draws)
        return;
    const long long total = addSaturated(*wins, *draws);
    // Without a profile the count could not be stored, and the same win would be announced on every visit.
    if (!currentUser())
        return;

    const auto stored = counterValue(getUserGameData("tournament", "wins"));
    if (stored && *stored >= total)
        return;
    // Leaving here keeps the old total, so a later info that does carry "latest" can still be
    // announced.
    auto latestFound = info.find("latest");
    if (latestFound == info.end() || !latestFound->is_object())
        return;
    const json& latest = *latestFound;

    const json format = Assets::getConfig("date-display-tournament");
    const std::string date = Helper::convertDate(Helper::tournamentDateToString(Record::asText(latest.value("date", json()))),
        format.is_string() ? format.get<std::string>() : std::string());
    // Without a title of its own, the tournament is named by a text id built from its cycle.
    std::string title = Record::asText(latest.value("title", json()));
    title = title.empty() ? Helper::word("tournament-title-cycle-" + Record::asText(latest.value("cycle", json())), true)
                          : Helper::toUpper(title);
    const json score = latest.value("score", json());

    json texts = {
        { "label", Helper::word("tournament-win-message-title", true) },
        { "labelSub", Helper::word("tournament-win-message-subtitle", true) },
    };
    const json values = {
        { "date", date },
        { "score", Record::asText(score) },
        { "units", Helper::getUnits(score, "score") },
        { "title", title },
    };
    // Fills the placeholders in texts in place, so the labels have to be read after this call.
    Helper::parseCurlies(texts, values);

    Helper::stageEvent(events::NOTIFICATION, {
        { "method", events::method::ADD },
        { "info", {
            { "label", texts["label"] },
            { "labelSub", texts["labelSub"] },
            { "tileLetter", 87 },
            { "tileColour", 0 },
            { "timeFactor", 1.5 },
        } },
    });
    // Stored before the achievements are compared, so that the tree already holds the new total.
    // This method asks for no save point itself.
    saveUserGameData("tournament", "wins", std::to_string(total));
    services().achievements->compare();
}

// Items without an id are skipped. "all" is appended last even when the section is empty, so the
// list always has at least one entry; recordGroups relies on both.
std::vector<std::string> CookieManager::gameModes()
{
    // The section may be kept as its items or as the one section element holding them.
    pugi::xml_node parent = services().sections.gameModes;
    if (!parent.child("item"))
        parent = services().sections.gameModes.first_child();
    std::vector<std::string> modes;
    for (pugi::xml_node item : parent.children("item")) {
        const std::string id = item.attribute("id").as_string();
        if (!id.empty())
            modes.push_back(id);
    }
    modes.emplace_back("all");
    return modes;
}

std::vector<std::string> CookieManager::recordGroups()
{
    std::vector<std::string> groups = gameModes();
    // The position before the end is that of "all", which therefore stays last: modes a and b give
    // a, b, the practice group, "all".
    groups.insert(groups.end() - 1, Constants::PRACTICE_GROUP);
    return groups;
}

// Accepts integers, whole floats and complete decimal texts: 12, 12.0 and "12" all give 12. 12.5,
// "12a", " 12", "+12" and the empty text give nothing, while "-3" is valid, so callers needing a
// range check it themselves.
std::optional<long long> CookieManager::counterValue(const json& value)
{
    if (value.is_number_integer())
        return value.get<long long>();
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // The limit of 9e18 lies just inside the range of long long, about 9.22e18; converting a
        // double beyond that range is undefined behaviour.
        if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 9e18)
            return static_cast<long long>(number);
        return std::nullopt;
    }
    if (!value.is_string())
        return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    long long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character that does not fit and still reports success, so the
    // end is compared to reject "12a". A number too large for long long comes back as an error.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return number;
}

// The text "0" counts as set, and so do empty arrays and objects, which fall to the default case.
// A counter stored as "0" is therefore found, whereas the number 0 is not.
bool CookieManager::isSet(const json& value)
{
    switch (value.type()) {
    case json::value_t::null:
    case json::value_t::discarded:
        return false;
    case json::value_t::boolean:
        return value.get<bool>();
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
        // NaN compares unequal to everything, so it fails "!= 0" on its own.
        return value.get<double>() != 0.0 && !std::isnan(value.get<double>());
    case json::value_t::string:
        return !value.get_ref<const std::string&>().empty();
    default:
        return true;
    }
}

// Each call builds a new value, so profiles and groups share no container. The null beside the
// container kinds in the tables is not used; only the remaining kinds return entry.value.
json CookieManager::makeDefault(const DefaultValue& entry)
{
    if (entry.kind == "array")
        return json::array();
    if (entry.kind == "object")
        return json::object();
    if (entry.kind == "score-array")
        return json::array({ "", { { "score", 0 } } });
    return entry.value;
}

// Holds just the option defaults; createNewUser adds the records, name, id, language and date.
json CookieManager::newProfile() const
{
    json user = json::object();
    for (const DefaultValue& entry : m_profileDefaults)
        user[entry.id] = makeDefault(entry);
    return user;
}

json CookieManager::newGameObject() const
{
    json object = json::object();
    for (const DefaultValue& entry : m_gameDefaults)
        object[entry.id] = makeDefault(entry);
    return object;
}

// Gives every record group its full set of counters, so a new profile needs no group made later
// for a known mode.
json CookieManager::newGameGroup() const
{
    json group = json::object();
    for (const std::string& mode : recordGroups())
        group[mode] = newGameObject();
    return group;
}

json* CookieManager::users()
{
    auto found = m_data.find("users");
    return found != m_data.end() && found->is_array() ? &*found : nullptr;
}

const json* CookieManager::users() const
{
    auto found = m_data.find("users");
    return found != m_data.end() && found->is_array() ? &*found : nullptr;
}

// Shares the checks of the const lookup. Casting const away is allowed here because this object,
// and so its tree, is not const in this overload.
json* CookieManager::profile(int number)
{
    return const_cast<json*>(std::as_const(*this).findProfile(number));
}

// Reads the tree directly and not the remembered profile, so it gives the right answer even before
// reshaped is called. The negative test must precede the cast, which would turn -1 into a huge
// index.
const json* CookieManager::findProfile(int number) const
{
    const json* list = users();
    if (!list || number < 0 || static_cast<std::size_t>(number) >= list->size())
        return nullptr;
    const json& user = (*list)[static_cast<std::size_t>(number)];
    return user.is_object() ? &user : nullptr;
}

// Gives -1 for a missing, unreadable or out-of-range userID; findProfile turns that into null. A
// valid result may still lie past the end of the list.
int CookieManager::currentNumber() const
{
    auto found = m_data.find("userID");
    if (found == m_data.end())
        return -1;
    const auto number = counterValue(*found);
    if (!number || *number < 0 || *number > std::numeric_limits<int>::max())
        return -1;
    return static_cast<int>(*number);
}

json* CookieManager::currentUser()
{
    return const_cast<json*>(std::as_const(*this).currentUser());
}

// Remembers the result until reshaped, including null for no profile, which is why the flag is
// separate from the pointer. Code that adds, moves or removes profiles, or changes userID, must
// call reshaped or this keeps returning the old answer.
const json* CookieManager::currentUser() const
{
    if (!m_userFound) {
        m_user = findProfile(currentNumber());
        m_userFound = true;
    }
    return m_user;
}

json* CookieManager::userGameObject(const std::string& gameType)
{
    // Reuses the object that counters found, but only if it exists: a remembered "none" must fall
    // through to the creation below.
    const FoundGroup& known = gameType == ALL_GROUP ? m_allGroup : m_otherGroup;
    if (known.found && known.counters.group() && known.gameType == gameType)
        return known.counters.group();
    json* user = currentUser();
    if (!user)
        return nullptr;
    // The index operator adds a null entry when "records" is missing, so absent and damaged groups
    // take the same path. The lookup by gameType below works the same way.
    json& group = (*user)["records"];
    if (!group.is_object()) {
        reshaped();
        group = newGameGroup();
    }
    json& object = group[gameType];
    if (!object.is_object()) {
        // counters may have remembered that this group does not exist; dropping that makes it find
        // the new object.
        reshaped();
        object = newGameObject();
    }
    return &object;
}

json* CookieManager::existingGameObject(const std::string& gameType)
{
    json* user = currentUser();
    if (!user)
        return nullptr;
    auto group = user->find("records");
    if (group == user->end() || !group->is_object())
        return nullptr;
    auto object = group->find(gameType);
    return object != group->end() && object->is_object() ? &*object : nullptr;
}

// A null object means there is no such group, and nothing is counted. A missing field is added as
// null before increase receives it. reshaped leaves object itself valid, so it can be used right
// after.
void CookieManager::incrementIn(json* object, const std::string& field, long long increment)
{
    if (!object)
        return;
    if (GroupCounters::holdsInside(field))
        reshaped();
    json& counter = (*object)[field];
    GroupCounters::increase(counter, increment);
}

// Clears flags and touches no node, so pointers and iterators a caller holds are unaffected by the
// call itself. The next use searches the tree again, so a lookup made between this call and the
// actual change would be remembered too early.
void CookieManager::reshaped()
{
    m_userFound = false;
    m_allGroup.found = false;
    m_otherGroup.found = false;
}

// A sum can overflow only when both numbers have the same sign, so the sign of b alone tells which
// end was passed: the largest value plus 1 stays the largest, the smallest plus -1 stays the
// smallest.
long long CookieManager::addSaturated(long long a, long long b)
{
    long long sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
    return sum;
}

} // namespace glimmet
