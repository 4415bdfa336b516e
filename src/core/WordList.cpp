// Building, writing, reading and walking the word list's DAWG.
#include "core/WordList.hpp"

#include "core/LetterTable.hpp"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace glimmet::core {

namespace {

// Stores a set of words as one array of 32-bit edges in which words share beginnings and endings.
// build sorts the words, grows a trie, merges equal branches and lays the nodes out parents first;
// write puts that array behind an eight-byte header, and parse checks the edges before it hands
// the array over. step, contains and words walk from index 0. They end because a node's edges are
// contiguous up to a marked last one and a target lies after the edge that names it.
constexpr std::string_view MAGIC = "GWL1";
constexpr std::size_t HEADER_SIZE = 8;
// Targets take the 25 bits above the flags.
constexpr std::uint32_t MAX_EDGES = 1u << 25;

bool lettersOnly(const std::string& word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Writes the low byte first whatever the machine's own byte order, so a baked file reads the same
// everywhere; get32 is its mirror.
void put32(std::string& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xff);
}

std::uint32_t get32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    // The cast to unsigned char stops a byte of 0x80 or more from being sign-extended over the
    // bytes already gathered.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// The trie under construction: nodes that end a word, and their edges in letter order.
struct BuildNode {
    bool word = false;
    std::vector<std::pair<int, std::uint32_t>> edges;
};

// Equal keys mean equal sets of endings, provided the children were merged first, so that equal
// branches already carry the same target numbers. The fixed five bytes per edge keep different
// edge lists from giving the same key.
std::string signature(const BuildNode& node)
{
    std::string key(1, node.word ? '1' : '0');
    for (const auto& [letter, target] : node.edges) {
        key += static_cast<char>(letter);
        put32(key, target);
    }
    return key;
}

} // namespace

WordList WordList::build(std::vector<std::string> words)
{
    words.erase(std::remove_if(words.begin(), words.end(), [](const std::string& w) { return !lettersOnly(w); }), words.end());
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());

    // Incremental minimisation over sorted words: once a word leaves a branch, that branch can no
    // longer change, so each of its nodes is merged with an equal one met before.
    std::vector<BuildNode> nodes(1);
    std::unordered_map<std::string, std::uint32_t> registry;
    std::vector<std::uint32_t> path {0};
    // Closes the nodes of path deeper than keep letters, deepest first, because a node's signature
    // needs the final targets of its children.
    const auto minimise = [&](std::size_t keep) {
        while (path.size() > keep + 1) {
            const std::uint32_t child = path.back();
            path.pop_back();
            const auto [known, added] = registry.emplace(signature(nodes[child]), child);
            if (!added) {
                // The child was the latest one added to its parent, so the edge to redirect is the
                // parent's last. The child's slot is emptied but stays, since node numbers are
                // indexes into the vector.
                nodes[path.back()].edges.back().second = known->second;
                nodes[child] = BuildNode {};
            }
        }
    };
    std::string previous;
    for (const auto& word : words) {
        // For "cart" followed by "cats" the common part is 2: the nodes after "car" and "cart" are
        // closed, then new ones are added for "t" and "s".
        const auto common = static_cast<std::size_t>(
            std::mismatch(previous.begin(), previous.end(), word.begin(), word.end()).first - previous.begin());
        minimise(common);
        for (std::size_t i = common; i < word.size(); ++i) {
            nodes.emplace_back();
            const auto id = static_cast<std::uint32_t>(nodes.size() - 1);
            nodes[path.back()].edges.emplace_back(word[i] - 'a', id);
            path.push_back(id);
        }
        nodes[path.back()].word = true;
        previous = word;
    }
    // No further word comes to close the last word's branch, so it is done here; the root stays.
    minimise(0);

    WordList list;
    if (nodes[0].edges.empty())
        return list;
    // Nodes are laid out parents first (reversed post-order), so every target lies after the edge
    // that points to it: the reader checks that and can never be sent round a loop.
    std::vector<std::uint32_t> postOrder;
    std::vector<char> seen(nodes.size(), 0);
    std::vector<std::pair<std::uint32_t, std::size_t>> stack {{0, 0}};
    seen[0] = 1;
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        if (next < nodes[node].edges.size()) {
            const std::uint32_t target = nodes[node].edges[next++].second;
            // A node without edges gets no place in the array. Its offset stays NO_TARGET, which
            // is 0 and cannot be mistaken for a real target because only the root sits there and
            // no edge leads to it.
            if (!seen[target] && !nodes[target].edges.empty()) {
                seen[target] = 1;
                // This push may move the stack's storage and leave node and next dangling, so the
                // pass must end without using them again.
                stack.emplace_back(target, 0);
            }
            continue;
        }
        postOrder.push_back(node);
        stack.pop_back();
    }
    std::vector<std::uint32_t> offset(nodes.size(), NO_TARGET);
    std::uint32_t size = 0;
    for (auto it = postOrder.rbegin(); it != postOrder.rend(); ++it) {
        offset[*it] = size;
        size += static_cast<std::uint32_t>(nodes[*it].edges.size());
    }
    // A larger index would lose its top bits in the shift by TARGET_SHIFT, so a list this big
    // comes back empty.
    if (size >= MAX_EDGES)
        return list;
    list.m_edges.resize(size);
    for (const std::uint32_t node : postOrder) {
        const auto& edges = nodes[node].edges;
        for (std::size_t i = 0; i < edges.size(); ++i) {
            const auto& [letter, target] = edges[i];
            std::uint32_t edge = static_cast<std::uint32_t>(letter) | (offset[target] << TARGET_SHIFT);
            // The word mark sits on the edge, as the node it leads to may have no place of its
            // own. A last edge "s" that ends a word with nothing after it is 18 + 32 + 64 = 114.
            if (nodes[target].word)
                edge |= WORD_END;
            if (i + 1 == edges.size())
                edge |= NODE_END;
            list.m_edges[offset[node] + i] = edge;
        }
    }
    return list;
}

WordList::Parsed WordList::parse(std::string_view bytes)
{
    Parsed parsed;
    if (bytes.size() < HEADER_SIZE || bytes.substr(0, MAGIC.size()) != MAGIC) {
        parsed.error = "word list: not a word list file (no \"GWL1\" header)";
        return parsed;
    }
    const std::uint32_t count = get32(bytes, MAGIC.size());
    // The size must match exactly: 3 edges need 8 + 3 * 4 = 20 bytes. This comes before the
    // allocation, so a false count cannot ask for memory the file does not back.
    if (count >= MAX_EDGES || bytes.size() != HEADER_SIZE + std::size_t {count} * 4) {
        parsed.error = "word list: the header promises " + std::to_string(count) + " edges but the file has "
            + std::to_string(bytes.size()) + " bytes";
        return parsed;
    }
    std::vector<std::uint32_t> edges(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t edge = get32(bytes, HEADER_SIZE + std::size_t {i} * 4);
        const std::uint32_t target = edge >> TARGET_SHIFT;
        if ((edge & LETTER_MASK) >= LetterTable::LETTERS || (target != NO_TARGET && (target <= i || target >= count))) {
            parsed.error = "word list: edge " + std::to_string(i) + " has a letter or target out of range";
            return parsed;
        }
        edges[i] = edge;
    }
    // With the final edge marked, every node's run of edges ends inside the array. A count of 0 is
    // valid and is what an empty list writes.
    if (count > 0 && !(edges.back() & NODE_END)) {
        parsed.error = "word list: the last node does not end";
        return parsed;
    }
    parsed.list.m_edges = std::move(edges);
    return parsed;
}

std::string WordList::write() const
{
    std::string out(MAGIC);
    put32(out, static_cast<std::uint32_t>(m_edges.size()));
    for (const std::uint32_t edge : m_edges)
        put32(out, edge);
    return out;
}

bool WordList::step(Node node, int letter, Node& next, bool& word) const
{
    for (std::size_t i = node; i < m_edges.size(); ++i) {
        const std::uint32_t edge = m_edges[i];
        const auto edgeLetter = static_cast<int>(edge & LETTER_MASK);
        if (edgeLetter == letter) {
            const std::uint32_t target = edge >> TARGET_SHIFT;
            next = target == NO_TARGET ? NONE : target;
            word = (edge & WORD_END) != 0;
            return true;
        }
        // Edges are in letter order, so a greater letter rules out a later match. next and word
        // are left untouched on failure.
        if (edgeLetter > letter || (edge & NODE_END))
            return false;
    }
    return false;
}

bool WordList::contains(std::string_view word) const
{
    Node node = root();
    bool isWord = false;
    for (const char c : word) {
        // node can be both input and output because step takes its first parameter by value.
        if (node == NONE || c < 'a' || c > 'z' || !step(node, c - 'a', node, isWord))
            return false;
    }
    return isWord;
}

std::vector<std::string> WordList::words() const
{
    std::vector<std::string> out;
    std::string prefix;
    if (!m_edges.empty())
        collect(0, prefix, out);
    return out;
}

void WordList::collect(Node node, std::string& prefix, std::vector<std::string>& out) const
{
    for (std::size_t i = node; i < m_edges.size(); ++i) {
        const std::uint32_t edge = m_edges[i];
        prefix += static_cast<char>('a' + (edge & LETTER_MASK));
        // Adding the word before going deeper puts "cat" ahead of "cats", which keeps the output
        // alphabetical.
        if (edge & WORD_END)
            out.push_back(prefix);
        if (const std::uint32_t target = edge >> TARGET_SHIFT; target != NO_TARGET)
            collect(target, prefix, out);
        prefix.pop_back();
        if (edge & NODE_END)
            return;
    }
}

} // namespace glimmet::core
