// Checks the includes of src/ against the layering and reports the largest include cycle of game classes.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: include-layering --source <src folder> [--report-only]\n"
    "  prints every include against the layering and the classes of the largest include cycle in src/game;\n"
    "  exits with 1 when an include breaks the layering, unless --report-only\n";

// Breaking the layering and being unable to check at all have separate codes; --report-only
// suppresses only this one, so bad arguments still fail the run.
constexpr int kExitViolation = 1;
constexpr int kExitError = 2;

struct Include {
    std::string target; // as written between the quotes or brackets
    bool angled = false;
    // Counted from 1, so the printed path:line points at the include itself.
    int line = 0;
};

struct SourceFile {
    std::string path; // relative to the source folder, with forward slashes
    std::vector<Include> includes;
};

// A layer owns the files whose path starts with one of its prefixes, and may include nothing that starts
// with one of its forbidden prefixes. Angled includes name system headers, so only SDL's count there.
struct Layer {
    // Used only in the printed message; matching relies on the prefixes alone.
    const char* name;
    std::vector<std::string> owns;
    std::vector<std::string> forbidden;
    bool forbidsSdl = false;
};

// The rule table. A layer may include whatever its forbidden list does not name, so spelling may
// use core while core may not use spelling. A file that matches no owns prefix, such as one under
// game/gui/, is not checked against any rule.
const std::vector<Layer>& layers()
{
    static const std::vector<Layer> rules = {
        {"core", {"core/"}, {"engine/", "game/", "spelling/", "server/"}, true},
        {"spelling", {"spelling/"}, {"engine/", "game/", "server/"}, true},
        {"server", {"server/"}, {"engine/", "game/"}, true},
        {"engine", {"engine/"}, {"game/", "server/"}, false},
        {"game shell",
         {"game/Helper.", "game/Assets.", "game/Services.", "game/Constants.", "game/CustomEvent.", "game/Record.",
          "game/data/"},
         {"game/display/", "game/templates/", "game/gui/", "game/debug/"},
         false},
        {"templates", {"game/templates/"}, {"game/gui/"}, false},
    };
    return rules;
}

bool startsWith(std::string_view text, std::string_view prefix)
{
    // substr clamps to the length of text, so a text shorter than the prefix compares unequal
    // instead of reading past its end.
    return text.substr(0, prefix.size()) == prefix;
}

// Works on one line of text without preprocessing, so includes in every branch of an #if count. A
// line starting with // is rejected because its first non-blank character is not '#', and an
// include that names a macro is rejected for lack of a quote or bracket.
std::optional<Include> parseInclude(std::string_view line, int number)
{
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] != '#')
        return std::nullopt;
    line.remove_prefix(first + 1);
    // find_first_not_of gives npos when only blanks remain; min turns that into the full length,
    // leaving an empty view rather than removing too much. This also accepts "#  include".
    line.remove_prefix(std::min(line.size(), line.find_first_not_of(" \t")));
    if (!startsWith(line, "include"))
        return std::nullopt;
    line.remove_prefix(7);
    line.remove_prefix(std::min(line.size(), line.find_first_not_of(" \t")));
    if (line.empty() || (line[0] != '"' && line[0] != '<'))
        return std::nullopt;
    const char close = line[0] == '"' ? '"' : '>';
    const auto end = line.find(close, 1);
    if (end == std::string_view::npos)
        return std::nullopt;
    // The opening delimiter is at 0 and the closing one at end, so the name has end - 1
    // characters: for "a/b.hpp" in quotes, end is 8 and the 7 characters from 1 are taken.
    return Include{std::string(line.substr(1, end - 1)), close == '>', number};
}

std::vector<SourceFile> readSources(const fs::path& root)
{
    std::vector<SourceFile> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".hpp" && ext != ".cpp" && ext != ".h"))
            continue;
        // The layer prefixes are written relative to the root with forward slashes, so the path
        // needs the same form on every platform to match them.
        SourceFile file{fs::relative(entry.path(), root).generic_string(), {}};
        std::ifstream in(entry.path());
        std::string text;
        for (int number = 1; std::getline(in, text); ++number)
            if (auto include = parseInclude(text, number))
                file.includes.push_back(std::move(*include));
        files.push_back(std::move(file));
    }
    // Directory iteration order is unspecified; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

// A quoted include is looked up beside the including file first, then from the source folder, as the compiler does.
std::string resolve(const SourceFile& from, const Include& include, const std::set<std::string>& known)
{
    // Normalizing removes the dot segments: "../Helper.hpp" included from game/gui/Button.cpp
    // becomes game/Helper.hpp, which can then be compared with known paths and prefixes.
    const std::string beside = (fs::path(from.path).parent_path() / include.target).lexically_normal().generic_string();
    if (known.count(beside))
        return beside;
    // Returned even when no such file is known, so an include of a missing file under a forbidden
    // folder is still reported.
    return fs::path(include.target).lexically_normal().generic_string();
}

int checkLayers(const std::vector<SourceFile>& files, const std::set<std::string>& known)
{
    int violations = 0;
    for (const auto& file : files) {
        for (const auto& layer : layers()) {
            if (std::none_of(layer.owns.begin(), layer.owns.end(), [&](const auto& p) { return startsWith(file.path, p); }))
                continue;
            for (const auto& include : file.includes) {
                // Stays empty while the include is allowed; otherwise holds the forbidden prefix
                // for the message.
                std::string broken;
                if (include.angled) {
                    // A prefix test, so SDL.h, SDL_image.h and SDL2/SDL.h all count.
                    if (layer.forbidsSdl && startsWith(include.target, "SDL"))
                        broken = "SDL";
                } else {
                    const std::string target = resolve(file, include, known);
                    for (const auto& prefix : layer.forbidden)
                        if (startsWith(target, prefix))
                            broken = prefix;
                }
                if (broken.empty())
                    continue;
                std::printf("%s:%d: the %s includes %s, but nothing of %s may be included there\n", file.path.c_str(),
                            include.line, layer.name, include.target.c_str(), broken.c_str());
                ++violations;
            }
        }
    }
    return violations;
}

// A game class is a header/source pair under game/, named by its path without the extension.
std::string classOf(const std::string& path)
{
    if (!startsWith(path, "game/"))
        return {};
    // game/gui/Button.hpp and game/gui/Button.cpp both become game/gui/Button, which merges their
    // includes into one graph node. Paths outside game/ give an empty name, which callers treat as
    // no class.
    return fs::path(path).replace_extension().generic_string();
}

// Finds the largest group of classes in which each can reach every other through includes; the
// group need not form a single ring. classCount receives the number of game classes found, whether
// or not there is a cycle.
std::vector<std::string> largestCycle(const std::vector<SourceFile>& files, const std::set<std::string>& known,
                                      std::size_t& classCount)
{
    std::map<std::string, std::set<std::string>> edges;
    for (const auto& file : files) {
        const std::string from = classOf(file.path);
        if (from.empty())
            continue;
        // Creates the node even when the file includes nothing, so classCount covers such classes
        // too.
        auto& out = edges[from];
        // A source including its own header resolves to the same class and is dropped, so no node
        // has an edge to itself.
        for (const auto& include : file.includes)
            if (!include.angled)
                if (const std::string to = classOf(resolve(file, include, known)); !to.empty() && to != from)
                    out.insert(to);
    }
    classCount = edges.size();

    // Tarjan's strongly connected components.
    std::map<std::string, int> index;
    // The smallest visit index known to be reachable from a node within the open stack. For A -> B
    // -> C -> A the indices are 0, 1, 2; C sees A on the stack and gets 0, which passes back to B,
    // and A closes the component with all three.
    std::map<std::string, int> low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    std::vector<std::string> best;
    int next = 0;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const std::string&)> visit = [&](const std::string& node) {
        index[node] = low[node] = next++;
        stack.push_back(node);
        onStack.insert(node);
        for (const auto& to : edges[node]) {
            // An include may point at a game path with no scanned file; it has no node and cannot
            // be part of a cycle.
            if (!edges.count(to))
                continue;
            if (!index.count(to)) {
                visit(to);
                low[node] = std::min(low[node], low[to]);
            } else if (onStack.count(to)) {
                // A visited node that has left the stack belongs to a finished component and must
                // not lower this one's value, or separate components would be merged.
                low[node] = std::min(low[node], index[to]);
            }
        }
        // Some earlier node on the stack is reachable, so this node stays there until that
        // component's root pops it.
        if (low[node] != index[node])
            return;
        std::vector<std::string> component;
        std::string member;
        do {
            member = stack.back();
            stack.pop_back();
            onStack.erase(member);
            component.push_back(member);
        } while (member != node);
        // Strictly greater, so among equal sizes the first one completed is kept; the sorted maps
        // make that choice repeatable.
        if (component.size() > best.size())
            best = std::move(component);
    };
    std::vector<std::string> nodes;
    for (const auto& [node, out] : edges)
        nodes.push_back(node);
    for (const auto& node : nodes)
        if (!index.count(node))
            visit(node);
    std::sort(best.begin(), best.end());
    // Every class is at least a component of its own, so a size of 1 means there is no cycle.
    return best.size() > 1 ? best : std::vector<std::string>{};
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<fs::path> source;
    bool reportOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // When --source is the last argument it has no value and falls through to the usage error.
        // If it is repeated, the last folder wins.
        if (arg == "--source" && i + 1 < argc)
            source = argv[++i];
        else if (arg == "--report-only")
            reportOnly = true;
        else {
            std::fputs(kUsage, stderr);
            return kExitError;
        }
    }
    if (!source || !fs::is_directory(*source)) {
        std::fputs(kUsage, stderr);
        if (source)
            std::fprintf(stderr, "include-layering: %s is not a folder\n", source->string().c_str());
        return kExitError;
    }

    const auto files = readSources(*source);
    // A folder without sources would pass every rule: that is a wrong path, not a clean tree.
    if (files.empty()) {
        std::fprintf(stderr, "include-layering: no .hpp or .cpp files under %s\n", source->string().c_str());
        return kExitError;
    }
    // Must hold every path before the checks start, since resolve decides between the two lookup
    // places by membership here.
    std::set<std::string> known;
    for (const auto& file : files)
        known.insert(file.path);

    const int violations = checkLayers(files, known);
    std::size_t classCount = 0;
    const auto cycle = largestCycle(files, known, classCount);
    std::printf("largest include cycle: %zu of %zu game classes\n", cycle.size(), classCount);
    for (const auto& member : cycle)
        std::printf("  %s\n", member.c_str());
    // Only layering violations affect the exit code; the include cycle is purely informative.
    if (violations > 0) {
        std::printf("%d includes break the layering\n", violations);
        return reportOnly ? 0 : kExitViolation;
    }
    return 0;
}
