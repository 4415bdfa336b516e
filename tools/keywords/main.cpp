// Writes or checks the salted digests of the hidden award keywords that config.xml ships in their place.
#include "core/ConfigSettings.hpp"
#include "core/KeywordDigest.hpp"
#include "core/Text.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Ties the listed keywords to the digests in the config, either by printing ready award lines or
// by checking those already there. The word list and the config are read and validated first; both
// modes then digest each keyword with the config's salt. The config itself is never written, so
// printed lines must be pasted in by hand. The check matches awards and keywords by category and
// label in both directions, and carries on after a mismatch so that one run can report several.
constexpr const char* kUsage =
    "usage: keyword-digests [--check] --config <assets/config.xml> --words <keywords.txt>\n"
    "  without --check: prints one <item .../> line per listed keyword for the achievements section\n"
    "  with --check:    exits with 1 when the keyword awards of config.xml do not match the list\n";

// Kept apart from the error status, so that a script can tell awards that do not match from a
// check that could not be carried out.
constexpr int kExitMismatch = 1;
constexpr int kExitError = 2;
constexpr std::size_t kSaltLength = 15;
constexpr const char* kSaltKey = "achievement-keyword-salt";
// Names the categories whose awards hold keyword digests; the check passes over awards of other
// categories.
constexpr const char* kCategoriesKey = "achievement-list-keywords";

// One entry of the word list. Category and label together name the award; the word is stored in
// lower case, and line is its place in the file, counted from 1, for messages.
struct Keyword {
    std::string category;
    std::string labelID;
    std::string word;
    int line = 0;
};

// One award item as the config holds it, with an empty string for a missing attribute. In the
// keyword categories the value should be the digest that the word and the salt give.
struct Award {
    std::string category;
    std::string labelID;
    std::string value;
};

// What the two modes need from the config. The awards of all categories are kept here; checkAwards
// does the filtering and holds pointers into the vector, so it must not change meanwhile.
struct Content {
    std::string salt;
    std::set<std::string> categories;
    std::vector<Award> awards;
};

// The game turns any setting that reads whole as a number into a number, which would lose the salt's text.
bool couldReadAsNumber(std::string_view salt)
{
    // Stricter than a real number test: a salt made up only of these characters is refused even
    // when it is no number, as "1-2-3" would be. One character outside the set is enough to pass.
    return salt.find_first_not_of("0123456789+-.eE") == std::string_view::npos;
}

// Answers the end of a sentence that readContent begins with the setting's name, or nothing when
// the salt will do.
std::optional<std::string> saltProblem(const std::string& salt)
{
    if (salt.size() != kSaltLength)
        return "has " + std::to_string(salt.size()) + " characters; it needs exactly " + std::to_string(kSaltLength);
    // Bytes outside ASCII are refused whether char is signed or not: they are either negative and
    // so below the blank, or above '~'.
    for (const char c : salt)
        if (c <= ' ' || c > '~')
            return std::string("may hold only printable characters without blanks");
    if (couldReadAsNumber(salt))
        return std::string("would read as a number; add a letter or a sign such as # or ?");
    return std::nullopt;
}

bool validWord(std::string_view word)
{
    // Only lower case passes, so the word must go through toLower first. The test for an empty
    // word is needed because all_of is true for an empty range.
    return !word.empty()
        && std::all_of(word.begin(), word.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

// Stops at the first faulty line. The entries before it are then already in keywords, so the
// caller must not use them after a false result.
bool readWordList(const std::string& path, std::vector<Keyword>& keywords, std::string& error)
{
    std::ifstream file(path);
    if (!file) {
        error = "cannot read the word list " + path;
        return false;
    }
    // Two kinds of duplicate are refused: a repeated category and label would give one award two
    // keywords, and a repeated word would give two awards the same digest.
    std::set<std::pair<std::string, std::string>> labels;
    std::set<std::string> words;
    std::string text;
    // The number advances for blank lines and comments too, so that messages name the line an
    // editor shows.
    for (int number = 1; std::getline(file, text); ++number) {
        const std::string_view line = glimmet::core::Text::trim(text);
        if (line.empty() || line.front() == '#')
            continue;
        std::istringstream fields{std::string(line)};
        Keyword keyword;
        std::string extra;
        fields >> keyword.category >> keyword.labelID >> keyword.word;
        keyword.word = glimmet::core::Text::toLower(keyword.word);
        keyword.line = number;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        // Fields are read in order, so an empty third one shows that any of the three is missing.
        // "keyword 12" fails that way, and "keyword 12 star x" fails because a fourth field can be
        // read.
        if (keyword.word.empty() || (fields >> extra)) {
            error = where + "expected three fields: category, label number, word";
            return false;
        }
        if (!validWord(keyword.word)) {
            error = where + "the word may hold only letters, digits and '-'";
            return false;
        }
        if (!labels.insert({keyword.category, keyword.labelID}).second) {
            error = where + "category " + keyword.category + " already has a label " + keyword.labelID;
            return false;
        }
        if (!words.insert(keyword.word).second) {
            error = where + "the word is listed twice";
            return false;
        }
        keywords.push_back(std::move(keyword));
    }
    return true;
}

bool readContent(const std::string& path, Content& content, std::string& error)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(path.c_str());
    if (!parsed) {
        error = path + ": " + parsed.description() + " at offset " + std::to_string(parsed.offset);
        return false;
    }
    const pugi::xml_node root = document.document_element();
    // Not const, because the categories are fetched with operator[] below, which adds an empty
    // entry for a missing key. A missing category setting is therefore read as empty text, while a
    // missing salt is an error.
    std::map<std::string, std::string> settings = glimmet::core::ConfigSettings::read(root);

    const auto salt = settings.find(kSaltKey);
    if (salt == settings.end()) {
        error = path + ": the setting \"" + kSaltKey + "\" is missing";
        return false;
    }
    if (const auto problem = saltProblem(salt->second)) {
        error = path + ": the setting \"" + kSaltKey + "\" " + *problem;
        return false;
    }
    content.salt = salt->second;

    // Split as the game splits it, so a blank after a comma names the same category.
    for (auto& category : glimmet::core::Text::list(settings[kCategoriesKey]))
        content.categories.insert(std::move(category));

    // Takes the items of each achievements section directly under the root, whatever their
    // category.
    for (const auto& section : root.children("achievements"))
        for (const auto& item : section.children("item"))
            content.awards.push_back(
                {item.attribute("cat").as_string(), item.attribute("labelID").as_string(), item.attribute("value").as_string()});
    return true;
}

// Empty only when OpenSSL could not compute an MD5 digest.
std::optional<std::string> digestOf(const Keyword& keyword, const std::string& salt)
{
    std::string digest = glimmet::core::KeywordDigest::of(keyword.word, salt);
    if (digest.empty())
        return std::nullopt;
    return digest;
}

// Prints in the order of the word list. The lines go to stdout and errors to stderr, so the output
// can be redirected into a file; a failed digest leaves the lines before it printed.
int printItems(const std::vector<Keyword>& keywords, const Content& content)
{
    for (const auto& keyword : keywords) {
        const auto digest = digestOf(keyword, content.salt);
        if (!digest) {
            std::fprintf(stderr, "keyword-digests: OpenSSL could not compute an MD5 digest\n");
            return kExitError;
        }
        // Only "keyword" awards show the found word in tiles; the others are messages.
        const bool tiles = keyword.category == "keyword";
        // secretTitle and useTiles are always opposites: the "keyword" category gets false and
        // true, any other gets true and false.
        std::printf("        <item cat=\"%s\" gameType=\"all\" value=\"%s\" labelID=\"%s\" secretTitle=\"%s\" "
                    "secretGoal=\"true\" useTiles=\"%s\"/>\n",
            keyword.category.c_str(), digest->c_str(), keyword.labelID.c_str(), tiles ? "false" : "true",
            tiles ? "true" : "false");
    }
    return 0;
}

int checkAwards(const std::vector<Keyword>& keywords, const Content& content, const std::string& configPath)
{
    int mismatches = 0;
    // Printing and counting happen together, so a reported mismatch always reaches the exit
    // status.
    const auto report = [&](const std::string& message) {
        std::fprintf(stderr, "keyword-digests: %s: %s\n", configPath.c_str(), message.c_str());
        ++mismatches;
    };

    std::map<std::pair<std::string, std::string>, const Award*> awards;
    for (const auto& award : content.awards) {
        if (!content.categories.count(award.category))
            continue;
        // The map keeps the first award of a label. A second one is reported here, and its value
        // is not compared with the keyword's digest.
        if (!awards.insert({{award.category, award.labelID}, &award}).second)
            report("two " + award.category + " awards have the label " + award.labelID);
    }

    std::set<std::pair<std::string, std::string>> listed;
    for (const auto& keyword : keywords) {
        const std::string name = keyword.category + " " + keyword.labelID;
        // Collected for the reverse pass at the end, which looks for awards that no keyword
        // belongs to.
        listed.insert({keyword.category, keyword.labelID});
        if (!content.categories.count(keyword.category)) {
            report("\"" + keyword.category + "\" is not in the setting \"" + kCategoriesKey + "\", so the game would never test the keyword of " + name);
            continue;
        }
        const auto award = awards.find({keyword.category, keyword.labelID});
        if (award == awards.end()) {
            report("no award " + name + " for the keyword on line " + std::to_string(keyword.line));
            continue;
        }
        const auto digest = digestOf(keyword, content.salt);
        // Without a digest nothing can be compared, so the run ends as an error even if mismatches
        // were reported before.
        if (!digest) {
            std::fprintf(stderr, "keyword-digests: OpenSSL could not compute an MD5 digest\n");
            return kExitError;
        }
        // Compared as exact text, so a digest that differs only in letter case is a mismatch too.
        if (award->second->value != *digest)
            report("award " + name + " holds " + award->second->value + " but its keyword digests to " + *digest
                + "; rerun keyword-digests without --check and paste its value");
    }
    // The other direction: the loop above starts from the keywords and cannot notice an award that
    // none of them names.
    for (const auto& [label, award] : awards)
        if (!listed.count(label))
            report("award " + label.first + " " + label.second + " has no keyword in the word list, so nobody can find it");

    if (mismatches > 0)
        return kExitMismatch;
    // With no mismatch, each keyword has its own award and each award in the listed categories its
    // keyword, so the number of keywords is also the number of awards.
    std::printf("keyword-digests: %zu keyword awards match the word list\n", keywords.size());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    bool check = false;
    std::string configPath;
    std::string wordsPath;
    // The options may come in any order. One that lacks its value falls through to the usage text,
    // as an unknown argument does.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--check")
            check = true;
        else if (argument == "--config" && i + 1 < argc)
            configPath = argv[++i];
        else if (argument == "--words" && i + 1 < argc)
            wordsPath = argv[++i];
        else {
            std::fputs(kUsage, stderr);
            return kExitError;
        }
    }
    if (configPath.empty() || wordsPath.empty()) {
        std::fputs(kUsage, stderr);
        return kExitError;
    }

    std::string error;
    std::vector<Keyword> keywords;
    Content content;
    // The config is read only when the word list is in order, so error holds a single message.
    if (!readWordList(wordsPath, keywords, error) || !readContent(configPath, content, error)) {
        std::fprintf(stderr, "keyword-digests: %s\n", error.c_str());
        return kExitError;
    }
    return check ? checkAwards(keywords, content, configPath) : printItems(keywords, content);
}
