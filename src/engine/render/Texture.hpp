// A region of a GPU texture (a whole picture or one frame of an atlas), with its trim frame.
#pragma once

#include "engine/display/Point.hpp"
#include "engine/display/Rectangle.hpp"

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

namespace glimmet::engine {

class Texture {
public:
    // The whole SDL texture. A null texture gives an empty region that draws nothing.
    explicit Texture(std::shared_ptr<SDL_Texture> texture);
    // `region` is in pixels of the SDL texture and is clamped to it. `frame` places a trimmed
    // region inside its original picture as Sparrow atlases give it: frame.x and frame.y are
    // zero or negative, frame.width and frame.height are the original size. A `rotated` region
    // holds its picture turned 90° clockwise, as TexturePacker packs it: `region` is the area
    // in the sheet (the upright picture's height x width) and the picture draws upright.
    Texture(std::shared_ptr<SDL_Texture> texture, Rectangle region, std::optional<Rectangle> frame = std::nullopt,
            bool rotated = false);

    // Uploads a surface; null (and a message in `error`) when there is no renderer or it fails.
    static std::shared_ptr<Texture> fromSurface(SDL_Renderer* renderer, SDL_Surface* surface,
                                                std::string* error = nullptr);

    // A region of this one, in this region's own pixels seen upright; clamped so it never reads
    // outside it. A part of a rotated texture is rotated with it; `rotated` is for parts of an
    // upright one (a part turned inside a turned picture would be upside down, which no exporter writes).
    std::shared_ptr<Texture> subTexture(Rectangle region, std::optional<Rectangle> frame = std::nullopt,
                                        bool rotated = false) const;

    SDL_Texture* sdlTexture() const { return m_texture.get(); }
    const std::shared_ptr<SDL_Texture>& sharedTexture() const { return m_texture; }
    const Rectangle& region() const { return m_region; }
    const std::optional<Rectangle>& frame() const { return m_frame; }
    bool rotated() const { return m_rotated; }
    // The point an artist marked as the picture's centre (in its upright pixels); an Image made
    // from this texture turns and scales about it.
    const std::optional<Point>& pivot() const { return m_pivot; }
    void setPivot(std::optional<Point> pivot) { m_pivot = pivot; }
    int atlasWidth() const { return m_atlasWidth; }
    int atlasHeight() const { return m_atlasHeight; }

    // The size an image of this texture has: the original size for a trimmed region.
    float width() const { return m_frame ? m_frame->width : uprightWidth(); }
    float height() const { return m_frame ? m_frame->height : uprightHeight(); }
    // The size of the pixels held in the sheet, seen upright (without a trimmed region's margins).
    float uprightWidth() const { return m_rotated ? m_region.height : m_region.width; }
    float uprightHeight() const { return m_rotated ? m_region.width : m_region.height; }

    // The name the asset store knows it by ("library-letters/0004"); empty for unnamed textures.
    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    // Where the region's pixels go inside width() x height().
    Rectangle drawRect() const;

private:
    std::string m_name;
    std::shared_ptr<SDL_Texture> m_texture;
    Rectangle m_region;
    std::optional<Rectangle> m_frame;
    bool m_rotated = false;
    std::optional<Point> m_pivot;
    int m_atlasWidth = 0;
    int m_atlasHeight = 0;
};

} // namespace glimmet::engine
