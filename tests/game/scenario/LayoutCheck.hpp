// The layout check over a runner dump: every text a player sees lies on the screen and in its
// panel, clear of other texts and of what is drawn over it, legible against what is under it,
// and (on a small screen) not too small to read. Each finding names the screen, text and rule.
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace glimmet::testing {

enum class LayoutRule { OnScreen, InPanel, NoOverlap, Contrast, NotHidden, GlyphLine };

inline const char* ruleName(LayoutRule rule)
{
    switch (rule) {
    case LayoutRule::OnScreen: return "leaves the screen";
    case LayoutRule::InPanel: return "leaves its panel";
    case LayoutRule::NoOverlap: return "overlaps another text";
    case LayoutRule::Contrast: return "too little contrast";
    case LayoutRule::NotHidden: return "partly hidden under something drawn over it";
    case LayoutRule::GlyphLine: return "glyph line too short";
    }
    return "?";
}

struct LayoutFinding {
    std::string screen;
    std::string text;
    LayoutRule rule = LayoutRule::OnScreen;
    std::string detail;

    std::string describe() const { return screen + ": \"" + text.substr(0, 60) + "\": " + ruleName(rule) + " (" + detail + ")"; }
};

struct LayoutLimits {
    // 0 leaves the glyph line unchecked; the small screen asks for 9 px.
    double minGlyphLine = 0;
};

namespace layout {

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    static Box of(const nlohmann::json& r)
    {
        return {r.value("x", 0.0), r.value("y", 0.0), r.value("width", 0.0), r.value("height", 0.0)};
    }
    Box meet(const Box& o) const
    {
        const double l = std::max(x, o.x), t = std::max(y, o.y);
        return {l, t, std::min(right(), o.right()) - l, std::min(bottom(), o.bottom()) - t};
    }
    // How far this box reaches past `outer` on its worst side; 0 when inside.
    double beyond(const Box& outer) const
    {
        return std::max({outer.x - x, outer.y - y, right() - outer.right(), bottom() - outer.bottom(), 0.0});
    }
    std::string str() const
    {
        std::ostringstream out;
        out << std::lround(x) << "," << std::lround(y) << " " << std::lround(w) << "x" << std::lround(h);
        return out.str();
    }
};

// Relative luminance and contrast ratio as WCAG 2 defines them.
inline double luminance(std::uint32_t rgb)
{
    const auto channel = [](std::uint32_t v) {
        const double c = static_cast<double>(v & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
}

inline double contrast(std::uint32_t a, std::uint32_t b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour a text of this tint shows at this alpha over that background.
inline std::uint32_t blended(std::uint32_t tint, std::uint32_t under, double alpha)
{
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const double c = static_cast<double>((tint >> shift) & 0xFF) * alpha + static_cast<double>((under >> shift) & 0xFF) * (1 - alpha);
        out |= static_cast<std::uint32_t>(std::clamp(std::lround(c), 0L, 255L)) << shift;
    }
    return out;
}

inline std::string hex(std::uint32_t rgb)
{
    std::ostringstream out;
    out << "#" << std::hex << std::uppercase;
    out.width(6);
    out.fill('0');
    out << rgb;
    return out.str();
}

struct SeenText {
    const nlohmann::json* node = nullptr;
    Box glyphs;
};

// Texts drawn faded this far are disabled controls, or a header behind a panel: seen, not read.
constexpr double FAINT_ALPHA = 0.7;
// Bold titles this large read at a lower contrast.
constexpr double LARGE_BOLD_SIZE = 18;
// Every bold face's name starts so; the body face is lighter.
constexpr const char* BOLD_FONT = "BrandonRegular";
// A text this hidden is not shown at all, only left under what covers it.
constexpr double HIDDEN = 0.95;
constexpr double PARTLY_HIDDEN = 0.05;
// Glyph boxes include a little blank around each glyph.
constexpr double SLACK = 1.0;

template <typename Visit>
void eachNode(const nlohmann::json& node, const Visit& visit)
{
    visit(node);
    if (node.contains("children"))
        for (const auto& child : node["children"])
            eachNode(child, visit);
}

} // namespace layout

// The findings of every rule on one dump.
inline std::vector<LayoutFinding> checkLayout(const nlohmann::json& dump, const std::string& screen, const LayoutLimits& limits = {})
{
    using namespace layout;
    std::vector<LayoutFinding> found;
    const Box stage{0, 0, dump["stage"].value("width", 0.0), dump["stage"].value("height", 0.0)};
    const auto& tree = dump.value("tree", nlohmann::json::object());

    std::vector<Box> panels;
    std::vector<SeenText> seen;
    eachNode(tree, [&](const nlohmann::json& node) {
        if (node.contains("panel") && node.value("visible", false) && node.value("alpha", 0.0) > FAINT_ALPHA)
            panels.push_back(Box::of(node["panel"]));
        if (!node.contains("text") || !node.contains("glyphs") || !node.value("visible", false) || node.value("alpha", 0.0) <= 0.05)
            return;
        const std::string text = node.value("text", "");
        const Box glyphs = Box::of(node["glyphs"]);
        if (glyphs.empty() || text.find_first_not_of(" \n") == std::string::npos || node.value("covered", 0.0) >= HIDDEN)
            return;
        // A text paged out of its clip, or on a card beside the screen, is not on show.
        const Box open = node.contains("clip") ? Box::of(node["clip"]).meet(stage) : stage;
        if (glyphs.meet(open).empty())
            return;
        seen.push_back({&node, glyphs});
    });

    for (const auto& t : seen) {
        const auto& node = *t.node;
        const std::string text = node.value("text", "");
        const auto add = [&](LayoutRule rule, const std::string& detail) { found.push_back({screen, text, rule, detail}); };

        if (t.glyphs.beyond(stage) > SLACK)
            add(LayoutRule::OnScreen, "glyphs " + t.glyphs.str());
        if (node.contains("clip") && t.glyphs.beyond(Box::of(node["clip"])) > SLACK)
            add(LayoutRule::InPanel, "glyphs " + t.glyphs.str() + " cut by the clip " + Box::of(node["clip"]).str());
        // The panel it stands on is the last drawn one under the middle of its glyphs.
        const double midX = t.glyphs.x + t.glyphs.w / 2, midY = t.glyphs.y + t.glyphs.h / 2;
        for (auto panel = panels.rbegin(); panel != panels.rend(); ++panel) {
            if (midX < panel->x || midX >= panel->right() || midY < panel->y || midY >= panel->bottom())
                continue;
            if (t.glyphs.beyond(*panel) > SLACK)
                add(LayoutRule::InPanel, "glyphs " + t.glyphs.str() + ", panel " + panel->str());
            break;
        }

        const double covered = node.value("covered", 0.0);
        if (covered > PARTLY_HIDDEN)
            add(LayoutRule::NotHidden, std::to_string(std::lround(covered * 100)) + "% covered");

        const double alpha = node.value("alpha", 1.0);
        const bool bold = node.value("font", "").rfind(BOLD_FONT, 0) == 0;
        const double needed = alpha < FAINT_ALPHA ? 1.5 : bold && node.value("size", 0.0) >= LARGE_BOLD_SIZE ? 3.0 : 4.5;
        std::vector<std::uint32_t> tints;
        if (node.contains("tints"))
            tints = node["tints"].get<std::vector<std::uint32_t>>();
        else
            tints.push_back(node.value("tint", 0u));
        double worst = 100;
        std::string pair;
        for (const auto& under : node.value("under", nlohmann::json::array()))
            for (const auto tint : tints) {
                const auto shown = blended(tint, under.get<std::uint32_t>(), std::min(alpha, 1.0));
                if (const double ratio = contrast(shown, under.get<std::uint32_t>()); ratio < worst) {
                    worst = ratio;
                    pair = hex(tint) + " on " + hex(under.get<std::uint32_t>());
                }
            }
        if (worst + 1e-9 < needed) {
            std::ostringstream detail;
            detail.precision(3);
            detail << worst << ":1, " << pair << ", needs " << needed << ":1";
            add(LayoutRule::Contrast, detail.str());
        }

        if (limits.minGlyphLine > 0 && node.value("glyphLine", 0.0) + 1e-9 < limits.minGlyphLine)
            add(LayoutRule::GlyphLine, std::to_string(node.value("glyphLine", 0.0)) + " px");
    }

    for (std::size_t i = 0; i < seen.size(); ++i)
        for (std::size_t j = i + 1; j < seen.size(); ++j) {
            const Box overlap = seen[i].glyphs.meet(seen[j].glyphs);
            if (overlap.w > SLACK && overlap.h > SLACK)
                found.push_back({screen, seen[i].node->value("text", ""), LayoutRule::NoOverlap,
                                 "with \"" + seen[j].node->value("text", "").substr(0, 40) + "\" over " + overlap.str()});
        }
    return found;
}

} // namespace glimmet::testing
