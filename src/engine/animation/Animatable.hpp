// Anything the frame clock moves forward: tweens, delayed calls, movie clips, jugglers.
#pragma once

namespace glimmet::engine {

class Juggler;

class Animatable {
public:
    virtual ~Animatable() = default;
    virtual void advanceTime(double seconds) = 0;

    // Whether some juggler moves it now: an object played again can tell whether it must be added
    // back without a search of the juggler's list.
    bool isListed() const { return m_listings > 0; }

private:
    friend class Juggler;
    // The live entries of jugglers that hold it, kept by the jugglers.
    int m_listings = 0;
};

} // namespace glimmet::engine
