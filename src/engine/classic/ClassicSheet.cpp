// Decoding of an embedded sheet and the look-up of its frames and fonts.
#include "engine/classic/ClassicSheet.hpp"

#include "engine/log/Log.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>

namespace glimmet::engine {

namespace {

// Decodes an embedded PNG into one RGBA surface and answers look-ups of frames by name and fonts
// by pixel height. The counter here gives each sheet its id and is atomic, so sheets built on
// different threads still get different ones.
std::uint64_t nextSheetId()
{
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

} // namespace

ClassicSheet::ClassicSheet(const unsigned char* png, std::size_t size, std::map<std::string, ClassicRect> frames,
                           std::vector<ClassicFont> fonts)
    : m_frames(std::move(frames)), m_fonts(std::move(fonts)), m_id(nextSheetId())
{
    // font() takes the first size that is large enough, which is the smallest such size only in
    // this ascending order.
    std::sort(m_fonts.begin(), m_fonts.end(), [](const ClassicFont& a, const ClassicFont& b) { return a.size < b.size; });
    // The 1 makes SDL_image close the stream, on failure too.
    SurfacePtr decoded(IMG_Load_RW(SDL_RWFromConstMem(png, static_cast<int>(size)), 1));
    if (decoded)
        m_surface.reset(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!m_surface)
        Log::error(std::string("the loading screen's built-in art cannot be decoded (") + IMG_GetError()
                   + "); this is a bug in the build: rebuild the game");
}

const ClassicRect* ClassicSheet::frame(const std::string& name) const
{
    const auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : &it->second;
}

const ClassicFont* ClassicSheet::font(float pixels) const
{
    if (m_fonts.empty())
        return nullptr;
    for (const auto& font : m_fonts)
        if (static_cast<float>(font.size) >= pixels)
            return &font;
    // No size reaches the request: with sizes 16 and 32, asking for 40 gives 32.
    return &m_fonts.back();
}

} // namespace glimmet::engine
