// Test fixture for the bars of a game: the toolkit page, the texts the bars show, a recorder of
// the sounds they play and the dead-zone width of the score board.
#pragma once

#include "game/data/Dictionary.hpp"
#include "game/data/SoundHandler.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace glimmet::testing {

class GameBarsFixture : public ToolkitFixture {
protected:
    static constexpr int DEAD_COLUMNS = 4;
    static constexpr float TILE = static_cast<float>(TILE_SIZE);

    struct Sound {
        std::string id;
        float volume;
        bool operator==(const Sound& other) const { return id == other.id && volume == other.volume; }
    };

    void SetUp() override
    {
        ToolkitFixture::SetUp();
        Helper::gridInfo["dead-columns"] = DEAD_COLUMNS;
        const std::map<std::string, std::string> words = {
            {"units-points-single", "point"},       {"units-points-multiple", "points"},
            {"units-time-single", "second"},        {"units-time-multiple", "seconds"},
            {"game-bonus", "+XXX"},                 {"game-bonus-word", "Keyword bonus"},
            {"game-bonus-flush", "Flush bonus"},    {"game-submit-error-repeat", "Already played"},
            {"game-submit-error-short", "At least XXX letters"}, {"game-submit-error-long", "At most XXX letters"},
            {"game-label-score", "Score"},          {"game-label-time", "Time"},
            {"game-countdown-time", "Starting in XXX YYY"}, {"game-countdown-go", "Go!"}};
        for (const auto& [id, text] : words)
            Assets::dictionary->addWord(id, text);

        m_sounds = std::make_shared<SoundLog>();
        auto log = m_sounds;
        Assets::sounds = std::make_shared<SoundHandler>(
            std::vector<std::string>{"SFX-Tick", "SFX-Go"},
            [log](const std::string& name) {
                auto chunk = std::make_shared<Mix_Chunk>();
                log->chunks.push_back(chunk);
                log->names[chunk.get()] = name.substr(4);
                return chunk;
            },
            m_sounds);
    }

    void TearDown() override
    {
        Assets::sounds.reset();
        ToolkitFixture::TearDown();
    }

    const std::vector<Sound>& soundsPlayed() const { return m_sounds->played; }

private:
    class SoundLog : public SoundHandler::Output {
    public:
        int play(const std::shared_ptr<Mix_Chunk>& chunk, float volume, float, int) override
        {
            played.push_back({names.at(chunk.get()), volume});
            return 0;
        }
        void stop(int) override {}
        std::map<const Mix_Chunk*, std::string> names;
        std::vector<std::shared_ptr<Mix_Chunk>> chunks;
        std::vector<Sound> played;
    };

    std::shared_ptr<SoundLog> m_sounds;
};

} // namespace glimmet::testing
