// The service on the game's own content (config.xml, the en_US dictionary and its word list): games
// of words the board solver finds on a tournament's grid are replayed to the points the solver gave
// them, and ranked by them.
#include "server/support/TestService.hpp"

#include "core/BoardSolver.hpp"
#include "core/GridData.hpp"
#include "core/LevelConfig.hpp"
#include "server/Content.hpp"
#include "spelling/HunspellChecker.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace glimmet::server::test {
namespace {

using json = nlohmann::json;

constexpr const char* ENGLISH = "en_US";

class ServiceShippedContentTest : public TestService {
protected:
    void SetUp() override
    {
        m_config.assets = GLIMMET_ASSETS_PATH;
        start();
        m_content = Content::load((m_config.assets / "config.xml").string(), (m_config.assets / "dictionaries").string());
        std::ifstream file(m_config.assets / "dictionaries" / spelling::HunspellChecker::files(ENGLISH).wordList, std::ios::binary);
        auto parsed = core::WordList::parse(std::string(std::istreambuf_iterator<char>(file), {}));
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        m_words = std::move(parsed.list);
    }

    struct Played {
        std::string wordData;
        long long points = 0;
    };

    // A game on the tournament's grid that takes, word after word, the one the solver ranks at place
    // `rank` on the grid as the words before left it; the points are the sum of the solver's values.
    Played play(const json& tournament, std::size_t rank, int words)
    {
        core::GameSession::Setup setup;
        setup.levelConfig = core::LevelConfig::fromParams(m_content->defaults(), tournament["params"].get<std::string>(),
            tournament["time"].get<double>());
        setup.fixedGrid = core::GridData::parse(tournament["grid"].get<std::string>()).columns;
        setup.rowsShown = m_content->rows();
        core::GameSession session(std::move(setup));
        session.setSpelling(m_content->spelling(ENGLISH));
        session.setKeywords(m_content->keywords());
        session.setExtraWords(m_content->extraWords());
        Played played;
        for (int n = 0; n < words; ++n) {
            std::vector<core::SolvedWord> found = core::BoardSolver::solve(session, m_words);
            // The solver leaves the hidden keywords' bonus out; the replay would add it.
            std::erase_if(found, [&](const core::SolvedWord& w) { return m_content->keywords()->isKeyword(w.word); });
            if (found.size() <= rank) {
                ADD_FAILURE() << "the grid holds only " << found.size() << " words after " << n;
                break;
            }
            const core::SolvedWord& word = found[rank];
            const core::SubmitResult result = session.submit(word.cells, 2000LL * (n + 1));
            EXPECT_TRUE(result.accepted()) << word.word << ": " << result.reason;
            EXPECT_EQ(result.score.value, word.score.value) << word.word;
            played.points += word.score.value;
        }
        EXPECT_EQ(session.score(), played.points);
        played.wordData = session.wordData();
        return played;
    }

    std::shared_ptr<Content> m_content;
    core::WordList m_words;
};

TEST_F(ServiceShippedContentTest, GamesOfWordsTheSolverFindsAreRankedAtThePointsItGaveThem)
{
    const json tournament = post("tournament-info", {{"fullData", "1"}}).response()["tournament"];
    const Played best = play(tournament, 0, 6);
    const Played weaker = play(tournament, 8, 6);
    EXPECT_GT(best.points, weaker.points);

    const auto [id, first] = enter(1, ENGLISH);
    const auto second = enter(2, ENGLISH).second;
    const Reply saved = saveEntry(id, second, weaker.points, weaker.wordData, 2);
    ASSERT_EQ(saved.code(), "OK") << saved.body;
    EXPECT_EQ(saved.response()["tournament"]["entry"]["score"], weaker.points);
    ASSERT_EQ(saveEntry(id, first, best.points, best.wordData, 1).code(), "OK");

    const json ranked = post("tournament-info", {{"fullData", "0"}}, 2).response()["tournament"]["entry"];
    EXPECT_EQ(ranked["score"], weaker.points);
    EXPECT_EQ(ranked["position"], 2) << "the game of the best words ranks first";
}

} // namespace
} // namespace glimmet::server::test
