// The goal types of story levels, checked against the statistics of a game.
#include "core/GoalCheck.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace glimmet::core {

namespace {

using json = nlohmann::json;

struct PlayedWord {
    std::string word;
    // An entry that is not an integer is held as -1, so the list keeps its length and the word
    // cannot pass as a flush.
    std::vector<int> colours;
    std::vector<std::pair<double, double>> positions;
    // False once any coordinate could not be read; positions then lacks that point, so direction
    // gives up on the word.
    bool positionsValid = true;
};

// Returns null both for a missing key and for a record that is no object, which lets calls nest,
// as in numeric(field(p, "x")). The pointer leads into record and is good only while that lives
// unchanged.
const json* field(const json& record, const char* key)
{
    if (!record.is_object())
        return nullptr;
    const auto it = record.find(key);
    return it == record.end() ? nullptr : &*it;
}

std::string text(const json& record, const char* key)
{
    const json* value = field(record, key);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

// Content values are numbers when their text is numeric; a text that reads as one is taken too.
std::optional<double> numeric(const json* value)
{
    if (!value)
        return std::nullopt;
    if (value->is_number()) {
        const double number = value->get<double>();
        return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
    }
    if (value->is_string()) {
        const std::string_view s = value->get_ref<const std::string&>();
        double number = 0;
        const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), number);
        // The whole text must be used up: "12" is a number, "12a" stops early and is not. The
        // finite test is needed because from_chars also reads "inf" and "nan".
        if (!s.empty() && ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(number))
            return number;
    }
    return std::nullopt;
}

// An entry without a text "word" is dropped, while one with unusable colours or positions is kept,
// as goals about the letters can still use it. A missing list comes back empty, which check treats
// as not met.
std::vector<PlayedWord> playedWords(const json& stats)
{
    std::vector<PlayedWord> words;
    const json* list = field(stats, "wordlist");
    if (!list || !list->is_array())
        return words;
    for (const auto& entry : *list) {
        const json* word = field(entry, "word");
        if (!word || !word->is_string())
            continue;
        PlayedWord played;
        played.word = word->get<std::string>();
        if (const json* colours = field(entry, "colours"); colours && colours->is_array())
            for (const auto& c : *colours)
                played.colours.push_back(c.is_number_integer() ? c.get<int>() : -1);
        if (const json* positions = field(entry, "positions"); positions && positions->is_array()) {
            for (const auto& p : *positions) {
                const auto x = numeric(field(p, "x"));
                const auto y = numeric(field(p, "y"));
                if (!x || !y)
                    played.positionsValid = false;
                else
                    played.positions.emplace_back(*x, *y);
            }
        }
        words.push_back(std::move(played));
    }
    return words;
}

// c against "all" (every word), "no" (none) or a least count.
bool thresholdMet(std::size_t count, std::size_t wordCount, const json* threshold)
{
    // Texts other than "all" and "no" fall through to the number test, so "2" works like 2 and is
    // met by 3 matches. A missing or unreadable threshold is never met.
    if (threshold && threshold->is_string()) {
        const auto& v = threshold->get_ref<const std::string&>();
        if (v == "all")
            return count == wordCount;
        if (v == "no")
            return count == 0;
    }
    const auto v = numeric(threshold);
    return v && static_cast<double>(count) >= *v;
}

std::string replaceUsername(std::string s, const std::string& firstName)
{
    static constexpr std::string_view TOKEN = "{username}";
    std::string name = firstName;
    // Only A to Z are lowered; other bytes, such as those of accented letters in UTF-8, stay as
    // they are.
    for (auto& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    // The search resumes behind the inserted name. Starting over from the front would never end
    // for a name that itself contains the token.
    for (auto at = s.find(TOKEN); at != std::string::npos; at = s.find(TOKEN, at + name.size()))
        s.replace(at, TOKEN.size(), name);
    return s;
}

// Gives at least one part: "a|b" yields "a" and "b", "a|" yields "a" and an empty part, and an
// empty text yields one empty part.
std::vector<std::string> splitLetters(const std::string& letters)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto at = letters.find('|', start);
        parts.push_back(letters.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

bool isFlush(const PlayedWord& w)
{
    // The empty test comes first because front needs an element. A one-letter word with a readable
    // colour counts as a flush.
    return !w.colours.empty() && w.colours.front() >= 0
        && std::all_of(w.colours.begin(), w.colours.end(), [&](int c) { return c == w.colours.front(); });
}

// "up", "down", "left", "right", or "" for a mixed, one-letter or unreadable path.
std::string direction(const PlayedWord& w)
{
    // Needs two points for a step, which also covers a word whose positions were absent.
    if (!w.positionsValid || w.positions.size() < 2)
        return {};
    std::string common;
    for (std::size_t i = 1; i < w.positions.size(); ++i) {
        const auto [x0, y0] = w.positions[i - 1];
        const auto [x1, y1] = w.positions[i];
        std::string step;
        // y grows downwards, as rows do: (2,3), (2,4), (2,5) is "down". A step that changes both x
        // and y is diagonal and spoils the whole word.
        if (x0 == x1)
            step = y1 > y0 ? "down" : "up";
        else if (y0 == y1)
            step = x1 > x0 ? "right" : "left";
        else
            return {};
        if (i == 1)
            common = step;
        else if (step != common)
            return {};
    }
    return common;
}

// Each letter of the words, in order, strikes one matching letter still needed.
bool lettersCovered(std::vector<std::string> needed, const std::vector<PlayedWord>& words)
{
    // Each strike removes a single entry, so needing "a" twice takes two a's, which may come from
    // different words. An entry that is not exactly one character is never struck and keeps the
    // set uncovered. The list is taken by value because it is used up.
    for (const auto& w : words) {
        for (const char c : w.word) {
            const auto it = std::find(needed.begin(), needed.end(), std::string(1, c));
            if (it != needed.end())
                needed.erase(it);
        }
    }
    return needed.empty();
}

bool singleLetter(const std::string& s)
{
    return s.size() == 1 && s[0] >= 'a' && s[0] <= 'z';
}

bool letterset(const json& goal, const std::vector<PlayedWord>& words)
{
    // A value that is present but not text becomes "?", which matches none of the kinds below and
    // so ends in false.
    const json* value = field(goal, "value");
    // A goal that leaves out the value is the plain "every letter" set.
    const std::string kind = value && value->is_string() ? value->get<std::string>() : value ? "?" : "";
    if (kind == "range") {
        const std::string low = text(goal, "low");
        const std::string high = text(goal, "high");
        // A range that names no letters is a broken goal: like an unknown type, it is never met.
        // A low letter above the high one is a real range with no letters in it, so nothing is needed.
        if (!singleLetter(low) || !singleLetter(high))
            return false;
        std::vector<std::string> needed;
        // "a" to "e" asks for five letters. Both bounds were checked to lie within a to z, so c
        // can step past the high one without overflowing.
        for (char c = low[0]; c <= high[0]; ++c)
            needed.emplace_back(1, c);
        return lettersCovered(std::move(needed), words);
    }
    const std::vector<std::string> entries = splitLetters(text(goal, "letters"));
    if (kind.empty())
        return lettersCovered(entries, words);
    // Every word needs at least one fitting entry, not the same one: with "start" and the letters
    // "a|b", "apple" and "bat" pass, but adding "cat" fails the goal. The word list is not empty
    // here, as check has returned before that.
    auto everyWord = [&](auto passes) {
        return std::all_of(words.begin(), words.end(), [&](const PlayedWord& w) {
            return std::any_of(entries.begin(), entries.end(), [&](const std::string& e) { return passes(w.word, e); });
        });
    };
    if (kind == "start")
        return everyWord([](const std::string& w, const std::string& e) { return w.starts_with(e); });
    if (kind == "include")
        return everyWord([](const std::string& w, const std::string& e) { return w.find(e) != std::string::npos; });
    if (kind == "end")
        return everyWord([](const std::string& w, const std::string& e) {
            // Only one-character entries can match at the end, while "start" and "include" compare
            // entries of any length.
            return e.size() == 1 && !w.empty() && w.back() == e[0];
        });
    return false;
}

} // namespace

// "points" and "words" are answered from the counted statistics before the word list is read, so
// they do not depend on it. The other types are judged from the list, and an unknown type is never
// met.
bool GoalCheck::check(const json& goal, const json& stats, const std::string& firstName)
{
    const std::string type = text(goal, "type");
    const json* value = field(goal, "value");

    if (type == "points") {
        const auto target = numeric(value);
        const auto score = numeric(field(stats, "score"));
        // A missing score counts as 0, whereas a missing or unreadable target fails the goal.
        return target && score.value_or(0) >= *target;
    }
    if (type == "words") {
        const auto target = numeric(value);
        const auto length = numeric(field(goal, "length"));
        // Only a whole length can name a statistics key, 5.0 becoming "word-ln-5". The bound keeps
        // the conversion to long long in range, which would otherwise be undefined for huge
        // values.
        if (!target || !length || *length != std::floor(*length) || std::fabs(*length) > 1e9)
            return false;
        const std::string key = "word-ln-" + std::to_string(static_cast<long long>(*length));
        // No entry means 0, since gameStatistics leaves out lengths that have no word.
        return numeric(field(stats, key.c_str())).value_or(0) >= *target;
    }

    const std::vector<PlayedWord> words = playedWords(stats);
    // Without an accepted word no other goal counts as met, not even "no flushes".
    if (words.empty())
        return false;

    auto countWords = [&](auto matches) {
        return static_cast<std::size_t>(std::count_if(words.begin(), words.end(), matches));
    };
    if (type == "find" || type == "start" || type == "include" || type == "end") {
        // The name is lowered but the rest of the goal's text is compared as written, so case
        // matters there.
        const std::string s = replaceUsername(text(goal, "string"), firstName);
        const std::size_t count = countWords([&](const PlayedWord& w) {
            if (type == "find")
                return w.word == s;
            if (type == "start")
                return w.word.starts_with(s);
            if (type == "include")
                return w.word.find(s) != std::string::npos;
            return w.word.ends_with(s);
        });
        return thresholdMet(count, words.size(), value);
    }
    if (type == "flushes")
        return thresholdMet(countWords(isFlush), words.size(), value);
    // The type names are the very texts direction returns; its "" for a mixed path equals none of
    // them.
    if (type == "up" || type == "down" || type == "left" || type == "right")
        return thresholdMet(countWords([&](const PlayedWord& w) { return direction(w) == type; }), words.size(), value);
    if (type == "letterset")
        return letterset(goal, words);
    return false;
}

} // namespace glimmet::core
