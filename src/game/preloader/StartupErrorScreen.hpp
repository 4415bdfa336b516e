// The screen of a start-up that cannot go on: what is wrong, which file, and how to fix it.
#pragma once

#include "engine/classic/ClassicObject.hpp"
#include "game/preloader/StartupCheck.hpp"

#include <string>
#include <vector>

namespace glimmet {

// Drawn with the built-in pixel font alone: the failure may be that no font, texture or text loaded.
class StartupErrorScreen : public engine::ClassicObject {
public:
    StartupErrorScreen(const StartupCheck::Failure& failure, int stageWidth, int stageHeight);

    // The lines shown, top to bottom (an empty line is a gap).
    std::vector<std::string> lines() const;

    // `text` broken at spaces into lines of at most `columns` characters; a word longer than a
    // line (a long path) is cut.
    static std::vector<std::string> wrap(const std::string& text, std::size_t columns);

    static constexpr const char* TITLE = "Glimmet cannot start";
    static constexpr const char* CLOSE = "Press Back (Esc) to close.";
};

} // namespace glimmet
