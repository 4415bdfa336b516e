// How a display object's pixels combine with what is behind them.
#pragma once

namespace glimmet::engine {

// Auto takes the parent's mode, so a whole layer can be switched at once.
enum class BlendMode { Auto, Normal, Add, Multiply, None };

} // namespace glimmet::engine
