// An RGBA picture in memory and its PNG file form.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace glimmet::bake {

struct Rgba {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
    bool operator==(const Rgba&) const = default;
};

class Image {
public:
    Image() = default;
    Image(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }

    Rgba pixel(int x, int y) const;
    void setPixel(int x, int y, Rgba colour);
    void fillRect(int x, int y, int width, int height, Rgba colour);
    // Copies another picture in unchanged (no blending): atlas frames never overlap.
    void blit(const Image& source, int dx, int dy);

    const std::vector<Rgba>& pixels() const { return m_pixels; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Rgba> m_pixels;
};

bool savePng(const Image& image, const std::filesystem::path& path, std::string& error);
bool loadPng(const std::filesystem::path& path, Image& image, std::string& error);

}  // namespace glimmet::bake
