// Reading and writing the word data string "time:word:accepted:x:y...", one item per word.
#include "core/WordData.hpp"

#include <algorithm>
#include <charconv>

namespace glimmet::core {

namespace {

// Turns a game's words into one comma-separated string and back. write drops entries that fail
// writable, while parse cuts the text at commas, hands each piece to parseItem and gives up at the
// first error. Both directions share plainWord, which keeps the separators ':' and ',' out of
// words, so no escaping is needed.
bool plainWord(std::string_view word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Anything else would not read back: a separator inside the word, a sign where none is read,
// a letter without a position.
bool writable(const WordEntry& entry)
{
    return entry.time >= 0 && plainWord(entry.word) && entry.positions.size() == entry.word.size()
        && std::all_of(entry.positions.begin(), entry.positions.end(),
            [](const Cell& cell) { return cell.column >= 0 && cell.row >= 0; });
}

// Succeeds only when the whole text is one number: "12x" stops before the end, and a value too
// large for T sets an error code.
template<typename T>
bool readWhole(std::string_view text, T& value)
{
    // from_chars would accept a leading minus for a signed type, so the first character must be a
    // digit.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return false;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size();
}

std::string itemError(std::size_t item, const std::string& what)
{
    return "word data item " + std::to_string(item + 1) + ": " + what;
}

// Fills entry field by field and returns an empty string on success. After an error entry may be
// half filled, so the caller must drop it.
std::string parseItem(std::string_view text, std::size_t index, WordEntry& entry)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(':', start);
        fields.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            break;
        start = at + 1;
    }
    if (fields.size() < 3)
        return itemError(index, "expected time:word:accepted then the positions, found \"" + std::string(text) + "\"");
    if (!readWhole(fields[0], entry.time))
        return itemError(index, "time \"" + std::string(fields[0]) + "\" is not a whole number of milliseconds");
    if (!plainWord(fields[1]))
        return itemError(index, "word \"" + std::string(fields[1]) + "\" is not lower-case letters a-z");
    entry.word = std::string(fields[1]);
    if (fields[2] != "0" && fields[2] != "1")
        return itemError(index, "accepted flag \"" + std::string(fields[2]) + "\" is not 0 or 1");
    entry.accepted = fields[2] == "1";
    // At least three fields are certain here, so the subtraction cannot wrap.
    // "1500:cat:1:0:2:1:2:2:2" has nine fields, and 9 - 3 = 6 is two for each of three letters.
    // The even count also lets the loop below read fields[i + 1].
    if (fields.size() - 3 != 2 * entry.word.size())
        return itemError(index, "the " + std::to_string(entry.word.size()) + " letters of \"" + entry.word
                + "\" need as many x:y positions");
    for (std::size_t i = 3; i < fields.size(); i += 2) {
        Cell cell;
        if (!readWhole(fields[i], cell.column) || !readWhole(fields[i + 1], cell.row))
            return itemError(index, "position \"" + std::string(fields[i]) + ":" + std::string(fields[i + 1])
                    + "\" is not two whole numbers");
        entry.positions.push_back(cell);
    }
    return {};
}

} // namespace

std::string WordData::write(const std::vector<WordEntry>& words)
{
    std::string text;
    for (const auto& entry : words) {
        if (!writable(entry))
            continue;
        // Tests the text and not the entry's index, so a skipped first entry leaves no leading
        // comma.
        if (!text.empty())
            text += ',';
        text += std::to_string(entry.time) + ':' + entry.word + ':' + (entry.accepted ? '1' : '0');
        for (const auto& cell : entry.positions)
            text += ':' + std::to_string(cell.column) + ':' + std::to_string(cell.row);
    }
    return text;
}

WordData::Parsed WordData::parse(std::string_view text)
{
    Parsed parsed;
    // A game without submissions writes "".
    if (text.empty())
        return parsed;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(',', start);
        const std::string_view item
            = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        WordEntry entry;
        // Earlier items were all stored, so the size of words is this item's zero-based index;
        // itemError adds one for the message.
        std::string error = parseItem(item, parsed.words.size(), entry);
        if (!error.empty()) {
            parsed.words.clear();
            parsed.error = std::move(error);
            return parsed;
        }
        parsed.words.push_back(std::move(entry));
        if (at == std::string_view::npos)
            break;
        // After a trailing comma this start equals the text's length, and the empty last item is
        // then refused for having too few fields.
        start = at + 1;
    }
    return parsed;
}

} // namespace glimmet::core
