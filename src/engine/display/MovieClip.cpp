// An image that steps through a list of textures at a fixed frame rate, driven by the frame clock.
#include "engine/display/MovieClip.hpp"

#include <algorithm>
#include <cmath>

namespace glimmet::engine {

MovieClip::MovieClip(std::vector<std::shared_ptr<Texture>> frames, float fps)
    : Image(frames.empty() ? nullptr : frames.front()), m_frames(std::move(frames)), m_fps(fps)
{
}

void MovieClip::stop()
{
    m_playing = false;
    setCurrentFrame(0);
}

void MovieClip::setCurrentFrame(int frame)
{
    if (m_frames.empty())
        return;
    m_currentFrame = std::clamp(frame, 0, numFrames() - 1);
    m_currentTime = m_fps > 0.0f ? m_currentFrame / static_cast<double>(m_fps) : 0.0;
    setTexture(m_frames[static_cast<std::size_t>(m_currentFrame)]);
}

void MovieClip::advanceTime(double seconds)
{
    // NaN or infinity would turn the frame index into garbage; such a step is no step.
    if (!m_playing || m_frames.empty() || m_fps <= 0.0f || !std::isfinite(seconds) || seconds <= 0.0)
        return;
    const double total = numFrames() / static_cast<double>(m_fps);
    double time = m_currentTime + seconds;
    bool completed = false;
    if (time >= total) {
        if (m_loop) {
            time = std::fmod(time, total);
        } else {
            time = total;
            completed = true;
        }
    }
    m_currentTime = time;
    m_currentFrame = std::min(numFrames() - 1, static_cast<int>(std::floor(time * m_fps)));
    setTexture(m_frames[static_cast<std::size_t>(m_currentFrame)]);
    if (completed) {
        m_playing = false;
        // The callback may drop the last reference to this clip; keep it alive until we return.
        const auto self = weak_from_this().lock();
        if (m_onComplete)
            m_onComplete();
    }
}

} // namespace glimmet::engine
