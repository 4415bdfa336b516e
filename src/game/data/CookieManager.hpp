// The player records store: profiles, their settings and game records, kept in one value tree.
#pragma once

#include "engine/storage/StoreWriter.hpp"
#include "game/data/CookieStorage.hpp"
#include "game/data/GroupCounters.hpp"

#include <nlohmann/json.hpp>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmet {

class CookieManager {
public:
    // The records group that sums every mode.
    static inline const std::string ALL_GROUP = "all";

    // How a default value is made: "string" and "number" copy the value, "array" and "object" are
    // new empty containers, "score-array" is the list "", {"score": 0}.
    struct DefaultValue {
        std::string id;
        std::string kind;
        nlohmann::json value;
        bool reset = false;
    };

    // Without a storage, opens "<name>.json" (storage mode) or "<name>.sav" (file mode) in the services' data folder.
    // A loaded store whose profiles list holds what is no profile is kept aside as broken first, then
    // repaired: the game goes on with the real profiles.
    explicit CookieManager(const std::string& name, bool useFile = false, std::shared_ptr<CookieStorage> storage = nullptr);
    // The writer calls back into this object.
    CookieManager(const CookieManager&) = delete;
    CookieManager& operator=(const CookieManager&) = delete;

    nlohmann::json getData(const std::string& key) const;
    void saveData(const std::string& key, nlohmann::json value, bool flush = false);
    void deleteCookieVariable(const std::string& key, bool flush = false);
    // A save point: the tree is serialised now and written on the store's worker, so a frame never
    // waits for the disk. False when the tree cannot be stored at all (too large for file mode).
    // A write that fails shows a notice and is tried again by the next save point.
    bool save();
    // Blocks until every save asked for is written: for the exit, and for tests.
    void waitForSaves();
    // Shows the store's notices (a broken file kept aside, saves that failed) from now on; those
    // raised before the pages could show them come now. Called once the first page is up.
    void showNotices();
    std::vector<std::string> topLevelKeys() const;
    // The length of the profiles list, read in place; 0 when there is no list.
    std::size_t profileCount() const;
    // Profile `number` by reference, null when there is none; valid until the store changes.
    const nlohmann::json* findProfile(int number) const;

    nlohmann::json getUserData(const std::string& field) const;
    // A switch of the options in the current profile: absent counts as on; only "1" (or 1) is on otherwise.
    bool switchedOn(const std::string& field) const;
    // The same value by reference, for readers that only look; null when getUserData gives null.
    // Valid until the store changes.
    const nlohmann::json* findUserData(const std::string& field) const;
    void saveUserData(const std::string& field, nlohmann::json value);
    std::string getUserName(bool upper = false, bool isShort = false) const;
    void musicCheck();

    nlohmann::json getUserGameData(const std::string& gameType, const std::string& field);
    // The same value by reference (the group made when missing, as getUserGameData does); null
    // when getUserGameData gives null. Valid until the store changes.
    const nlohmann::json* findUserGameData(const std::string& gameType, const std::string& field);
    // False when nothing was kept: there is no current profile.
    bool saveUserGameData(const std::string& gameType, const std::string& field, nlohmann::json value);
    void incrementUserData(const std::string& field, long long increment, const std::string& gameType, bool updateAll = true);
    void processWordData(const std::string& word, bool isFlush, const std::string& gameType);
    // The current profile's counters of that group, never made here (a group it lacks counts
    // nothing). Found once for "all" and for the last other group asked for: valid until the next
    // call of another method of this class.
    GroupCounters& counters(const std::string& gameType);
    // Makes the current profile's game-records object of gameType when it has none, so that a
    // group missing from a profile made before it existed counts from its first game on.
    void addGameRecords(const std::string& gameType);

    int createNewUser(const std::string& name, const std::string& id = "");
    void changeUserName(int number, const std::string& name);
    int deleteUser(int number);
    void loginUser(int number);
    int resetUserRecords(int number);

    void updateTournamentWins(const nlohmann::json& info);

    const std::vector<DefaultValue>& profileDefaults() const { return m_profileDefaults; }
    const std::vector<DefaultValue>& gameDefaults() const { return m_gameDefaults; }
    // The modes section's item ids, then "all".
    static std::vector<std::string> gameModes();
    // The game modes, the practice games, then "all": the keys of every new game-records group.
    static std::vector<std::string> recordGroups();

    // Counters are decimal texts; a value that is not one reads as missing.
    static std::optional<long long> counterValue(const nlohmann::json& value);
    // a + b, held at the ends of long long.
    static long long addSaturated(long long a, long long b);
    // Whether a stored value counts as set: not null, false, 0 or the empty text.
    static bool isSet(const nlohmann::json& value);

private:
    // Profiles list entries that are not profiles (null, numbers), or a list that is no list, are
    // set aside (the file kept as broken first) so that they never count as profiles.
    void repairProfiles();
    void saveFinished(const engine::WriteResult& result);
    // A banner of two text ids; XXX in the subtitle becomes fill.
    void notify(const std::string& title, const std::string& subtitle, const std::string& fill = "");
    // The reason told to the player comes from the system's errno (0: not the system's refusal).
    void noticeSaveFailed(int error);
    void noticeKeptAside(const std::filesystem::path& kept);
    static nlohmann::json makeDefault(const DefaultValue& entry);
    nlohmann::json newProfile() const;
    nlohmann::json newGameObject() const;
    nlohmann::json newGameGroup() const;

    nlohmann::json* users();
    const nlohmann::json* users() const;
    nlohmann::json* profile(int number);
    int currentNumber() const;
    nlohmann::json* currentUser();
    const nlohmann::json* currentUser() const;
    // The current profile's object for gameType, created with its group when missing.
    nlohmann::json* userGameObject(const std::string& gameType);
    // The object when it already exists; never creates.
    nlohmann::json* existingGameObject(const std::string& gameType);
    void incrementIn(nlohmann::json* object, const std::string& field, long long increment);
    // Drops the current profile and the groups found for counters: every change that may move or
    // replace a node of the tree calls it.
    void reshaped();

    std::shared_ptr<CookieStorage> m_storage;
    nlohmann::json m_data = nlohmann::json::object();
    std::vector<DefaultValue> m_profileDefaults;
    std::vector<DefaultValue> m_gameDefaults;
    bool m_showNotices = false;
    std::vector<nlohmann::json> m_heldNotices;
    struct FoundGroup {
        bool found = false;
        std::string gameType;
        GroupCounters counters;
    };
    mutable bool m_userFound = false;
    mutable const nlohmann::json* m_user = nullptr;
    FoundGroup m_allGroup;
    FoundGroup m_otherGroup;
    // Last: it goes first, waiting for the writes still running while the storage is there.
    std::unique_ptr<engine::StoreWriter> m_writer;
};

} // namespace glimmet
