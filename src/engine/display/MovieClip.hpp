// An image that steps through a list of textures at a fixed frame rate, driven by the frame clock.
#pragma once

#include "engine/animation/Animatable.hpp"
#include "engine/display/Image.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace glimmet::engine {

class MovieClip : public Image, public Animatable {
public:
    // Starts playing, looping, on the first frame.
    explicit MovieClip(std::vector<std::shared_ptr<Texture>> frames, float fps = 12.0f);

    void play() { m_playing = true; }
    void pause() { m_playing = false; }
    // Pauses and rewinds to the first frame.
    void stop();
    bool isPlaying() const { return m_playing; }

    bool loop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }
    float fps() const { return m_fps; }
    // A rate of zero or less holds the current frame.
    void setFps(float fps) { m_fps = fps; }

    int numFrames() const { return static_cast<int>(m_frames.size()); }
    int currentFrame() const { return m_currentFrame; }
    // Clamped to the frame list.
    void setCurrentFrame(int frame);

    // Called when a clip that does not loop reaches its last frame; the clip has stopped by then.
    void onComplete(std::function<void()> callback) { m_onComplete = std::move(callback); }

    void advanceTime(double seconds) override;

private:
    std::vector<std::shared_ptr<Texture>> m_frames;
    float m_fps;
    bool m_loop = true;
    bool m_playing = true;
    int m_currentFrame = 0;
    double m_currentTime = 0.0; // seconds into the clip
    std::function<void()> m_onComplete;
};

} // namespace glimmet::engine
