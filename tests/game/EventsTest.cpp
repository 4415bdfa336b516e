// Checks over the game's sources that every bus event something listens for is also sent, and
// that event types are named only through their constants (a literal would slip past the check).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The code of a source without its line comments, which name events in prose.
std::string withoutComments(const std::string& text)
{
    return std::regex_replace(text, std::regex("//[^\n]*"), "");
}

const fs::path SOURCES = fs::path(GLIMMET_SOURCE_DIR) / "src";
const fs::path EVENTS_HEADER = SOURCES / "game" / "Events.hpp";

// Constant name -> type text, from the event types of Events.hpp (its methods come after).
std::map<std::string, std::string> eventTypes()
{
    const std::string header = readFile(EVENTS_HEADER);
    const std::string types = header.substr(0, header.find("namespace method"));
    std::map<std::string, std::string> found;
    const std::regex constant(R"re(const char\* (\w+) = "(\w+)";)re");
    for (auto it = std::sregex_iterator(types.begin(), types.end(), constant); it != std::sregex_iterator(); ++it)
        found[(*it)[1]] = (*it)[2];
    return found;
}

std::map<fs::path, std::string> sources()
{
    std::map<fs::path, std::string> code;
    for (const auto& entry : fs::recursive_directory_iterator(SOURCES)) {
        const auto extension = entry.path().extension();
        if (entry.is_regular_file() && (extension == ".cpp" || extension == ".hpp") && entry.path() != EVENTS_HEADER)
            code[entry.path()] = withoutComments(readFile(entry.path()));
    }
    return code;
}

bool anyMatch(const std::map<fs::path, std::string>& code, const std::regex& pattern)
{
    for (const auto& [path, text] : code)
        if (std::regex_search(text, pattern))
            return true;
    return false;
}

} // namespace

TEST(EventsTest, EveryListenedEventHasASender)
{
    // Listeners whose sender is not part of the game yet: the textures coming back after a lost
    // display context. Each must lose its place here once a sender exists.
    const std::set<std::string> awaitingSender = {"TEXTURE_PACK"};

    const auto types = eventTypes();
    ASSERT_FALSE(types.empty()) << "no event constants read from " << EVENTS_HEADER;
    const auto code = sources();
    for (const auto& [name, text] : types) {
        SCOPED_TRACE("events::" + name + " (" + text + ")");
        const std::string use = "events::" + name + "\\b";
        const bool listened = anyMatch(code, std::regex("(addListener|subscribe)\\(\\s*" + use));
        // Sent directly (a played word's events with their typed word), or by a button whose
        // configuration names the event it sends.
        const bool sent = anyMatch(code, std::regex("(stageEvent|SubmitEvent::stage)\\(\\s*" + use)) ||
                          anyMatch(code, std::regex("\"event\"\\]?\\s*[,=]\\s*" + use));
        EXPECT_TRUE(listened || sent) << "a constant that nothing uses";
        if (awaitingSender.contains(name)) {
            EXPECT_FALSE(sent) << "now sent: take it off the list of listeners awaiting a sender";
        } else if (listened) {
            EXPECT_TRUE(sent) << "listened for, but nothing sends it";
        }
    }
}

TEST(EventsTest, EventTypesAreNamedOnlyThroughTheirConstants)
{
    const auto types = eventTypes();
    for (const auto& [path, text] : sources())
        for (const auto& [name, type] : types) {
            SCOPED_TRACE(path.string());
            EXPECT_EQ(text.find("\"" + type + "\""), std::string::npos) << "write events::" << name << " instead";
        }
}
