// The runner's save folder: the one given, SDL's preference path, and never the working folder.
#include "game/runner/GameRunner.hpp"

#include "game/data/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

using glimmet::GameRunner;

namespace {

// Sets (or, with null, unsets) an environment variable for the life of the guard.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const char* value) : m_name(name)
    {
        // The old value is copied at once, because the pointer from getenv may no longer hold
        // after setenv or unsetenv.
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvironmentValue()
    {
        // A variable that was not set before is unset again, not left as an empty text; the
        // optional keeps the two cases apart.
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; the string literals used below
    // do.
    const char* m_name;
    std::optional<std::string> m_old;
};

} // namespace

TEST(GameRunner, SaveFolderIsTheGivenOneOrTheUsersDataFolderAndNeverTheWorkingFolder)
{
    const glimmet::test::TempFolder temp;
    const auto home = temp.path();
    const std::string given = (home / "given").string();
    // With XDG_DATA_HOME unset, SDL builds its preference path under .local/share in HOME, with a
    // closing slash.
    const std::string pref = (home / ".local/share/Glimmet/Glimmet/").string();
    const struct {
        const char* name;
        const char* home;
        const char* xdg;
        std::string saveDir;
        std::string folder; // empty: refused
    } cases[] = {
        {"given", nullptr, nullptr, given, given},
        {"home", home.c_str(), nullptr, "", pref},
        {"no home", nullptr, nullptr, "", ""},
        {"relative data folder", nullptr, "relative/data", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both variables are set or unset in each row, so the environment of whoever runs the
        // tests cannot decide the result.
        const EnvironmentValue homeValue("HOME", c.home);
        const EnvironmentValue xdgValue("XDG_DATA_HOME", c.xdg);
        std::string error;
        EXPECT_EQ(GameRunner::saveFolder(c.saveDir, error), c.folder);
        if (c.folder.empty()) {
            // A refusal must tell the player which option helps.
            EXPECT_NE(error.find("--save-dir"), std::string::npos) << error;
            // A relative data folder would land in the working folder, so it must be refused
            // before anything is created there.
            EXPECT_FALSE(std::filesystem::exists("relative"));
        } else {
            // Neither folder exists beforehand: saveFolder has to create it, including the parents
            // of the preference path.
            EXPECT_TRUE(std::filesystem::is_directory(c.folder));
        }
    }
}
