// A picture read into plain RGBA pixels, for use before (or without) a renderer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glimmet::engine {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgba; // 0xRRGGBBAA, row by row

    // Null (and a message in `error`) when the file is missing or not a picture.
    static std::optional<PixelImage> load(const std::string& path, std::string* error = nullptr);
    // Outside the picture reads as fully transparent black.
    std::uint32_t pixel(int x, int y) const;
};

} // namespace glimmet::engine
