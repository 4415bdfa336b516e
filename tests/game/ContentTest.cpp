// The shipped challenges and awards can be completed: each challenge by a game of real words, each award by play.
#include "core/BoardSolver.hpp"
#include "core/LetterTable.hpp"
#include "core/LevelConfig.hpp"
#include "core/Placement.hpp"
#include "core/Scoring.hpp"
#include "core/WordCheck.hpp"
#include "game/Assets.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/data/AchievementList.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/LevelList.hpp"
#include "game/data/Stylesheet.hpp"
#include "game/gui/PageTable.hpp"
#include "game/gui/pages/credits/PageCredits.hpp"
#include "game/gui/pages/tutorial/PageTutorial.hpp"
#include "spelling/HunspellChecker.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <unordered_set>

namespace glimmet {
namespace {

using nlohmann::json;

// A steady but unhurried player: the pace every points goal must be met at.
constexpr double SECONDS_PER_WORD = 4;
// Words a player is likely to spot when nothing asks for longer ones.
constexpr std::size_t EVERYDAY_LENGTH = 5;
// Caps both the stems read from the dictionary and the planner's m_maxLength, so a challenge that
// allows 15 letters is still planned with words of 10 or fewer.
constexpr std::size_t LONGEST_PLANNED = 10;
const char* const PLAYER_NAME = "Tamsin Lee";

using spelling::HunspellChecker;

// The 32-bit FNV-1a hash, which gives the same order on every platform, unlike std::hash. The
// multiplication wraps in unsigned arithmetic, and the cast to unsigned char stops bytes above 127
// from being sign-extended into the upper bits.
std::uint32_t fnv1a(const std::string& text)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// The dictionary's plain lower-case stems, in a fixed scrambled order so that picks are typical
// words rather than the alphabet's first ones.
std::vector<std::string> dictionaryWords(const std::string& dic, const core::SpellChecker& spelling)
{
    std::vector<std::string> words;
    std::ifstream file(dic);
    std::string line;
    // The first line of a Hunspell .dic file is its word count, not an entry, so it is read and
    // dropped.
    std::getline(file, line);
    while (std::getline(file, line)) {
        // Affix flags follow a slash: "walk/SDG" gives "walk". A line without a slash is taken
        // whole, because find returns npos and substr then runs to the end.
        const std::string stem = line.substr(0, line.find('/'));
        // Stems without a vowel are abbreviations ("csc"), not words a player would offer.
        const bool plain = std::all_of(stem.begin(), stem.end(), [](char c) { return c >= 'a' && c <= 'z'; })
            && stem.find_first_of("aeiou") != std::string::npos;
        // The spelling lookup comes last, so it runs only for stems that passed the letter and
        // length tests.
        if (plain && stem.size() >= 3 && stem.size() <= LONGEST_PLANNED && spelling.check(stem))
            words.push_back(stem);
    }
    // Sorts by hash, with the word itself as tie-breaker. Without it two different words with one
    // hash would compare as equal, and copies of the same word might not end up side by side for
    // the unique call below.
    std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
        return std::make_pair(fnv1a(a), a) < std::make_pair(fnv1a(b), b);
    });
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

// Gives an empty string for anything that is not a JSON string, so a missing key read with a
// json() default becomes "" instead of raising a type error.
std::string text(const json& value)
{
    return value.is_string() ? value.get<std::string>() : std::string();
}

// An empty part is a prefix of every word.
bool hasPrefix(const std::string& word, const std::string& part)
{
    return word.size() >= part.size() && word.compare(0, part.size(), part) == 0;
}

// The size test must come first: for a word shorter than the part the unsigned subtraction would
// wrap, and compare would throw for a start beyond the end.
bool hasSuffix(const std::string& word, const std::string& part)
{
    return word.size() >= part.size() && word.compare(word.size() - part.size(), part.size(), part) == 0;
}

// One word of the planned game and how it lies on the grid.
struct Planned {
    std::string word;
    // One of "mixed", "up", "down", "left" or "right", the names that position() and fits()
    // understand. Any other text is treated as "mixed".
    std::string layout = "mixed";
    // When true, play() gives every letter the same colour.
    bool flush = false;
};

struct PlayedGame {
    // Shaped for LevelList::setGoalStats, which the challenge test passes it to.
    json stats;
    long long score = 0;
    // Words the rules refused and words whose cells do not link up. Empty when the whole plan
    // could be played.
    std::vector<std::string> problems;
};

// Builds a game that meets a challenge's goals from real words, the way a player aiming at them would.
class GamePlanner {
public:
    // Keeps references to level and spelling, so both must outlive the planner. The first name and
    // extra words are copied, and the dictionary is read only here.
    GamePlanner(const json& level, const std::string& firstName, const std::vector<std::string>& extraWords,
        const std::vector<std::string>& dictionary, const core::SpellChecker& spelling)
        : m_level(level)
        , m_firstName(firstName)
        , m_extraWords(extraWords)
        , m_spelling(spelling)
    {
        // A minimum below 1 is raised to 1, which also keeps a negative number out of the cast to
        // an unsigned size.
        m_minLength = static_cast<std::size_t>(std::max(1.0, core::LevelConfig::number(level, "minWordLength", 1)));
        m_maxLength = static_cast<std::size_t>(std::min<double>(LONGEST_PLANNED, core::LevelConfig::number(level, "maxWordLength", 15)));
        m_repeat = core::LevelConfig::isOn(level, "wordRepeat");
        m_colours = static_cast<int>(core::LevelConfig::number(level, "colours", 5));
        // The number of words that fit the time limit. For 90 seconds, 90 / 4 = 22.5 is cut to 22,
        // since a half-finished word earns nothing.
        m_budget = static_cast<std::size_t>(std::floor(core::LevelConfig::number(level, "time") / SECONDS_PER_WORD));
        m_columns = static_cast<std::size_t>(Assets::getConfig("grid-columns").get<long long>());
        m_rows = static_cast<std::size_t>(Assets::getConfig("grid-rows").get<long long>());
        // Goals must be read before the candidates are gathered, because allowed() tests each word
        // against the rules and the all-word layout that readGoal() stores.
        for (const json& goal : level.at("goals"))
            readGoal(goal);

        // The game's own extra words come last: a player finds them only when a goal asks for them.
        for (const std::string& word : dictionary)
            if (allowed(word))
                m_candidates.push_back(word);
        // A word that is also in the dictionary enters the list twice. That does no harm to the
        // plan, as chosen() is asked before a candidate is added.
        for (const std::string& word : extraWords)
            if (allowed(word))
                m_candidates.push_back(word);
    }

    // The steps build on each other. Counted goals pick their words first, the letter hunt then
    // adds words only for letters still missing, and the layout step turns words already picked
    // before it adds new ones. An empty result means each step found the words it needed.
    std::vector<std::string> plan()
    {
        for (const json& goal : m_level.at("goals"))
            meetCount(goal);
        coverLetters();
        layOut();
        return m_problems;
    }

    // Adds everyday words until the score reaches target or the time is up.
    void fillTo(long long target)
    {
        // The whole game is replayed before each candidate, so the score compared is the real one
        // and not an estimate. Call this after plan(), so that words chosen for the goals count
        // towards the target. The budget also ends the loop, and running out of candidates leaves
        // the score short without a report.
        for (const std::string& word : m_candidates) {
            if (play().score >= target || m_words.size() >= m_budget)
                return;
            // The limit follows the challenge: with a minimum of 3 letters words of up to 5 are
            // used, with a minimum of 7 only words of exactly 7.
            if (word.size() <= std::max(m_minLength, EVERYDAY_LENGTH) && !chosen(word))
                add(word);
        }
    }

    // Replays the plan from its first word and changes nothing in the planner, so it can be called
    // after every added word. Each word is laid out afresh from the grid's corner; falling letters
    // and neighbouring words are not simulated.
    PlayedGame play() const
    {
        PlayedGame game;
        json wordlist = json::array();
        std::map<std::size_t, long long> lengths;
        std::unordered_set<std::string> accepted;
        for (const Planned& planned : m_words) {
            const std::string& word = planned.word;
            // The check sees the words accepted before this one. The word itself joins that set
            // only afterwards, so it is never compared with itself, and a refused word never
            // joins.
            const auto verdict = core::WordCheck::check(word, static_cast<int>(word.size()), core::WordRules::read(m_level), false, m_extraWords, m_spelling, accepted);
            if (!verdict.result) {
                // A refused word adds neither score nor statistics, but the rest of the plan is
                // still played, so one run reports every refusal.
                game.problems.push_back("\"" + word + "\" refused: " + verdict.error);
                continue;
            }
            accepted.insert(word);

            json positions = json::array();
            std::vector<core::Cell> chain;
            std::vector<int> colours;
            for (std::size_t i = 0; i < word.size(); ++i) {
                const core::Cell cell = position(planned.layout, word.size(), i);
                // The first cell has nothing to link to. Each later cell must be new to the chain
                // and have a link code from it under the challenge's diagonals setting; an empty
                // code means there is no link.
                if (!chain.empty() && (core::Placement::contains(chain, cell)
                        || core::Placement::linkCode(chain, cell, core::LevelConfig::isOn(m_level, "diagonals")).empty()))
                    game.problems.push_back("\"" + word + "\" has no path on the grid");
                chain.push_back(cell);
                positions.push_back({ { "x", cell.column }, { "y", cell.row } });
                // Colours alternate so that an ordinary word of two or more letters is not a flush
                // by accident: five letters get 0 1 0 1 0. A flush, or a challenge with fewer than
                // two colours, gets 0 throughout.
                colours.push_back(planned.flush || m_colours < 2 ? 0 : static_cast<int>(i % 2));
            }
            const auto breakdown = core::Scoring::score(word, colours, std::vector<int>(word.size(), 1), true, false, core::WordRules::read(m_level));
            game.score += breakdown.value;
            ++lengths[word.size()];
            wordlist.push_back({ { "word", word }, { "colours", colours }, { "positions", positions } });
        }
        // This replaces the whole object, so it has to come before the loop that adds the length
        // counts. Three words of five letters add "word-ln-5" with the value 3; a length that was
        // not played gets no key.
        game.stats = { { "score", game.score }, { "wordlist", wordlist } };
        for (const auto& [length, count] : lengths)
            game.stats["word-ln-" + std::to_string(length)] = count;
        return game;
    }

    std::size_t wordCount() const { return m_words.size(); }
    std::size_t budget() const { return m_budget; }
    // The plan as text for failure messages, for example "stone(mixed,flush) bread(up) ".
    std::string words() const
    {
        std::string list;
        for (const Planned& planned : m_words)
            list += planned.word + "(" + planned.layout + (planned.flush ? ",flush" : "") + ") ";
        return list;
    }

private:
    // Fills the player's first name into the goal's text. The letter case stays as configured, and
    // a goal without a string gives an empty part.
    std::string goalString(const json& goal) const
    {
        std::string part = text(goal.value("string", json()));
        Helper::replaceAll(part, "{username}", m_firstName);
        return part;
    }

    // With an empty part, start, include and end match every word, while find matches none, since
    // planned words have at least one letter. An unknown type matches nothing.
    static bool matches(const std::string& type, const std::string& word, const std::string& part)
    {
        if (type == "find")
            return word == part;
        if (type == "start")
            return hasPrefix(word, part);
        if (type == "include")
            return word.find(part) != std::string::npos;
        if (type == "end")
            return hasSuffix(word, part);
        return false;
    }

    // Stores only what limits every word or names letters to collect. Goals whose value is a
    // number are left to meetCount() and layOut().
    void readGoal(const json& goal)
    {
        const std::string type = text(goal.value("type", json()));
        const json value = goal.value("value", json());
        if (type == "letterset") {
            const std::vector<std::string> letters = Helper::split(text(goal.value("letters", json())), '|');
            // With one of these three modes the letters are a condition on every word of the game;
            // with an empty value they are a list to be collected over the whole game.
            if (value == "start" || value == "include" || value == "end")
                m_letterRules.emplace_back(text(value), letters);
            else if (value == "")
                m_needed.insert(m_needed.end(), letters.begin(), letters.end());
            else if (value == "range") {
                // Only the first character of each bound counts: low "a" and high "e" add a, b, c,
                // d and e. A missing bound, or a low above the high, adds nothing.
                const std::string low = text(goal.value("low", json()));
                const std::string high = text(goal.value("high", json()));
                if (!low.empty() && !high.empty())
                    for (char c = low.front(); c <= high.front(); ++c)
                        m_needed.emplace_back(1, c);
            }
            return;
        }
        // "all" and "no" share one rule type and differ only in the flag: true when each word must
        // match, false when none may.
        if ((type == "find" || type == "start" || type == "include" || type == "end") && (value == "all" || value == "no"))
            m_stringRules.push_back({ type, goalString(goal), value == "all" });
        // A number here asks for a count of flushes, which layOut() handles, so only text changes
        // the flag.
        if (type == "flushes" && value.is_string())
            m_allFlush = value == "all" ? 1 : 0;
        if ((type == "up" || type == "down" || type == "left" || type == "right") && value == "all")
            m_allLayout = type;
    }

    // Rules every word of the game must keep: lengths, and goals that speak of all words or none.
    bool allowed(const std::string& word) const
    {
        // Without an all-word direction the length is tested against the stepped layout. With "up"
        // for all words, a word with more letters than the grid has rows is refused here, so add()
        // can apply the direction without testing again.
        if (word.size() < m_minLength || word.size() > m_maxLength || !fits(m_allLayout.empty() ? "mixed" : m_allLayout, word.size()))
            return false;
        for (const auto& rule : m_letterRules) {
            const std::string& mode = rule.first;
            // One matching letter satisfies a rule, but every rule must be satisfied. A start rule
            // of "a|b" lets through "apple" and "bread" and refuses "stone".
            const bool passes = std::any_of(rule.second.begin(), rule.second.end(), [&](const std::string& letter) {
                // An entry of several letters, such as "qu", can match at the start or inside a
                // word, but never at the end. The last branch needs no test of its own, because
                // readGoal() stores no other modes.
                return mode == "start" ? hasPrefix(word, letter) : mode == "include" ? word.find(letter) != std::string::npos
                                                                                     : letter.size() == 1 && hasSuffix(word, letter);
            });
            if (!passes)
                return false;
        }
        // Comparing the match with the flag serves both kinds of rule: "all" needs true to equal
        // true, "no" needs false to equal false. With no rules every word passes.
        return std::all_of(m_stringRules.begin(), m_stringRules.end(), [&](const StringRule& rule) {
            return matches(rule.type, word, rule.part) == rule.every;
        });
    }

    bool fits(const std::string& layout, std::size_t length) const
    {
        // A straight word needs one row or one column for each letter, so with 10 rows an upright
        // word can have at most 10 letters.
        if (layout == "up" || layout == "down")
            return length <= m_rows;
        if (layout == "left" || layout == "right")
            return length <= m_columns;
        return (length + 1) / 2 <= m_columns && length / 2 + 1 <= m_rows;
    }

    // A straight line for a direction, else steps that alternate right and down.
    core::Cell position(const std::string& layout, std::size_t length, std::size_t i) const
    {
        const int at = static_cast<int>(i);
        const int last = static_cast<int>(length) - 1;
        if (layout == "right")
            return { at, 0 };
        // The word reads leftwards, so its first letter gets the highest column: four letters take
        // columns 3, 2, 1, 0. "up" does the same with rows, which are counted from the top.
        if (layout == "left")
            return { last - at, 0 };
        if (layout == "down")
            return { 0, at };
        if (layout == "up")
            return { 0, last - at };
        // Five letters take (0,0), (1,0), (1,1), (2,1), (2,2). Each step changes only one
        // coordinate, so the path needs no diagonal links.
        return { (at + 1) / 2, at / 2 };
    }

    // Callers ask this before adding a candidate, so a word enters the plan twice only through the
    // repeat loop in meetCount().
    bool chosen(const std::string& word) const
    {
        return std::any_of(m_words.begin(), m_words.end(), [&](const Planned& p) { return p.word == word; });
    }

    // Every planned word goes through here, so goals about all words hold whichever step picked
    // the word.
    void add(const std::string& word)
    {
        // The word is copied before push_back, and that order matters: meetCount() passes a
        // reference into m_words itself, which becomes invalid when the vector grows.
        Planned planned { word };
        if (!m_allLayout.empty())
            planned.layout = m_allLayout;
        planned.flush = m_allFlush == 1;
        m_words.push_back(planned);
    }

    // Handles goals that ask for a number of words of some length or with some text. Other types,
    // and goals without a number, are left alone.
    void meetCount(const json& goal)
    {
        const std::string type = text(goal.value("type", json()));
        const json value = goal.value("value", json());
        if (!value.is_number())
            return;
        // Rounds up, so a value of 2.5 asks for 3 words.
        const auto needed = static_cast<std::size_t>(std::ceil(value.get<double>()));
        std::function<bool(const std::string&)> counts;
        if (type == "words") {
            const auto length = static_cast<std::size_t>(goal.value("length", 0));
            counts = [length](const std::string& word) { return word.size() == length; };
        } else if (type == "find" || type == "start" || type == "include" || type == "end") {
            const std::string part = goalString(goal);
            // Captures by value, because part goes out of scope at the end of this branch while
            // counts is used after it.
            counts = [type, part](const std::string& word) { return matches(type, word, part); };
        } else {
            return;
        }

        // Words picked for earlier goals count here too, so one word can serve several goals. If 3
        // are needed and 1 is already planned, only 2 are added.
        std::size_t have = std::count_if(m_words.begin(), m_words.end(), [&](const Planned& p) { return counts(p.word); });
        for (auto word = m_candidates.begin(); word != m_candidates.end() && have < needed; ++word)
            if (counts(*word) && !chosen(*word)) {
                add(*word);
                ++have;
            }
        // Falls back on repeats when the challenge allows them and distinct words ran out. Added
        // copies land at the end of m_words and are visited in turn, so even one matching word
        // fills the goal: 1 of 3 becomes 3 after two copies. With no match at all there is nothing
        // to repeat.
        for (std::size_t i = 0; m_repeat && have > 0 && have < needed && i < m_words.size(); ++i)
            if (counts(m_words[i].word)) {
                add(m_words[i].word);
                ++have;
            }
        if (have < needed)
            m_problems.push_back("not enough words for the " + type + " goal");
    }

    // Removes from needed what the word supplies and returns how many entries went. Each letter
    // strikes at most one entry: "tree" strikes both of e, e but only one of a single e. Only
    // one-letter entries can be struck.
    static std::size_t strike(std::vector<std::string>& needed, const std::string& word)
    {
        std::size_t struck = 0;
        for (const char c : word) {
            const auto found = std::find(needed.begin(), needed.end(), std::string(1, c));
            if (found != needed.end()) {
                needed.erase(found);
                ++struck;
            }
        }
        return struck;
    }

    void coverLetters()
    {
        // A working copy, so m_needed keeps the full list from the goals while this one shrinks.
        std::vector<std::string> needed = m_needed;
        for (const Planned& planned : m_words)
            strike(needed, planned.word);
        // Each round adds a word that strikes at least one entry, or gives up, so the loop always
        // ends.
        while (!needed.empty()) {
            // Most letters struck, and among those the shortest: the word a player hunting letters would take.
            const std::string* best = nullptr;
            std::size_t bestStruck = 0;
            for (const std::string& word : m_candidates) {
                // Each candidate is tried on its own copy, so that words which are not taken
                // strike nothing.
                std::vector<std::string> trial = needed;
                const std::size_t struck = strike(trial, word);
                // With q, u and z needed, "quiz" strikes 3 and beats "quit", which strikes 2.
                // Words equal in both count and length leave the earlier candidate in place.
                const bool better = struck > bestStruck || (struck == bestStruck && best && word.size() < best->size());
                if (struck > 0 && better && !chosen(word)) {
                    best = &word;
                    bestStruck = struck;
                }
            }
            if (!best) {
                m_problems.push_back("no word has the letters still needed");
                return;
            }
            add(*best);
            strike(needed, *best);
        }
    }

    // Straight words for the direction goals and one-colour words for the flush goal.
    void layOut()
    {
        // Goals are served in their listed order, and a word turned for one direction is no longer
        // available to a later one.
        for (const json& goal : m_level.at("goals")) {
            const std::string type = text(goal.value("type", json()));
            const json value = goal.value("value", json());
            if (!value.is_number())
                continue;
            const auto needed = static_cast<std::size_t>(std::ceil(value.get<double>()));
            if (type == "flushes") {
                // Marks the first words of the plan, adding one only when the list runs out. With
                // 3 words planned and 4 flushes needed, i reaches 3, a fourth word is added, and
                // it is then marked like the others.
                for (std::size_t i = 0; i < needed; ++i) {
                    if (i == m_words.size() && !addEveryday("mixed")) {
                        m_problems.push_back("not enough words for the flushes goal");
                        return;
                    }
                    m_words[i].flush = true;
                }
            } else if (type == "up" || type == "down" || type == "left" || type == "right") {
                std::size_t have = 0;
                // Only words still "mixed" are turned, because a word can run in one direction
                // only; taking a word already turned would undo an earlier goal.
                for (Planned& planned : m_words)
                    if (have < needed && planned.layout == "mixed" && fits(type, planned.word.size())) {
                        planned.layout = type;
                        ++have;
                    }
                for (; have < needed; ++have) {
                    if (!addEveryday(type)) {
                        m_problems.push_back("not enough words for the " + type + " goal");
                        return;
                    }
                    // add() has just put the new word at the end with the default layout.
                    // addEveryday() has already tested its length against this direction.
                    m_words.back().layout = type;
                }
            }
        }
    }

    // Adds one unplanned word whose length fits the layout and returns false if there is none. The
    // layout is used only for that test; the caller sets it on the word.
    bool addEveryday(const std::string& layout)
    {
        // Everyday words first, the way fillTo picks them; a longer one only when none fits.
        for (const std::size_t longest : { std::max(m_minLength, EVERYDAY_LENGTH), LONGEST_PLANNED })
            for (const std::string& word : m_candidates)
                if (!chosen(word) && word.size() <= longest && fits(layout, word.size())) {
                    add(word);
                    return true;
                }
        return false;
    }

    // A reference, not a copy: the level object has to live as long as the planner.
    const json& m_level;
    std::string m_firstName;
    std::vector<std::string> m_extraWords;
    const core::SpellChecker& m_spelling;
    std::size_t m_minLength = 1;
    std::size_t m_maxLength = LONGEST_PLANNED;
    bool m_repeat = false;
    int m_colours = 5;
    // Counted in words, not seconds.
    std::size_t m_budget = 0;
    std::size_t m_columns = 15;
    std::size_t m_rows = 10;
    // A string goal about every word ("all") or none ("no").
    struct StringRule {
        std::string type;
        std::string part;
        bool every = true;
    };
    // Each rule applies to every candidate; allowed() is the only reader.
    std::vector<StringRule> m_stringRules;
    // Pairs of a mode ("start", "include" or "end") and the letters of which one must match.
    std::vector<std::pair<std::string, std::vector<std::string>>> m_letterRules;
    // Letters to collect over the whole game. An entry listed twice has to be struck twice.
    std::vector<std::string> m_needed;
    // -1 when no goal speaks of flushes in words, 1 when all words must be flushes, 0 for any
    // other text. add() acts only on 1.
    int m_allFlush = -1;
    // Empty when no goal sets one direction for all words.
    std::string m_allLayout;
    // The order decides the picks: the scrambled dictionary first, then the extra words. The list
    // does not change after construction, so pointers into it stay valid in coverLetters().
    std::vector<std::string> m_candidates;
    // Kept in playing order, which is also the order in which play() checks for words accepted
    // before.
    std::vector<Planned> m_words;
    std::vector<std::string> m_problems;
};

// The configuration file and dictionary are loaded once for the whole suite, while the services
// that hold player records are rebuilt before each test, so one test's saved progress cannot reach
// another.
class ContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const std::string path = std::string(GLIMMET_SOURCE_DIR) + "/assets/config.xml";
        // The result is only stored here; SetUp() asserts it, so a broken file fails each test
        // with the parser's description.
        s_loaded = s_doc.load_file(path.c_str());
        const std::string folder = "/usr/share/hunspell/";
        s_spelling = std::make_unique<HunspellChecker>(folder + "en_US.aff", folder + "en_US.dic");
        // Needs the checker created just above, since each stem is spell-checked while the list is
        // built.
        s_dictionary = dictionaryWords(folder + "en_US.dic", *s_spelling);
    }

    static void TearDownTestSuite()
    {
        s_spelling.reset();
        s_dictionary.clear();
    }

    // A failed assertion here makes GoogleTest skip the test body, so the tests can rely on a
    // loaded configuration and a non-empty dictionary.
    void SetUp() override
    {
        ASSERT_TRUE(s_loaded) << "assets/config.xml: " << s_loaded.description();
        ASSERT_FALSE(s_dictionary.empty()) << "the en_US Hunspell dictionary (package hunspell-en-us) is needed";
        ASSERT_TRUE(Assets::configProcess(s_doc));
        services().cookie = std::make_shared<CookieManager>("glimmet", false, std::make_shared<MemoryCookieStorage>());
        services().levels = std::make_shared<LevelList>();
        services().levels->processLevels();
        services().achievements = std::make_shared<AchievementList>();
        services().achievements->init();
    }

    // The game page's extra words: the configured ones, then the words that find goals ask for.
    static std::vector<std::string> extraWords(const json& level, const std::string& firstName)
    {
        std::vector<std::string> words;
        for (const std::string& word : Helper::split(text(Assets::getConfig("dictionary-custom-words")), ','))
            if (!word.empty())
                words.push_back(Helper::trim(word));
        for (const json& goal : level.at("goals")) {
            if (goal.value("type", json()) != "find")
                continue;
            const std::string part = text(goal.value("string", json()));
            // Only a string that is exactly "{username}" becomes the player's name, with its
            // letter case unchanged; any other text is lower-cased.
            words.push_back(part == "{username}" ? firstName : Helper::toLower(part));
        }
        return words;
    }

    // A story scores list in which every challenge has the best score of its top rating.
    static json topRatedScores()
    {
        // Index 0 holds an empty placeholder, so that the scores of challenge 1 sit at index 1.
        json scores = json::array({ "" });
        for (int n = 1; n <= services().levels->getLevelCount(); ++n) {
            const json level = services().levels->getLevelInfo(n);
            // The highest of the star thresholds and points goals, each rounded up. Thresholds of
            // 100 and 250.5 with a points goal of 200 give 251.
            long long best = 0;
            for (const json& threshold : level.at("stars"))
                best = std::max(best, static_cast<long long>(std::ceil(threshold.get<double>())));
            for (const json& goal : level.at("goals"))
                if (goal.value("type", json()) == "points")
                    best = std::max(best, static_cast<long long>(std::ceil(goal.at("value").get<double>())));
            scores.push_back({ { "score", best }, { "attempts", 1 } });
        }
        return scores;
    }

    static inline pugi::xml_document s_doc;
    static inline pugi::xml_parse_result s_loaded;
    // Owned by the suite. The planners borrow it by reference and the lesson test through a
    // pointer that does not delete it.
    static inline std::unique_ptr<HunspellChecker> s_spelling;
    static inline std::vector<std::string> s_dictionary;
};

TEST_F(ContentTest, EveryChallengeCanBePassedWithRealWordsAtAPlayersPace)
{
    services().cookie->createNewUser(PLAYER_NAME);
    const std::string firstName = services().cookie->getUserName(false, true);
    ASSERT_GE(services().levels->getLevelCount(), 1);

    for (int n = 1; n <= services().levels->getLevelCount(); ++n) {
        const json level = services().levels->getLevelInfo(n);
        SCOPED_TRACE("challenge " + std::to_string(n) + " \"" + services().levels->getLevelName(n, false, false) + "\"");

        // The planner refers to level and the suite's checker, both of which outlive it. The
        // temporary list of extra words may go, as the planner copies it.
        GamePlanner planner(level, firstName, extraWords(level, firstName), s_dictionary, *s_spelling);
        for (const std::string& problem : planner.plan())
            ADD_FAILURE() << problem;
        // Stays 0 for a challenge without a points goal; with several, the highest counts, as
        // reaching it meets the others.
        long long points = 0;
        for (const json& goal : level.at("goals"))
            if (goal.value("type", json()) == "points")
                points = std::max(points, static_cast<long long>(std::ceil(goal.at("value").get<double>())));
        planner.fillTo(points);

        const PlayedGame game = planner.play();
        for (const std::string& problem : game.problems)
            ADD_FAILURE() << problem;
        // fillTo() stops at the budget, so a plan above it means the words needed for the goals
        // alone take too long.
        EXPECT_LE(planner.wordCount(), planner.budget()) << "more words than " << SECONDS_PER_WORD << " s each allow: " << planner.words();
        // Must come before the checks below: goalCheck() is given only the goal, so the game's
        // figures have to be set first.
        services().levels->setGoalStats(game.stats);
        for (const json& goal : level.at("goals"))
            EXPECT_TRUE(services().levels->goalCheck(goal)) << "goal " << goal.dump() << " unmet by " << planner.words()
                                                         << "scoring " << game.score;
    }
}

TEST_F(ContentTest, EveryAwardCanBeCompleted)
{
    const std::vector<std::string> modes = CookieManager::gameModes();
    // The counts that play moves; the records hold others that nothing ever raises.
    const std::vector<std::string> playedCounts = { "games", "words", "words-wrong", "words-most", "letters-most",
        "flushes-most", "letters", "flushes", "wins" };
    const std::vector<std::string> standard = Helper::split(services().config["achievement-list-standard"], ',');
    const std::vector<std::string> keywordCategories = Helper::split(services().config["achievement-list-keywords"], ',');

    // Keyed by category and label together, so the same label can occur in several categories. If
    // a pair is listed twice, the later line wins.
    std::map<std::pair<std::string, std::string>, std::string> keywords;
    std::ifstream file(std::string(GLIMMET_SOURCE_DIR) + "/tools/keywords/keywords.txt");
    ASSERT_TRUE(file) << "tools/keywords/keywords.txt holds the hidden keywords";
    for (std::string line; std::getline(file, line);) {
        std::istringstream fields(line);
        std::string category, label, word;
        // Skips blank lines, lines that begin with #, and lines with fewer than three fields. Text
        // after the third field is ignored.
        if (line.empty() || line.front() == '#' || !(fields >> category >> label >> word))
            continue;
        keywords[{ category, label }] = word;
    }

    // The reference stays valid through the loop, because only the cookie service is replaced
    // there, not the achievements service that owns the list.
    const auto& awards = services().achievements->achievements();
    ASSERT_FALSE(awards.empty());
    for (std::size_t index = 0; index < awards.size(); ++index) {
        const json& award = awards[index];
        const std::string category = text(award.value("cat", json()));
        const std::string gameType = text(award.value("gameType", json()));
        const json value = award.value("value", json());
        SCOPED_TRACE(AchievementList::labelTextId(award));
        EXPECT_NE(Helper::word(AchievementList::labelTextId(award)), "N/A");
        EXPECT_TRUE(gameType == "all" || std::find(modes.begin(), modes.end(), gameType) != modes.end()) << gameType;

        // Fresh records for each award, so that progress saved for one cannot complete the next.
        services().cookie = std::make_shared<CookieManager>("glimmet", false, std::make_shared<MemoryCookieStorage>());
        services().cookie->createNewUser(PLAYER_NAME);
        const auto inList = [&](const std::vector<std::string>& list) { return std::find(list.begin(), list.end(), category) != list.end(); };
        if (inList(standard)) {
            // An assertion ends the whole test, so the awards after a bad value are not examined
            // in that run.
            ASSERT_TRUE(value.is_number() && value.get<double>() > 0) << value.dump();
            EXPECT_TRUE(inList(playedCounts)) << category << " is a count that play never raises";
            EXPECT_TRUE(category != "wins" || gameType == "tournament") << "wins are counted for tournaments only";
            // Saves the lowest whole count that meets the award, for example 3 for a value of 2.5,
            // so the check below also shows that reaching the value is enough.
            services().cookie->saveUserGameData(gameType, category, std::to_string(static_cast<long long>(std::ceil(value.get<double>()))));
        } else if (inList(keywordCategories)) {
            const json label = award.value("labelID", json());
            // The label may be a JSON string or a number. dump() turns the number 3 into the text
            // "3", which is how it reads in the keyword file.
            const auto found = keywords.find({ category, label.is_string() ? label.get<std::string>() : label.dump() });
            ASSERT_NE(found, keywords.end()) << "no word in keywords.txt for this award";
            // This is the only step a keyword award gets before completeCheck() below; no record
            // is saved for it here.
            EXPECT_TRUE(services().achievements->isHashedAchievement(found->second)) << found->second << " does not give the digest";
        } else if (category == "levels") {
            // The value is a number of challenges, so it cannot be met if it is higher than the
            // count the game has.
            ASSERT_TRUE(value.is_number() && value.get<double>() > 0 && value.get<double>() <= services().levels->getLevelCount()) << value.dump();
            services().cookie->saveUserGameData("story", "scores", topRatedScores());
        } else if (category == "rings") {
            services().cookie->saveUserGameData("story", "scores", topRatedScores());
        } else if (category == "score") {
            ASSERT_TRUE(value.is_number() && value.get<double>() > 0) << value.dump();
            // A list with the same empty entry at index 0 as the story scores, and one game at
            // index 1 that just reaches the value.
            services().cookie->saveUserGameData(gameType, "scores", json::array({ "", { { "score", static_cast<long long>(std::ceil(value.get<double>())) } } }));
        }
        // A category that matched none of the branches arrives here with nothing saved for it, and
        // is still expected to be complete.
        EXPECT_TRUE(services().achievements->completeCheck(static_cast<int>(index))) << "never complete: " << award.dump();
    }
}

TEST_F(ContentTest, TheCreditsEarnBothAwardsAndEndEarlyBeforeTheLibraries)
{
    const auto items = PageCredits::items();
    // Asserted rather than expected, because the last line of this test subtracts 1 from the size,
    // which would wrap for an empty list.
    ASSERT_GE(items.size(), 3u);
    const Stylesheet styles;
    std::vector<std::size_t> gifts, earlyEnds;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        SCOPED_TRACE("credits item " + std::to_string(i));
        EXPECT_TRUE(styles.hasStyle("credits", item.style)) << item.style;
        // The colour is optional; when set it must be from 0 to 4.
        EXPECT_TRUE(!item.colour || (*item.colour >= 0 && *item.colour < 5)) << *item.colour;
        EXPECT_LE(item.variants.size(), 3u);
        if (item.gift)
            gifts.push_back(i);
        // The entry that ends the credits early is exempt from the blank-text check; all other
        // entries must show something in each variant.
        if (item.isEarlyEnd())
            earlyEnds.push_back(i);
        else
            for (const auto& variant : item.variants)
                EXPECT_FALSE(Helper::trim(variant).empty()) << "an empty variant shows a blank line";
    }
    // One gift line, reached at levels 0 and 1 and skipped at level 2 after the early end.
    ASSERT_EQ(gifts.size(), 1u);
    // Both counts are asserted because the comparisons below read element 0 of each list.
    ASSERT_EQ(earlyEnds.size(), 1u);
    // Together these three lines fix the order: at least one item, then the early end, then the
    // gift, then at least one more item.
    EXPECT_GT(earlyEnds[0], 0u);
    EXPECT_LT(earlyEnds[0], gifts[0]);
    EXPECT_LT(gifts[0], items.size() - 1);
}

TEST_F(ContentTest, EveryFooterLinkIsAWebAddressOrOneOfTheGamesOwnPages)
{
    const PageTable pages = PageTable::standard();
    for (const auto& item : services().sections.footer.children("item")) {
        // pugixml gives an empty string for a missing attribute, so an item without a link skips
        // the page test.
        const std::string link = item.attribute("link").as_string();
        SCOPED_TRACE(item.attribute("id").as_string());
        // A page id the game does not know would quietly lead to the home page instead.
        if (!link.empty() && link.find("http://") == std::string::npos) {
            EXPECT_TRUE(pages.find(link)) << link << " is not a page of the game";
        }
    }
}

// The lesson teaches real words: each word a "submit" or "spell" line names is an English word that
// the solver finds on the lesson's grid, as the words before left it, along exactly the cells the
// line names (so the pointer and the player trace the one chain of it); a word the next line calls
// a flush is one. The lesson accepts its words in any language; this holds them to the English list.
TEST_F(ContentTest, TheLessonsWordsAreEnglishWordsTheSolverFindsAlongTheirCells)
{
    const auto grid = PageTutorial::lessonGrid();
    // Must stop the test here, since the grid is dereferenced below.
    ASSERT_TRUE(grid) << "the tutorial's lines are not a whole grid";
    std::ifstream file(std::string(GLIMMET_ASSETS_PATH) + "/dictionaries/" + HunspellChecker::files("en_US").wordList,
                       std::ios::binary);
    auto parsed = core::WordList::parse(std::string(std::istreambuf_iterator<char>(file), {}));
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    core::GameSession::Setup setup;
    setup.levelConfig = services().levels->getSpecialLevelInfo("defaults");
    setup.fixedGrid = *grid;
    setup.rowsShown = PageTutorial::DISPLAY_ROWS;
    core::GameSession session(std::move(setup));
    // The empty deleter lets the session share the suite's checker without owning it; a normal
    // shared pointer would delete an object that s_spelling also deletes.
    session.setSpelling(std::shared_ptr<const core::SpellChecker>(s_spelling.get(), [](const core::SpellChecker*) {}));

    const auto steps = PageTutorial::steps();
    std::vector<std::string> taught;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].id != "submit" && steps[i].id != "spell")
            continue;
        SCOPED_TRACE(steps[i].text);
        // Shown cells, 1-based from the top-left, to record positions; the submitting tap repeats a cell.
        std::vector<core::Cell> chain;
        std::string word;
        for (const core::Cell& shown : steps[i].sequence) {
            const auto& column = session.columns().at(static_cast<std::size_t>(shown.column - 1));
            // The lesson counts rows from the top of the shown part, while a column may hold more
            // records above it. With 20 records and 10 shown rows, shown row 1 becomes 20 - 10 + 1
            // - 1 = 10 and shown row 10 becomes 19, the last record.
            const core::Cell cell{shown.column - 1, static_cast<int>(column.size()) - PageTutorial::DISPLAY_ROWS + shown.row - 1};
            if (std::find(chain.begin(), chain.end(), cell) != chain.end())
                continue;
            chain.push_back(cell);
            word += Helper::toLower(std::string(core::LetterTable::name(column.at(static_cast<std::size_t>(cell.row)).letter)));
        }
        ASSERT_TRUE(parsed.list.contains(word)) << word << " is not in the English word list";
        // The solver gets a list of this one word, so whatever it finds is the word itself. It has
        // to run before the submit below, which changes the grid.
        const auto found = core::BoardSolver::solve(session, core::WordList::build({word}));
        ASSERT_EQ(found.size(), 1u) << word << " is not on the grid";
        EXPECT_EQ(found[0].cells, chain) << word << " lies along other cells than the line names";
        if (i + 1 < steps.size() && steps[i + 1].text.find("flush") != std::string::npos) {
            EXPECT_TRUE(found[0].score.flush) << word << " is called a flush";
        }
        // Submitting moves the grid on to the state in which the next line's cells are read, so a
        // refused word must end the test. The times passed are 1000, 2000, 3000 and so on, rising
        // with each word.
        ASSERT_TRUE(session.submit(chain, 1000 * static_cast<long long>(taught.size() + 1)).accepted()) << word;
        taught.push_back(word);
    }
    EXPECT_GE(taught.size(), 2u) << "the lesson shows a word and has the player spell one";
}

} // namespace
} // namespace glimmet
