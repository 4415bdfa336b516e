// Puts every library and font size on one sheet, so that the game draws a screen from one texture.
#include "GameAtlas.hpp"

#include "BmFontWriter.hpp"
#include "FontFiles.hpp"
#include "GlyphRasteriser.hpp"
#include "InterfaceAtlas.hpp"
#include "LetterAtlas.hpp"
#include "LinkAtlas.hpp"
#include "TextFile.hpp"

#include <vector>

namespace glimmet::bake {

namespace {

constexpr const char* kSheet = "letters";

}  // namespace

bool bakeGameAtlas(const BakeConfig& config, const std::filesystem::path& textures, const std::filesystem::path& fonts,
                   std::string& error) {
    AtlasPacker sheet;
    if (!addLetterFrames(config, sheet, error) || !addInterfaceFrames(sheet, error)) return false;
    addLinkFrames(sheet);

    // Title SemiBold, body Regular: League Spartan Light is too faint for grey body text at 18 px,
    // and one weight step between them keeps titles and body apart.
    struct Face {
        const char* file;
        const char* name;
    };
    const Face faces[] = {{fonts::kSpartanSemiBold, "BrandonRegular"}, {fonts::kSpartanRegular, "BrandonLight"}};
    std::vector<BmFontGlyphs> baked;
    for (const Face& face : faces) {
        auto font = GlyphRasteriser::open(face.file, fonts::kSpartanPackage, error);
        if (!font) return false;
        for (int size : kFontSizes) {
            auto glyphs = addBmFont(*font, face.name, size, sheet, error);
            if (!glyphs) return false;
            baked.push_back(std::move(*glyphs));
        }
    }

    const AtlasLayout layout = sheet.pack();
    if (!sheet.write(layout, textures, kSheet, error)) return false;
    for (const BmFontGlyphs& font : baked) {
        const auto file = fonts / (font.face + "-" + std::to_string(font.size) + ".fnt");
        if (!writeTextFile(file, bmFontDescriptor(font, layout, std::string(kSheet) + ".png"), error)) return false;
    }
    return true;
}

}  // namespace glimmet::bake
