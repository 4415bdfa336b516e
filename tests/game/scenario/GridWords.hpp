// The letter grid as a scenario sees it on screen, and the words a player could trace on it.
#pragma once

#include "game/scenario/Journey.hpp"
#include "spelling/HunspellChecker.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace glimmet::testing {

struct GridCell {
    int column = 0;
    int row = 0;
    char letter = '?';
    Spot centre;
};

// The full-size tiles of the dump with the letter glyph drawn over each. A tile draws its glyph
// into its page's layers, so the glyph is found by place, not as a child of the tile. A banner's
// tiles and letters are left out: its big tile could pass for a grid tile.
inline std::vector<GridCell> readGrid(const json& dump)
{
    std::vector<json> tiles;
    std::vector<json> images;
    collect(dump.value("tree", json::object()), "Tile", tiles, "notifications");
    collect(dump.value("tree", json::object()), "QuickImage", images, "notifications");
    double size = 0;
    for (const auto& t : tiles)
        size = std::max(size, t.value("width", 0.0));
    std::vector<GridCell> cells;
    if (size <= 0)
        return cells;
    double left = 1e9;
    double top = 1e9;
    for (const auto& t : tiles)
        if (t.value("width", 0.0) == size && t.value("visible", true)) {
            left = std::min(left, t["x"].get<double>());
            top = std::min(top, t["y"].get<double>());
        }
    const std::string prefix = "library-letters/";
    for (const auto& t : tiles) {
        if (t.value("width", 0.0) != size || !t.value("visible", true))
            continue;
        const double x = t["x"].get<double>();
        const double y = t["y"].get<double>();
        GridCell cell{static_cast<int>(std::lround((x - left) / size)), static_cast<int>(std::lround((y - top) / size)), '?',
                      {x + size / 2, y + size / 2}};
        for (const auto& image : images) {
            const std::string texture = image.value("texture", "");
            if (texture.rfind(prefix, 0) != 0 || image.value("alpha", 0.0) < 0.5)
                continue;
            const double cx = image["x"].get<double>() + image["width"].get<double>() / 2;
            const double cy = image["y"].get<double>() + image["height"].get<double>() / 2;
            const int frame = std::stoi(texture.substr(prefix.size()));
            if (frame < 26 && cx > x && cx < x + size && cy > y && cy < y + size)
                cell.letter = static_cast<char>('a' + frame);
        }
        cells.push_back(cell);
    }
    return cells;
}

// Chains of neighbouring cells (diagonals too) that spell a word the dictionary knows.
class WordFinder {
public:
    explicit WordFinder(const std::string& dictionaryFolder, const std::string& language = "en_US")
        : m_speller(std::make_unique<spelling::HunspellChecker>(dictionaryFolder + language + "_aff.aff",
                                                                 dictionaryFolder + language + "_dic.dic"))
    {
    }

    bool knows(const std::string& word) const { return m_speller->check(word); }

    // The chain of the most letters, from minLength to maxLength, avoiding the rows given and the
    // words that `unknownTo` knows.
    std::vector<GridCell> best(const std::vector<GridCell>& cells, int minLength, int maxLength,
                               const std::set<int>& avoidRows, const std::set<std::string>& used = {},
                               const WordFinder* unknownTo = nullptr)
    {
        std::map<std::pair<int, int>, const GridCell*> at;
        for (const auto& c : cells)
            if (c.letter != '?' && !avoidRows.count(c.row))
                at[{c.column, c.row}] = &c;
        std::vector<GridCell> found;
        std::vector<const GridCell*> chain;
        std::function<void()> grow = [&] {
            const int n = static_cast<int>(chain.size());
            if (n >= minLength && n > static_cast<int>(found.size())) {
                std::string word;
                for (const auto* c : chain)
                    word += c->letter;
                if (!used.count(word) && m_speller->check(word) && !(unknownTo && unknownTo->knows(word))) {
                    found.clear();
                    for (const auto* c : chain)
                        found.push_back(*c);
                }
            }
            if (n == maxLength)
                return;
            for (int dc = -1; dc <= 1; ++dc)
                for (int dr = -1; dr <= 1; ++dr) {
                    const auto next = at.find({chain.back()->column + dc, chain.back()->row + dr});
                    if (next == at.end() || std::find(chain.begin(), chain.end(), next->second) != chain.end())
                        continue;
                    chain.push_back(next->second);
                    grow();
                    chain.pop_back();
                }
        };
        for (const auto& [place, cell] : at) {
            chain = {cell};
            grow();
        }
        return found;
    }

    // Three neighbours in a row, away from the top and bottom rows, that spell no word; empty when
    // every such row spells one.
    std::vector<GridCell> nonWord(const std::vector<GridCell>& cells) const
    {
        std::map<std::pair<int, int>, GridCell> at;
        int lastRow = 0;
        for (const auto& c : cells) {
            at[{c.column, c.row}] = c;
            lastRow = std::max(lastRow, c.row);
        }
        for (const auto& [place, first] : at) {
            const auto second = at.find({place.first + 1, place.second});
            const auto third = at.find({place.first + 2, place.second});
            if (place.second == 0 || place.second == lastRow || second == at.end() || third == at.end())
                continue;
            std::vector<GridCell> chain = {first, second->second, third->second};
            if (std::none_of(chain.begin(), chain.end(), [](const GridCell& c) { return c.letter == '?'; }) && !knows(spelling(chain)))
                return chain;
        }
        return {};
    }

    static std::string spelling(const std::vector<GridCell>& chain)
    {
        std::string word;
        for (const auto& c : chain)
            word += c.letter;
        return word;
    }

private:
    std::unique_ptr<spelling::HunspellChecker> m_speller;
};

} // namespace glimmet::testing
