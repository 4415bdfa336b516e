// A word list as a DAWG (shared prefixes and suffixes), the form the baker writes and the solver walks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glimmet::core {

class WordList {
public:
    // A node is the index of its first edge; its edges follow in letter order up to the one marked last.
    using Node = std::uint32_t;
    static constexpr Node NONE = 0xffffffffu;

    struct Parsed;

    WordList() = default;

    // Words of the letters a-z only (the letters a tile can show); others are left out.
    static WordList build(std::vector<std::string> words);
    // The baked file: "GWL1", the edge count, then the edges; a short, long or inconsistent file gives
    // an error and no list.
    static Parsed parse(std::string_view bytes);
    std::string write() const;

    bool contains(std::string_view word) const;
    bool empty() const { return m_edges.empty(); }
    // Every word, in alphabetical order.
    std::vector<std::string> words() const;
    // Memory the edges take.
    std::size_t bytes() const { return m_edges.size() * sizeof(std::uint32_t); }

    Node root() const { return m_edges.empty() ? NONE : 0; }
    // Follows the edge of letter 0-25 out of node: its target (NONE when nothing follows), and
    // whether the letters so far spell a word. False when node has no such edge.
    bool step(Node node, int letter, Node& next, bool& word) const;

private:
    // letter in bits 0-4, word end in bit 5, last edge of its node in bit 6, target node above.
    static constexpr std::uint32_t LETTER_MASK = 0x1f;
    static constexpr std::uint32_t WORD_END = 1u << 5;
    static constexpr std::uint32_t NODE_END = 1u << 6;
    static constexpr int TARGET_SHIFT = 7;
    static constexpr std::uint32_t NO_TARGET = 0;

    void collect(Node node, std::string& prefix, std::vector<std::string>& out) const;

    std::vector<std::uint32_t> m_edges;
};

struct WordList::Parsed {
    WordList list;
    std::string error;
    bool ok() const { return error.empty(); }
};

} // namespace glimmet::core
