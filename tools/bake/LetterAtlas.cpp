// Draws every frame of the letters library, with a flat white region for quads.
#include "LetterAtlas.hpp"

#include "AtlasPacker.hpp"
#include "FontFiles.hpp"
#include "FrameArt.hpp"
#include "GlyphRasteriser.hpp"
#include "Shapes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <vector>

namespace glimmet::bake {

namespace {

constexpr int kSize = kLetterFrameSize;
constexpr float kCentre = kSize / 2.0f;
// About 60 % of the frame for capitals, 55 % for icons; wide icons may use a little more width.
constexpr int kCapHeight = 66;
constexpr int kIconPixelSize = 70;
constexpr int kIconMaxExtent = 74;

// After the letters: digits 1..9 then 0, then the operators and the punctuation.
constexpr char32_t kDigitsAndSymbols[] = {U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U'0', U'+', U'-', U'/',
                                          U'*', U'=', U'.', U',', U'?', U'!', U'%'};
constexpr int kFirstDigit = 26;
constexpr int kFirstOperator = 36;
constexpr int kFirstPunctuation = 46;
constexpr int kLock = 41;
constexpr int kStarOutline = 42;
constexpr int kRadio = 51;
constexpr int kBackspace = 52;
constexpr int kMultiplierBack = 64;
constexpr int kMultiplierDouble = 65;
constexpr int kMultiplierTriple = 120;
constexpr int kWin = 87;
constexpr int kHighlightFirst = 92;
constexpr int kPointerUp = 96;
constexpr int kPointerPressed = 97;
// Nothing but the highlight ring touches the outer pixels, so a scaled tile shows no seam at its edge.
constexpr float kClearEdge = 4.5f;
// Colour marks end a pixel above the capitals' tops.
constexpr float kColourMarkBottom = kCentre - kCapHeight / 2.0f - 1.5f;

class Builder {
public:
    Builder(GlyphRasteriser& letters, GlyphRasteriser& icons, AtlasPacker& sheet)
        : m_letters(letters), m_icons(icons), m_packer(sheet) {}

    bool build(const BakeConfig& config, std::string& error) {
        m_letterPixelSize = pixelSizeForCapHeight(m_letters, kCapHeight);
        const int baseline = static_cast<int>(std::lround(kCentre + kCapHeight / 2.0f));
        for (int i = 0; i < 26; ++i) {
            if (!addText(i, static_cast<char32_t>(U'A' + i), baseline, error)) return false;
        }
        for (int i = 0; i < 10; ++i) {
            if (!addText(kFirstDigit + i, kDigitsAndSymbols[i], baseline, error)) return false;
        }
        for (int i = 0; i < 10; ++i) {
            // The operators fill 36-40; the punctuation follows the lock and stars at 46-50.
            const int glyph = i < 5 ? kFirstOperator + i : kFirstPunctuation + (i - 5);
            if (!addSymbol(glyph, kDigitsAndSymbols[10 + i], error)) return false;
        }
        if (!addIcon(kLock, U'\uf023', error) || !addIcon(kStarOutline, U'\uf006', error) || !addStars(error) ||
            !addIcon(kRadio, U'\uf192', error)) {
            return false;
        }
        addBackspace();
        for (const IconEntry& icon : config.icons) {
            if (!addIcon(icon.value, icon.codePoint, error)) {
                error = "icon \"" + icon.id + "\": " + error;
                return false;
            }
        }
        if (!addMultiplier(error)) return false;
        if (!addIcon(kWin, *fixedLetterIcon(kWin), error)) return false;
        addHighlights();
        addColourMarks();
        if (!addPointers(error)) return false;

        Image white(4, 4);
        white.fillRect(0, 0, 4, 4, Rgba{255, 255, 255, 255});
        m_packer.add("white", std::move(white));
        return true;
    }

private:
    void add(int number, const Mask& frame) { m_packer.add(letterFrameName(number), frame.toWhiteImage()); }

    bool missing(char32_t code, const char* font, std::string& error) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(code));
        error = std::string("the character ") + hex + " is missing from " + font;
        return false;
    }

    bool addText(int number, char32_t code, int baseline, std::string& error) {
        const auto glyph = m_letters.render(code);
        if (!glyph) return missing(code, fonts::kSpartanBold, error);
        Mask frame(kSize, kSize);
        placeOnBaseline(frame, *glyph, baseline, kCentre);
        add(number, frame);
        return true;
    }

    // Symbols sit in the middle of the tile rather than on the letters' baseline: a lone "." or ","
    // on a key must read at a glance.
    bool addSymbol(int number, char32_t code, std::string& error) {
        // The hyphen is shorter than the plus beside it; the true minus sign matches it.
        if (code == U'-' && m_letters.hasGlyph(U'\u2212')) code = U'\u2212';
        // The asterisk is drawn superscript-small in text faces; a key needs it at operator size.
        std::optional<RenderedGlyph> glyph;
        if (code == U'*') {
            m_letters.setPixelSize(m_letterPixelSize * 3 / 2);
            glyph = m_letters.render(code);
            m_letters.setPixelSize(m_letterPixelSize);
        } else {
            glyph = m_letters.render(code);
        }
        if (!glyph) return missing(code, fonts::kSpartanBold, error);
        Mask frame(kSize, kSize);
        placeCentred(frame, *glyph, kCentre, kCentre);
        add(number, frame);
        return true;
    }

    bool addIcon(int number, char32_t code, std::string& error) {
        const auto glyph = renderIcon(m_icons, code, kIconPixelSize, kIconMaxExtent);
        if (!glyph) return missing(code, fonts::kForkAwesome, error);
        Mask frame(kSize, kSize);
        placeCentred(frame, *glyph, kCentre, kCentre);
        add(number, frame);
        return true;
    }

    bool addStars(std::string& error) {
        struct Placement {
            int pixelSize;
            std::vector<Point> centres;
        };
        // One star full size, two side by side, three in a shallow arc with the middle one raised.
        const Placement ratings[] = {
            {kIconPixelSize, {{kCentre, kCentre}}},
            {44, {{kCentre - 22.0f, kCentre}, {kCentre + 22.0f, kCentre}}},
            {36, {{kCentre - 33.0f, kCentre + 6.0f}, {kCentre, kCentre - 8.0f}, {kCentre + 33.0f, kCentre + 6.0f}}},
        };
        for (int rating = 0; rating < 3; ++rating) {
            m_icons.setPixelSize(ratings[rating].pixelSize);
            const auto star = m_icons.render(U'\uf005');
            if (!star) return missing(U'\uf005', fonts::kForkAwesome, error);
            Mask frame(kSize, kSize);
            for (const Point centre : ratings[rating].centres) placeCentred(frame, *star, centre.x, centre.y);
            add(kStarOutline + 1 + rating, frame);
        }
        m_icons.setPixelSize(kIconPixelSize);
        return true;
    }

    // A key-cap backspace: a tag pointing left with a cross cut out of it.
    void addBackspace() {
        Mask frame(kSize, kSize);
        const float top = kCentre - 22.0f;
        const float bottom = kCentre + 22.0f;
        const float tip = kCentre - 38.0f;
        const float shoulder = kCentre - 14.0f;
        const float right = kCentre + 36.0f;
        const std::vector<Point> outline = {{tip, kCentre}, {shoulder, top}, {right, top}, {right, bottom}, {shoulder, bottom}};
        frame.paint([tag = shapes::polygon(outline)](float x, float y) { return tag(x, y) - 3.0f; });
        const Point crossCentre{kCentre + 10.0f, kCentre};
        const float arm = 9.0f;
        frame.erase(shapes::capsule({crossCentre.x - arm, crossCentre.y - arm}, {crossCentre.x + arm, crossCentre.y + arm}, 3.5f));
        frame.erase(shapes::capsule({crossCentre.x - arm, crossCentre.y + arm}, {crossCentre.x + arm, crossCentre.y - arm}, 3.5f));
        add(kBackspace, frame);
    }

    // The badge is a pill in the top-right corner, in the band above the capitals and clear of the
    // frame's edge, so no letter's leg or tail runs into it; its "x2" or "x3" shares its centre so
    // that the game can lay the tinted value straight over the white badge.
    bool addMultiplier(std::string& error) {
        constexpr float halfWidth = 17.0f;
        constexpr float halfHeight = 7.0f;
        constexpr float edge = 5.0f;
        static_assert(edge + 2 * halfHeight < kCentre - kCapHeight / 2.0f, "the badge must stay above the capitals");
        const Point centre{kSize - edge - halfWidth, edge + halfHeight};
        Mask badge(kSize, kSize);
        badge.paint(shapes::roundedBox(centre, halfWidth, halfHeight, halfHeight));
        add(kMultiplierBack, badge);

        constexpr int capHeight = 9;
        m_letters.setPixelSize(pixelSizeForCapHeight(m_letters, capHeight));
        const auto times = m_letters.render(U'x');
        bool ok = static_cast<bool>(times);
        for (const auto& [number, digit] : {std::pair{kMultiplierDouble, U'2'}, std::pair{kMultiplierTriple, U'3'}}) {
            const auto value = m_letters.render(digit);
            if (!times || !value) {
                ok = false;
                break;
            }
            constexpr float gap = 1.0f;
            const float width = static_cast<float>(times->bitmap.width() + value->bitmap.width()) + gap;
            const float left = centre.x - width / 2.0f;
            const int baseline = static_cast<int>(std::lround(centre.y + capHeight / 2.0f));
            Mask mark(kSize, kSize);
            placeOnBaseline(mark, *times, baseline, left + static_cast<float>(times->bitmap.width()) / 2.0f);
            placeOnBaseline(mark, *value, baseline,
                            left + static_cast<float>(times->bitmap.width()) + gap + static_cast<float>(value->bitmap.width()) / 2.0f);
            add(number, mark);
        }
        m_letters.setPixelSize(m_letterPixelSize);
        return ok || missing(U'x', fonts::kSpartanBold, error);
    }

    // One shape per palette colour index, so that a player who cannot tell two tile colours apart
    // can still find a flush. Capitals take the frame's middle and the multiplier badge the
    // top-right corner above them: the shapes fill the top-left corner above the capitals, inside
    // the clear edge. They differ in outline, not only in size, to stay apart on a small tile.
    void addColourMarks() {
        const float h = (kColourMarkBottom - kClearEdge) / 2.0f;
        const Point c{kClearEdge + h, kClearEdge + h};
        const float arm = h * 0.36f;
        // A five-pointed star is shorter than it is wide: it takes the corner's height, set lower.
        const float starRadius = 2.0f * h / (1.0f + std::cos(std::numbers::pi_v<float> / 5.0f)) * 0.97f;
        const Point starCentre{c.x, c.y - h + starRadius};
        // No diamond: at the 7 pixels of a small phone's mark it reads as the circle.
        const Distance marks[kColourMarkCount] = {
            shapes::circle(c, h),
            shapes::polygon({{c.x, c.y - h}, {c.x + h, c.y + h}, {c.x - h, c.y + h}}),
            shapes::roundedBox(c, h, h, 0.5f),
            [bar = shapes::capsule({c.x - h + arm, c.y}, {c.x + h - arm, c.y}, arm),
             post = shapes::capsule({c.x, c.y - h + arm}, {c.x, c.y + h - arm}, arm)](float x, float y) {
                return std::min(bar(x, y), post(x, y));
            },
            shapes::polygon(shapes::starCorners(starCentre, 5, starRadius, starRadius * 0.52f)),
            shapes::ring(c, h * 0.72f, h * 0.4f),
            shapes::roundedBox(c, h, h * 0.4f, 0.5f),
        };
        for (int index = 0; index < kColourMarkCount; ++index) {
            Mask frame(kSize, kSize);
            frame.paint(marks[index]);
            add(kFirstColourMark + index, frame);
        }
    }

    // A glow along the tile's edge that grows from faint to strong over four frames.
    void addHighlights() {
        for (int step = 0; step < 4; ++step) {
            const float strength = 0.3f + 0.7f * static_cast<float>(step) / 3.0f;
            const float lineWidth = 3.0f + static_cast<float>(step);
            const float half = kCentre - 2.0f - lineWidth / 2.0f;
            const auto box = shapes::roundedBox({kCentre, kCentre}, half, half, 12.0f);
            Mask frame(kSize, kSize);
            for (int y = 0; y < kSize; ++y) {
                for (int x = 0; x < kSize; ++x) {
                    const float inside = -box(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                    if (inside < 0.0f) continue;
                    frame.set(x, y, 0.45f * strength * std::exp(-inside / (4.0f + 2.0f * static_cast<float>(step))));
                }
            }
            frame.paint(shapes::roundedBoxOutline({kCentre, kCentre}, half, half, 12.0f, lineWidth), strength);
            add(kHighlightFirst + step, frame);
        }
    }

    bool addPointers(std::string& error) {
        const char32_t hand = *fixedLetterIcon(kPointerUp);
        const auto glyph = renderIcon(m_icons, hand, kIconPixelSize, kIconMaxExtent);
        if (!glyph) return missing(hand, fonts::kForkAwesome, error);
        // The hand sits a little low so that the press ring above its fingertip stays inside the frame.
        Mask up(kSize, kSize);
        placeCentred(up, *glyph, kCentre, kCentre + 8.0f);
        add(kPointerUp, up);

        int left = 0, top = 0, right = 0, bottom = 0;
        up.inkBounds(left, top, right, bottom);
        float sum = 0.0f, weight = 0.0f;
        for (int x = left; x <= right; ++x) {
            for (int y = top; y < top + 4; ++y) {
                sum += up.at(x, y) * (static_cast<float>(x) + 0.5f);
                weight += up.at(x, y);
            }
        }
        const Point fingertip{weight > 0.0f ? sum / weight : kCentre, static_cast<float>(top) + 3.0f};
        Mask pressed = up;
        pressed.paint(shapes::ring(fingertip, 12.0f, 3.0f));
        add(kPointerPressed, pressed);
        return true;
    }

    GlyphRasteriser& m_letters;
    GlyphRasteriser& m_icons;
    int m_letterPixelSize = 0;
    AtlasPacker& m_packer;
};

}  // namespace

std::string letterFrameName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "library-letters/%04d", number);
    return name;
}

bool addLetterFrames(const BakeConfig& config, AtlasPacker& sheet, std::string& error) {
    auto letters = GlyphRasteriser::open(fonts::kSpartanBold, fonts::kSpartanPackage, error);
    if (!letters) return false;
    auto icons = GlyphRasteriser::open(fonts::kForkAwesome, fonts::kForkAwesomePackage, error);
    if (!icons) return false;
    Builder builder(*letters, *icons, sheet);
    return builder.build(config, error);
}

}  // namespace glimmet::bake
