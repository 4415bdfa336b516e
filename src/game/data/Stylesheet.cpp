// The style table and its lookups.
#include "game/data/Stylesheet.hpp"

#include <cmath>
#include <cstdio>

namespace glimmet {

// These keys are the ones QuickText::configure reads from the "style" object of a text's record,
// so a renamed key would silently fall back to that text's default.
nlohmann::json TextStyle::toJson() const
{
    return {{"font", font}, {"color", color}, {"size", size}, {"hAlign", hAlign}, {"vAlign", vAlign}};
}

// The colours are filled in before the rows, because the rows take their colours from that table.
// Each row goes through setStyle, which gives it its record as well. The sizes here are still for
// the 60-pixel tile until setFontScales runs.
Stylesheet::Stylesheet()
{
    // Each value is one RGB integer, whether written in decimal or hexadecimal: 16777215 is
    // 0xFFFFFF and 65793 is 0x010101, so "black" is one step above pure black in each channel.
    m_colours = {
        // The greys that texts are drawn in, or white labels on, read at 4.5:1 on white and on the
        // panels' grey (greyOverlay); greyBorder and greyPale only draw lines and grounds.
        {"white", 16777215}, {"black", 65793}, {"grey", 0x6E6E6E}, {"greyBorder", 14606046},
        {"greyPale", 15724527}, {"greyOverlay", 15987699}, {"greyTitle", 0x6E6E6E}, {"greyBody", 0x5E5E5E},
        {"greyFooter", 0x6E6E6E}, {"bronze", 14394422}, {"silver", 14277081}, {"gold", 16763904},
        // Penalties: a red that reads at 4.5:1 on white and on the panels' grey.
        {"error", 0xC62828},
    };

    const std::string title = TITLE_FONT;
    const std::string body = BODY_FONT;
    // The styles get copies of these numbers, so they don't follow a later change to m_colours.
    // operator[] inserts 0 for a name the table lacks: a misspelt name here would not only give
    // black text but also make getColour find that 0 instead of FALLBACK_COLOUR.
    const int white = m_colours["white"];
    const int grey = m_colours["grey"];
    const int greyTitle = m_colours["greyTitle"];
    const int greyBody = m_colours["greyBody"];
    const int greyFooter = m_colours["greyFooter"];

    struct Row {
        const char* group;
        const char* name;
        TextStyle style;
    };
    // A group and a name together make the key, so "title" can stand in several groups. Two rows
    // with the same pair would not be reported: the later one would replace the earlier.
    const Row rows[] = {
        {"menu", "label", {title, white, 18, "center", "top"}},
        {"game", "text-left", {title, white, 22, "left", "top"}},
        {"game", "text-right", {title, white, 22, "right", "top"}},
        {"game", "text-center", {title, white, 22, "center", "top"}},
        {"game", "level-info-title", {title, white, 40, "center", "center"}},
        {"game", "level-info-requirements", {title, white, 22, "center", "top"}},
        {"game", "goal", {title, white, 22, "left", "center"}},
        {"game", "wordbar-left", {title, white, 22, "left", "center"}},
        {"game", "wordbar-right", {title, white, 22, "right", "center"}},
        {"overlay", "title", {title, white, 40, "center", "top"}},
        {"overlay", "title-small", {title, white, 34, "center", "top"}},
        {"overlay", "title-mini", {title, white, 30, "center", "top"}},
        {"overlay", "title-two", {body, greyTitle, 23, "center", "top"}},
        {"overlay", "title-two-mini", {body, greyTitle, 16, "center", "top"}},
        {"overlay", "subtitle", {title, greyBody, 18, "center", "top"}},
        {"overlay", "subtitle-left", {title, greyBody, 18, "left", "top"}},
        {"overlay", "body", {body, greyBody, 18, "center", "top"}},
        {"overlay", "body-left", {body, greyBody, 18, "left", "top"}},
        {"credits", "title", {title, greyBody, 30, "center", "center"}},
        {"credits", "body", {body, greyBody, 24, "center", "center"}},
        {"tutorial", "title", {title, greyBody, 24, "center", "center"}},
        {"tutorial", "body", {body, greyBody, 20, "center", "center"}},
        {"input", "big", {title, white, 40, "center", "center"}},
        {"header", "title", {body, white, 40, "center", "center"}},
        {"statistic", "title", {title, white, 22, "left", "top"}},
        {"statistic", "title-middle", {title, white, 22, "left", "center"}},
        {"statistic", "title-right", {body, greyTitle, 22, "right", "bottom"}},
        {"statistic", "body", {body, white, 22, "left", "top"}},
        {"tile", "multiplier", {title, white, 14, "right", "bottom"}},
        {"keyboard", "text", {title, white, 30, "center", "center"}},
        {"keyboard", "text-half", {title, white, 18, "center", "center"}},
        {"clock", "separator", {title, white, 22, "center", "top"}},
        {"generic", "button", {title, white, 22, "left", "top"}},
        {"generic", "button-small", {body, white, 18, "left", "top"}},
        {"generic", "button-subtitle", {body, white, 18, "left", "top"}},
        {"generic", "message", {body, white, 22, "center", "center"}},
        {"generic", "body", {title, greyBody, 18, "center", "top"}},
        {"generic", "statistic-label", {body, white, 22, "left", "top"}},
        {"generic", "statistic-label-center", {body, white, 22, "center", "top"}},
        {"generic", "statistic-label-right", {body, white, 22, "right", "top"}},
        {"generic", "statistic-label-middle", {body, white, 22, "center", "top"}},
        {"generic", "calendar-header", {title, grey, 18, "center", "center"}},
        {"generic", "calendar", {body, grey, 18, "center", "center"}},
        {"generic", "caveat", {body, greyTitle, 18, "center", "bottom"}},
        {"generic", "tab", {title, white, 20, "center", "center"}},
        {"generic", "footer-left", {body, greyFooter, 19, "left", "top"}},
        {"generic", "footer-right", {body, greyFooter, 19, "right", "top"}},
        {"generic", "home-user-name", {body, greyBody, 22, "right", "top"}},
    };
    for (const auto& row : rows)
        setStyle(row.group, row.name, row.style);
}

// Both levels are searched with find, so asking for an unknown style adds nothing to the map. The
// reference stays valid while other styles are added, since std::map doesn't move its elements. If
// generic/body were dropped from the constructor's rows, at() would throw for every missing style.
const Stylesheet::Entry& Stylesheet::entry(const std::string& group, const std::string& name) const
{
    if (const auto groupFound = m_styles.find(group); groupFound != m_styles.end())
        if (const auto found = groupFound->second.find(name); found != groupFound->second.end())
            return found->second;
    // generic/body is made by the constructor and can only be replaced, never removed.
    return m_styles.at("generic").at("body");
}

// Returns a copy, which keeps its values when setStyle or setFontScales later changes the table.
TextStyle Stylesheet::getStyle(const std::string& group, const std::string& name) const
{
    return entry(group, name).style;
}

// Returns a reference into the table, so a holder sees the new contents once setStyle replaces
// this style or setFontScales resizes it. It must not outlive the Stylesheet. A missing style
// gives the record of generic/body; hasStyle tells the two cases apart.
const nlohmann::json& Stylesheet::styleRecord(const std::string& group, const std::string& name) const
{
    return entry(group, name).record;
}

// Adds the style or replaces the one under the same group and name. The size is stored as given:
// after setFontScales has run it has to be in pixels already, because no later scaling will reach
// it.
void Stylesheet::setStyle(const std::string& group, const std::string& name, TextStyle style)
{
    // The record has to be made before the style is moved into the map, since the move may leave
    // the style's strings empty.
    nlohmann::json record = style.toJson();
    m_styles[group][name] = {std::move(style), std::move(record)};
}

// Tells whether the pair itself exists, without the generic/body fallback that getStyle applies.
bool Stylesheet::hasStyle(const std::string& group, const std::string& name) const
{
    const auto groupFound = m_styles.find(group);
    return groupFound != m_styles.end() && groupFound->second.contains(name);
}

int Stylesheet::getColour(const std::string& name) const
{
    const auto found = m_colours.find(name);
    return found == m_colours.end() ? FALLBACK_COLOUR : found->second;
}

// An unknown name gives the fallback's digits, "cc00", as 52224 is 0x00CC00.
std::string Stylesheet::getColourHex(const std::string& name) const
{
    return hex(getColour(name));
}

std::string Stylesheet::hex(int colour)
{
    // A 32-bit value has at most eight hexadecimal digits, so the buffer has room for them and the
    // terminating zero. The cast makes a negative colour print as its bit pattern: -1 gives
    // "ffffffff".
    char text[16] = {};
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(colour));
    return text;
}

void Stylesheet::setFontScales(int tileSize)
{
    // Later calls do nothing, even with another tile size, because the 60-pixel sizes are gone
    // after the first one.
    if (m_scaled)
        return;
    m_scaled = true;
    for (auto& [group, styles] : m_styles)
        for (auto& [name, entry] : styles) {
            // With a tile of 50, size 22 gives 22 * 50 / 60 = 18.33, stored as 18. Dividing by
            // 60.0 keeps the fraction until floor drops it.
            entry.style.size = static_cast<int>(std::floor(entry.style.size * tileSize / 60.0));
            // The record holds its own copy of the size, so without this styleRecord would still
            // hand out the unscaled one while getStyle gave the new one.
            entry.record = entry.style.toJson();
        }
}

} // namespace glimmet
