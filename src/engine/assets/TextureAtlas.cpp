// The regions of a Sparrow/Starling texture atlas XML (<TextureAtlas imagePath><SubTexture .../>).
#include "engine/assets/TextureAtlas.hpp"

#include "engine/assets/UnknownFields.hpp"
#include "engine/render/Texture.hpp"

#include <charconv>
#include <cstring>
#include <set>

namespace glimmet::engine {

namespace {

// Absent reads as `fallback`; anything present must be a number, or the region is broken.
bool readNumber(const pugi::xml_node& node, const char* name, float fallback, float& out)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        out = fallback;
        return true;
    }
    const char* text = attribute.value();
    const char* end = text + std::strlen(text);
    // Success alone is not enough: "12px" parses as 12 but stops at the p, so it is refused, and
    // an empty value fails with an error.
    const auto [stop, error] = std::from_chars(text, end, out);
    return error == std::errc() && stop == end;
}

const std::set<std::string, std::less<>> kAtlasAttributes{"imagePath", "width", "height", "format"};
const std::set<std::string, std::less<>> kRegionAttributes{
    "name", "x", "y", "width", "height", "frameX", "frameY", "frameWidth", "frameHeight", "rotated", "pivotX", "pivotY"};

} // namespace

// An empty document has a null root whose name reads as "", so it is simply no atlas.
bool TextureAtlas::isAtlas(const pugi::xml_document& document)
{
    return std::strcmp(document.document_element().name(), "TextureAtlas") == 0;
}

// Only a wrong root fails the whole parse. Later problems become entries in m_warnings, so an
// atlas whose regions were all left out still comes back, with an empty region list.
std::optional<TextureAtlas> TextureAtlas::parse(const pugi::xml_document& document, std::string* error)
{
    if (!isAtlas(document)) {
        if (error)
            *error = "not a texture atlas: the root element is not <TextureAtlas>";
        return std::nullopt;
    }
    const pugi::xml_node root = document.document_element();
    TextureAtlas atlas;
    atlas.m_imagePath = root.attribute("imagePath").value();
    UnknownFields unknown;
    for (const pugi::xml_attribute& attribute : root.attributes())
        if (!kAtlasAttributes.contains(attribute.name()))
            unknown.add(std::string("TextureAtlas@") + attribute.name());
    for (const pugi::xml_node& node : root.children()) {
        if (node.type() != pugi::node_element)
            continue;
        if (std::strcmp(node.name(), "SubTexture") != 0) {
            unknown.add(std::string("<") + node.name() + ">");
            continue;
        }
        // Runs before the region is checked, so unknown attributes are reported even for a region
        // that is then left out.
        for (const pugi::xml_attribute& attribute : node.attributes())
            if (!kRegionAttributes.contains(attribute.name()))
                unknown.add(std::string("SubTexture@") + attribute.name());
        Region region;
        region.name = node.attribute("name").value();
        float x = 0, y = 0, width = 0, height = 0, frameX = 0, frameY = 0, frameWidth = 0, frameHeight = 0;
        float pivotX = 0, pivotY = 0;
        // The chain stops at the first bad number and leaves the later variables at 0; they go
        // unused because the region is then dropped.
        const bool numbers = readNumber(node, "x", 0, x) && readNumber(node, "y", 0, y) &&
                             readNumber(node, "width", 0, width) && readNumber(node, "height", 0, height) &&
                             readNumber(node, "frameX", 0, frameX) && readNumber(node, "frameY", 0, frameY) &&
                             readNumber(node, "frameWidth", 0, frameWidth) &&
                             readNumber(node, "frameHeight", 0, frameHeight) && readNumber(node, "pivotX", 0, pivotX) &&
                             readNumber(node, "pivotY", 0, pivotY);
        // A missing width or height has read as 0 and is refused here, while a missing x or y
        // stays valid at 0.
        if (region.name.empty() || !numbers || x < 0 || y < 0 || width <= 0 || height <= 0) {
            atlas.m_warnings.push_back("SubTexture \"" + region.name +
                                       "\" left out: it needs a name and a non-negative position and size");
            continue;
        }
        // As Starling reads it, x/y/width/height are the area in the sheet even for a region that
        // TexturePacker turned clockwise to pack it; the upright picture is height x width.
        region.rotated = std::strcmp(node.attribute("rotated").value(), "true") == 0;
        region.region = {x, y, width, height};
        // Frame offsets count only together with a positive frame size; frameX alone leaves the
        // frame unset.
        if (frameWidth > 0 && frameHeight > 0)
            region.frame = Rectangle{frameX, frameY, frameWidth, frameHeight};
        // One pivot attribute is enough, the other then being 0; with neither, the pivot stays
        // unset, which differs from a pivot at (0, 0).
        if (node.attribute("pivotX") || node.attribute("pivotY"))
            region.pivot = Point{pivotX, pivotY};
        atlas.m_regions.push_back(std::move(region));
    }
    // Added after the loop so that one warning covers the root and all the regions.
    if (!unknown.empty())
        atlas.m_warnings.push_back(unknown.warning("atlas"));
    return atlas;
}

// Keeps the order of the regions and does not merge equal names, so two regions with one name give
// two entries.
std::vector<std::pair<std::string, std::shared_ptr<Texture>>> TextureAtlas::createTextures(
    const std::shared_ptr<Texture>& atlas, std::vector<std::string>* warnings) const
{
    std::vector<std::pair<std::string, std::shared_ptr<Texture>>> textures;
    if (!atlas)
        return textures;
    for (const Region& region : m_regions) {
        if (region.rotated && atlas->rotated()) {
            if (warnings)
                warnings->push_back("SubTexture \"" + region.name +
                                    "\" left out: it is turned inside a picture that is itself a turned region; "
                                    "export the sheet from its own picture");
            continue;
        }
        // This test only reports: the region is still passed to subTexture() below, and without a
        // warnings list the test is skipped.
        if (warnings && (region.region.right() > atlas->uprightWidth() || region.region.bottom() > atlas->uprightHeight()))
            warnings->push_back("SubTexture \"" + region.name + "\" reaches past its picture and was cut short");
        auto texture = atlas->subTexture(region.region, region.frame, region.rotated);
        texture->setPivot(region.pivot);
        textures.emplace_back(region.name, std::move(texture));
    }
    return textures;
}

} // namespace glimmet::engine
