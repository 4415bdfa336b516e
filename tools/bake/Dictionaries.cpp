// Dictionary copying with install hints for what is missing.
#include "Dictionaries.hpp"

#include "TextFile.hpp"

#include <cctype>
#include <map>

namespace glimmet::bake {

// Used only for the install hint. Locales in the table take their full package name; any other
// keeps just its language part, so fr_FR gives hunspell-fr.
std::string hunspellPackage(const std::string& language) {
    // Debian names most dictionaries by language alone and a few by language and country.
    static const std::map<std::string, std::string> byLocale = {
        {"en_US", "hunspell-en-us"}, {"en_GB", "hunspell-en-gb"}, {"en_AU", "hunspell-en-au"},
        {"en_CA", "hunspell-en-ca"}, {"en_ZA", "hunspell-en-za"}, {"de_DE", "hunspell-de-de"},
        {"de_AT", "hunspell-de-at"}, {"de_CH", "hunspell-de-ch"}, {"pt_PT", "hunspell-pt-pt"},
        {"pt_BR", "hunspell-pt-br"},
    };
    const auto known = byLocale.find(language);
    if (known != byLocale.end()) return known->second;
    std::string code = language.substr(0, language.find('_'));
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "hunspell-" + code;
}

// Stops at the first language that fails; the ones copied before it stay in outFolder.
bool copyDictionaries(const std::vector<std::string>& languages, const std::filesystem::path& systemFolder,
                      const std::filesystem::path& outFolder, std::string& error) {
    for (const std::string& language : languages) {
        const std::filesystem::path affix = systemFolder / (language + ".aff");
        const std::filesystem::path words = systemFolder / (language + ".dic");
        std::error_code code;
        // Both files are required. The error_code overload does not throw, so a path that cannot
        // be examined counts as missing.
        if (!std::filesystem::exists(affix, code) || !std::filesystem::exists(words, code)) {
            error = "no Hunspell dictionary for " + language + " in " + systemFolder.string() +
                    "; install it with: apt-get install " + hunspellPackage(language);
            return false;
        }
        const std::filesystem::path folder = outFolder / language;
        // A folder that already exists is no error, so the baker can run again over its earlier
        // output.
        std::filesystem::create_directories(folder, code);
        if (code) {
            error = "cannot create the folder " + folder.string() + ": " + code.message();
            return false;
        }
        // The copies get new names: en_US.aff becomes en_US/en_US_aff.aff. If the first copy
        // fails, the second is not tried and error keeps the first message.
        if (!copyFile(affix, folder / (language + "_aff.aff"), error) ||
            !copyFile(words, folder / (language + "_dic.dic"), error)) {
            return false;
        }
    }
    return true;
}

}  // namespace glimmet::bake
