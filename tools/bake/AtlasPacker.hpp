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
};

struct AtlasLayout {
    int width = 0;
    int height = 0;
    std::vector<PackedFrame> frames;  // in the order the frames were added
};

class AtlasPacker {
public:
    // Transparent pixels kept around every frame so that filtering never mixes neighbours.
    explicit AtlasPacker(int padding = 2) : m_padding(padding) {}

    void add(std::string name, Image image);
    bool empty() const { return m_frames.empty(); }

    // Shelf packing into the smallest power-of-two sheet; the same frames always give the same sheet.
    AtlasLayout pack() const;
    Image compose(const AtlasLayout& layout) const;

    // Writes <folder>/<stem>.png and <folder>/<stem>.xml.
    bool write(const std::filesystem::path& folder, const std::string& stem, std::string& error) const;

private:
    struct Frame {
        std::string name;
        Image image;
    };
    bool tryPack(int width, int maxHeight, AtlasLayout& layout) const;

    int m_padding;
    std::vector<Frame> m_frames;
};

std::string atlasXml(const AtlasLayout& layout, const std::string& imagePath);

}  // namespace glimmet::bake
