// Packs named frames into one sheet and writes it as PNG plus Sparrow/Starling TextureAtlas XML.
#pragma once

#include "Image.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace glimmet::bake {

struct PackedFrame {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool listed = true;  // named in the atlas XML; fonts describe their own glyphs instead
};

struct AtlasLayout {
    int width = 0;
    int height = 0;
    std::vector<PackedFrame> frames;  // in the order the frames were added
};

inline constexpr int kMaxSheetSide = 2048;

class AtlasPacker {
public:
    // Transparent pixels kept around every frame so that filtering never mixes neighbours.
    explicit AtlasPacker(int padding = 2) : m_padding(padding) {}

    // Returns the frame's index in the layouts pack() makes. An unlisted frame takes its place on
    // the sheet but not in the atlas XML: font glyphs, which the font descriptors locate.
    size_t add(std::string name, Image image, bool listed = true);
    bool empty() const { return m_frames.empty(); }

    // Shelf packing into the smallest power-of-two sheet of at most kMaxSheetSide a side (the
    // largest texture older phones take); the same frames always give the same sheet. A layout
    // of width 0 means that the frames do not fit.
    AtlasLayout pack() const;
    Image compose(const AtlasLayout& layout) const;

    // Writes <folder>/<stem>.png and <folder>/<stem>.xml.
    bool write(const std::filesystem::path& folder, const std::string& stem, std::string& error) const;
    // The same for a layout pack() made, when the caller needs its places too.
    bool write(const AtlasLayout& layout, const std::filesystem::path& folder, const std::string& stem,
               std::string& error) const;

private:
    struct Frame {
        std::string name;
        Image image;
        bool listed = true;
    };
    bool tryPack(int width, int maxHeight, AtlasLayout& layout) const;

    int m_padding;
    std::vector<Frame> m_frames;
};

std::string atlasXml(const AtlasLayout& layout, const std::string& imagePath);

}  // namespace glimmet::bake
