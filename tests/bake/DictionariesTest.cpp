// Dictionary copying: names the game opens, links followed, missing ones named by package.
#include "Dictionaries.hpp"

#include "BakeFixture.hpp"

#include <fstream>

using namespace glimmet::bake;

// Builds a small fake system dictionary folder inside the fixture's folder, runs copyDictionaries
// on it, and checks the copied files or the error text. The write helper sets up the input and
// read loads a whole output file for comparison. One test covers a successful copy through links,
// the other the failure for each listed language.
class DictionariesTest : public BakeFolder {
protected:
    void write(const std::filesystem::path& path, const std::string& text) {
        // An ofstream doesn't create missing folders, so the parent must exist before the file is
        // opened.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    std::string read(const std::filesystem::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(DictionariesTest, CopiesUnderTheGamesNamesFollowingLinks) {
    const auto system = folder() / "system";
    write(system / "de_DE.aff", "SET UTF-8\n");
    write(system / "de_DE.dic", "1\nHaus\n");
    // The link target is relative, so it resolves against the link's own folder: system/de_AT.aff
    // leads to system/de_DE.aff.
    std::filesystem::create_symlink("de_DE.aff", system / "de_AT.aff");
    std::filesystem::create_symlink("de_DE.dic", system / "de_AT.dic");
    std::string error;
    ASSERT_TRUE(copyDictionaries({"de_DE", "de_AT"}, system, folder() / "out", error)) << error;
    EXPECT_EQ(read(folder() / "out/de_DE/de_DE_aff.aff"), "SET UTF-8\n");
    EXPECT_EQ(read(folder() / "out/de_AT/de_AT_dic.dic"), "1\nHaus\n");
    // is_symlink looks at the entry itself without following it, so this proves the output is a
    // real file.
    EXPECT_FALSE(std::filesystem::is_symlink(folder() / "out/de_AT/de_AT_aff.aff"));
}

TEST_F(DictionariesTest, MissingDictionaryNamesItsPackage) {
    const struct {
        const char* language;
        const char* package;
    } cases[] = {{"en_US", "hunspell-en-us"}, {"en_GB", "hunspell-en-gb"}, {"fr_FR", "hunspell-fr"},
                 {"de_DE", "hunspell-de-de"}, {"es_ES", "hunspell-es"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        std::string error;
        // Only the .aff half is written, so the missing .dic has to be what makes the copy fail.
        write(folder() / "system" / (std::string(c.language) + ".aff"), "only the affix file\n");
        EXPECT_FALSE(copyDictionaries({c.language}, folder() / "system", folder() / "out", error));
        EXPECT_NE(error.find(std::string("apt-get install ") + c.package), std::string::npos) << error;
    }
}
