// Background music by genre and short effects by id, honouring the profile's sound settings.
#include "game/data/SoundHandler.hpp"

#include "engine/audio/AudioPlayer.hpp"
#include "game/Assets.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"

namespace glimmet {

namespace {

// Files sound names by genre or effect id at construction, then turns play requests into clips for
// an Output. A request that fails the profile's setting, the lookup or the clip source ends
// quietly. Music is remembered by name and channel so that the next track can stop it, while
// effects are started and forgotten. Both play calls read services().cookie, so it must be set
// first.
class PlayerOutput : public SoundHandler::Output {
public:
    explicit PlayerOutput(std::shared_ptr<engine::AudioPlayer> player) : m_player(std::move(player)) { }

    int play(const std::shared_ptr<engine::SoundClip>& clip, float volume, float pan, int plays) override
    {
        // Without a player the result is -1, the same as a failed start, so a silent handler never
        // records a track as playing.
        return m_player ? m_player->play(clip, volume, pan, plays) : -1;
    }

    void stop(int channel) override
    {
        if (m_player)
            m_player->stop(channel);
    }

private:
    std::shared_ptr<engine::AudioPlayer> m_player;
};

// The second "-"-separated part of a name: "music-game-2" gives "game", "SFX-Tick" gives "Tick".
std::string secondPart(const std::string& name)
{
    const auto first = name.find('-');
    if (first == std::string::npos)
        return "";
    const auto second = name.find('-', first + 1);
    return name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

} // namespace

std::shared_ptr<SoundHandler::Output> SoundHandler::playerOutput(std::shared_ptr<engine::AudioPlayer> player)
{
    return std::make_shared<PlayerOutput>(std::move(player));
}

SoundHandler::SoundHandler(const std::vector<std::string>& names, ClipSource source, std::shared_ptr<Output> output)
    : m_source(std::move(source))
    , m_output(std::move(output))
{
    for (const std::string& name : names) {
        const std::string part = secondPart(name);
        if (part.empty())
            continue;
        // Tracks keep the order of the names, which gives them their numbers: "music-game-1" then
        // "music-game-2" are tracks 0 and 1 of "game". An effect id holds one name, so a later
        // "SFX-Tick-2" replaces "SFX-Tick-1".
        if (name.rfind("music-", 0) == 0)
            m_music[part].push_back(name);
        else if (name.rfind("SFX-", 0) == 0)
            m_effects[part] = name;
    }
}

std::shared_ptr<SoundHandler> SoundHandler::silent()
{
    return std::make_shared<SoundHandler>(std::vector<std::string>(), ClipSource(), playerOutput(nullptr));
}

void SoundHandler::playMusic(const std::string& genre, int track, float volume, float pan)
{
    if (!services().cookie->switchedOn("music"))
        return;
    auto found = m_music.find(genre);
    if (found == m_music.end() || !m_output)
        return;
    const std::vector<std::string>& list = found->second;
    if (track == -1)
        track = services().random.sound().nextInt(static_cast<int>(list.size()));
    if (track < 0 || static_cast<std::size_t>(track) >= list.size())
        return;
    const std::string& name = list[static_cast<std::size_t>(track)];
    // Asking for the track already playing, by number or by random pick, lets it run on instead of
    // restarting it.
    if (name == m_musicName)
        return;
    // Fetched before the old track stops, so a missing clip leaves the current music playing.
    auto clip = m_source ? m_source(name) : nullptr;
    if (!clip)
        return;
    stopMusic();
    const int channel = m_output->play(clip, volume, pan, MUSIC_PLAYS);
    // A track that did not start is not remembered, so the next page may try it again.
    if (channel < 0)
        return;
    m_musicChannel = channel;
    m_musicName = name;
    tell("music", name);
}

void SoundHandler::stopMusic()
{
    if (m_musicName.empty())
        return;
    if (m_output)
        m_output->stop(m_musicChannel);
    // Told before the name is cleared, since tell receives a reference to m_musicName.
    tell("stop", m_musicName);
    m_musicName.clear();
    m_musicChannel = -1;
}

void SoundHandler::playSound(const std::string& id, float volume, float pan, int plays)
{
    // Only effects depend on appActive; playMusic does not look at it.
    if (!services().cookie->switchedOn("sfx") || !services().appActive || !m_output)
        return;
    auto found = m_effects.find(id);
    if (found == m_effects.end())
        return;
    if (auto clip = m_source ? m_source(found->second) : nullptr) {
        // The channel is dropped, so stopMusic does not touch effects, and observers hear of the
        // effect even when the output returned -1.
        m_output->play(clip, volume, pan, plays);
        tell("effect", found->second);
    }
}

void SoundHandler::tell(const std::string& method, const std::string& name)
{
    for (const auto& observer : services().soundObservers)
        observer({{"method", method}, {"name", name}});
}

const std::vector<std::string>& SoundHandler::tracks(const std::string& genre) const
{
    // Static, so the reference returned for an unknown genre stays valid after the call.
    static const std::vector<std::string> none;
    auto found = m_music.find(genre);
    return found == m_music.end() ? none : found->second;
}

} // namespace glimmet
