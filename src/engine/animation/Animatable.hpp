// Anything the frame clock moves forward: tweens, delayed calls, movie clips, jugglers.
#pragma once

namespace glimmet::engine {

class Animatable { public: virtual ~Animatable() = default; virtual void advanceTime(double seconds) = 0; };

} // namespace glimmet::engine
