// Named colours, the two text fonts and the text style of every kind of label.
#pragma once

#include <nlohmann/json.hpp>
#include <map>
#include <string>

namespace glimmet {

struct TextStyle {
    std::string font;
    int color = 16777215;
    int size = 0;
    std::string hAlign;
    std::string vAlign;

    // The fields as a text field's configuration record.
    nlohmann::json toJson() const;
    bool operator==(const TextStyle&) const = default;
};

class Stylesheet {
public:
    static constexpr int FALLBACK_COLOUR = 52224;
    static constexpr const char* TITLE_FONT = "BrandonRegular-46";
    static constexpr const char* BODY_FONT = "BrandonLight-46";

    Stylesheet();

    // The style, or generic/body when the group or the name is missing.
    TextStyle getStyle(const std::string& group, const std::string& name) const;
    // The same style as a text's configuration record, made when the style is set rather than at
    // every text that takes it.
    const nlohmann::json& styleRecord(const std::string& group, const std::string& name) const;
    void setStyle(const std::string& group, const std::string& name, TextStyle style);
    bool hasStyle(const std::string& group, const std::string& name) const;

    // A named colour, FALLBACK_COLOUR (green) for a name the table lacks.
    int getColour(const std::string& name) const;
    std::string getColourHex(const std::string& name) const;
    // Lower-case hexadecimal without prefix or leading zeros ("ff80" for 0x00FF80).
    static std::string hex(int colour);

    // Sizes are written for a 60-pixel tile; each becomes floor(size * tileSize / 60). Applied
    // once: sizes are pixels afterwards, and scaling them again would compound.
    void setFontScales(int tileSize);

private:
    std::map<std::string, int> m_colours;
    struct Entry {
        TextStyle style;
        nlohmann::json record;
    };
    const Entry& entry(const std::string& group, const std::string& name) const;

    std::map<std::string, std::map<std::string, Entry>> m_styles;
    bool m_scaled = false;
};

} // namespace glimmet
