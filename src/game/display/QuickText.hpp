// A bitmap-font text field built from a configuration record and, optionally, a text style.
#pragma once

#include "engine/text/TextField.hpp"
#include "game/templates/ViewItem.hpp"

#include <nlohmann/json.hpp>
#include <string>

namespace glimmet {

class QuickText : public engine::TextField, public BasePosition {
public:
    static constexpr bool defaultGlobalScale = true;

    // config: width, height (100), font, size (12), color (0x121212), hAlign, vAlign ("top"),
    // style (a style record whose keys the record's own beat), kerning, autoScale, alpha, globalScale (true:
    // the size times the text scale).
    QuickText(float x, float y, const std::string& text, const nlohmann::json& config = nlohmann::json::object());

    // Takes another record as a text built anew with it would, keeping its text: a reused field
    // is laid out as a fresh one.
    void configure(float x, float y, const nlohmann::json& given);

    // The height of one line of text in that style: a box no taller makes autoScale shrink a long
    // text to fit its width instead of wrapping it.
    static float oneLineHeight(const nlohmann::json& style);

    static engine::HAlign hAlignOf(const std::string& name);
    static engine::VAlign vAlignOf(const std::string& name);
};

} // namespace glimmet
