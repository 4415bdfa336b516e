// The regions of a Sparrow/Starling texture atlas XML (<TextureAtlas imagePath><SubTexture .../>).
#pragma once

#include "engine/display/Point.hpp"
#include "engine/display/Rectangle.hpp"

#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace glimmet::engine {

class Texture;

class TextureAtlas {
public:
    struct Region {
        std::string name;
        // The area in the sheet: for a rotated region, the upright picture's height x width.
        Rectangle region;
        std::optional<Rectangle> frame;
        bool rotated = false;
        std::optional<Point> pivot;
    };

    static bool isAtlas(const pugi::xml_document& document);
    // Reads the regions under the document's <TextureAtlas>. A broken SubTexture is left out
    // and described in `warnings`, as are (once each) attributes and elements it does not know;
    // a document that is no atlas gives an error.
    static std::optional<TextureAtlas> parse(const pugi::xml_document& document, std::string* error = nullptr);

    const std::string& imagePath() const { return m_imagePath; }
    const std::vector<Region>& regions() const { return m_regions; }
    const std::vector<std::string>& warnings() const { return m_warnings; }

    // Named textures cut from the atlas picture; regions reaching past it are cut short
    // and reported in `warnings`.
    std::vector<std::pair<std::string, std::shared_ptr<Texture>>> createTextures(
        const std::shared_ptr<Texture>& atlas, std::vector<std::string>* warnings = nullptr) const;

private:
    std::string m_imagePath;
    std::vector<Region> m_regions;
    std::vector<std::string> m_warnings;
};

} // namespace glimmet::engine
