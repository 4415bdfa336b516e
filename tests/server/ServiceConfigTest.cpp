// The service's configuration file: what it leaves out keeps the defaults, paths are placed, and a
// broken file is named with the key that is wrong.
#include "server/ServiceConfig.hpp"
#include "server/support/TestDatabase.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace glimmet::server {
namespace {

class ServiceConfigTest : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& text) const
    {
        const auto file = m_folder.folder() / "glimmet-server.json";
        std::ofstream(file) << text;
        return file;
    }

    test::TestDatabase m_folder;
};

TEST_F(ServiceConfigTest, WhatTheFileLeavesOutKeepsTheDefaults)
{
    const ServiceConfig config = ServiceConfig::load(write(R"({"port": 9000, "data-folder": "/srv/glimmet"})"));
    EXPECT_EQ(config.port, 9000);
    EXPECT_EQ(config.host, "127.0.0.1");
    EXPECT_EQ(config.assets, m_folder.folder() / "_assets") << "beside the configuration";
    EXPECT_EQ(config.databaseUrl(), "sqlite:/srv/glimmet/glimmet-server.sqlite");
    ASSERT_EQ(config.cycles.size(), 2u);
    EXPECT_EQ(config.cycles[0].length, 86400);
    EXPECT_EQ(config.cycles[1].params, "diagonals:0");
}

TEST_F(ServiceConfigTest, OtherDatabasesAreTakenAsTheyStand)
{
    for (const char* url : {"sqlite:/var/lib/glimmet.sqlite", "postgresql://glimmet@db/glimmet"}) {
        SCOPED_TRACE(url);
        EXPECT_EQ(ServiceConfig::load(write(std::string(R"({"database": ")") + url + "\"}")).databaseUrl(), url);
    }
}

TEST_F(ServiceConfigTest, ABrokenFileNamesTheKey)
{
    const struct {
        const char* text;
        const char* named;
    } cases[] = {
        {"{", "not valid JSON"},
        {"[]", "must be a JSON object"},
        {R"({"port": "80"})", "\"port\""},
        {R"({"port": 70000})", "\"port\""},
        {R"({"limits": {"writes-per-minute": 0}})", "\"limits\" \"writes-per-minute\""},
        {R"({"cycles": {}})", "\"cycles\""},
        {R"({"cycles": [{"cycle": 1, "length": 3600, "time": 3600}]})", "cycle 1: \"time\""},
        {R"({"cycles": [{"cycle": 1}, {"cycle": 1}]})", "cycle 2: \"cycle\" is given twice"},
        {R"({"cycles": [{"title": 5}]})", "cycle 1: \"title\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto file = write(c.text);
        try {
            ServiceConfig::load(file);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.named), std::string::npos) << message;
        }
    }
    EXPECT_THROW(ServiceConfig::load(m_folder.folder() / "missing.json"), std::runtime_error);
}

} // namespace
} // namespace glimmet::server
