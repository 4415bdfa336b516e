// Reading and writing the grid data string "letters*colours*multipliers" per column.
#include "core/GridData.hpp"

#include "core/LetterTable.hpp"

#include <charconv>

namespace glimmet::core {

namespace {

// A tile holds a letter a-z, a single-digit colour and one of the three multipliers; the writer
// keeps to the same limits so that everything it writes reads back.
bool validTile(const TileRecord& tile)
{
    return tile.letter >= 0 && tile.letter < LetterTable::LETTERS && tile.colour >= 0 && tile.colour <= 9
        && tile.multiplier >= 1 && tile.multiplier <= 3;
}

// Cuts off the text up to the separator and moves rest behind it: "3:7" gives "3" with found true,
// then "7" with found false. Looping while found therefore visits the last field too, and a
// trailing separator yields one more, empty field.
std::string_view nextField(std::string_view& rest, char separator, bool& found)
{
    const auto at = rest.find(separator);
    found = at != std::string_view::npos;
    const std::string_view field = rest.substr(0, at);
    rest = found ? rest.substr(at + 1) : std::string_view {};
    return field;
}

std::string columnError(std::size_t column, const std::string& what)
{
    // The index counts from 0, the message from 1.
    return "grid data column " + std::to_string(column + 1) + ": " + what;
}

// Fills `column` from one "letters*colours*multipliers" field; returns an error text or "".
std::string parseColumn(std::string_view text, std::size_t index, std::vector<TileRecord>& column)
{
    // "0:19*25*13" becomes two tiles: letter 0 with colour 2 and multiplier 1, and letter 19 with
    // colour 5 and multiplier 3. Letters need ':' between them as they may have two digits; the
    // other two fields hold one digit for each tile.
    bool more = false;
    std::string_view rest = text;
    const std::string_view letters = nextField(rest, '*', more);
    if (!more)
        return columnError(index, "expected letters*colours*multipliers, found \"" + std::string(text) + "\"");
    const std::string_view colours = nextField(rest, '*', more);
    if (!more)
        return columnError(index, "expected letters*colours*multipliers, found \"" + std::string(text) + "\"");
    const std::string_view multipliers = rest;
    if (multipliers.find('*') != std::string_view::npos)
        return columnError(index, "more than three '*' fields");
    if (letters.empty())
        return columnError(index, "holds no tiles");

    std::string_view letterRest = letters;
    do {
        const std::string_view entry = nextField(letterRest, ':', more);
        int letter = -1;
        const auto [ptr, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), letter);
        // Comparing ptr with the end refuses entries with trailing characters, such as "3x", which
        // from_chars alone would read as 3.
        if (entry.empty() || ec != std::errc() || ptr != entry.data() + entry.size() || letter < 0
            || letter >= LetterTable::LETTERS)
            return columnError(index, "\"" + std::string(entry) + "\" is not a letter number 0-25");
        // Colour 0 and multiplier 1 only hold the place until the loop below fills in the real
        // digits.
        column.push_back(TileRecord {letter, 0, 1});
    } while (more);

    // Has to precede the loop, which indexes both digit fields by the tile's place in the column.
    if (colours.size() != column.size() || multipliers.size() != column.size())
        return columnError(index, std::to_string(column.size()) + " letters need as many colour and multiplier digits, found "
                + std::to_string(colours.size()) + " and " + std::to_string(multipliers.size()));
    for (std::size_t i = 0; i < column.size(); ++i) {
        if (colours[i] < '0' || colours[i] > '9')
            return columnError(index, "colour '" + std::string(1, colours[i]) + "' is not a digit");
        if (multipliers[i] < '1' || multipliers[i] > '3')
            return columnError(index, "multiplier '" + std::string(1, multipliers[i]) + "' is not 1, 2 or 3");
        column[i].colour = colours[i] - '0';
        column[i].multiplier = multipliers[i] - '0';
    }
    return {};
}

} // namespace

// Gives either every column or an error and no columns. The first bad column ends the reading, so
// the error describes that one.
GridData::Parsed GridData::parse(std::string_view text)
{
    Parsed parsed;
    if (text.empty()) {
        parsed.error = "grid data is empty";
        return parsed;
    }
    bool more = false;
    std::string_view rest = text;
    do {
        const std::string_view field = nextField(rest, ',', more);
        std::vector<TileRecord> column;
        std::string error = parseColumn(field, parsed.columns.size(), column);
        // The first column sets the length for the rest. The current column is not yet in the
        // list, so the list's size is its index for the message.
        if (error.empty() && !parsed.columns.empty() && column.size() != parsed.columns.front().size())
            error = columnError(parsed.columns.size(), "holds " + std::to_string(column.size()) + " tiles, the first column "
                    + std::to_string(parsed.columns.front().size()));
        if (!error.empty()) {
            parsed.columns.clear();
            parsed.error = std::move(error);
            return parsed;
        }
        parsed.columns.push_back(std::move(column));
    } while (more);
    return parsed;
}

// Returns "" for a grid that parse would refuse: no columns, an empty first column, uneven lengths
// or a tile out of range. A fixed grid whose columns have shrunk unevenly in play therefore cannot
// be written.
std::string GridData::write(const GridColumns& columns)
{
    if (columns.empty() || columns.front().empty())
        return {};
    std::string text;
    for (const auto& column : columns) {
        if (column.size() != columns.front().size())
            return {};
        // Only the first column finds the text still empty, so commas come between columns and not
        // in front.
        if (!text.empty())
            text += ',';
        std::string colours;
        std::string multipliers;
        for (std::size_t i = 0; i < column.size(); ++i) {
            if (!validTile(column[i]))
                return {};
            if (i > 0)
                text += ':';
            text += std::to_string(column[i].letter);
            // validTile has limited the colour to 0-9 and the multiplier to 1-3, so each is
            // exactly one digit character.
            colours += static_cast<char>('0' + column[i].colour);
            multipliers += static_cast<char>('0' + column[i].multiplier);
        }
        text += '*' + colours + '*' + multipliers;
    }
    return text;
}

} // namespace glimmet::core
