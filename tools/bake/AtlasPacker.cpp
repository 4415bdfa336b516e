// Shelf packing of atlas frames and the TextureAtlas XML the game's asset store reads.
#include "AtlasPacker.hpp"

#include "TextFile.hpp"

#include <algorithm>
#include <numeric>
#include <sstream>

namespace glimmet::bake {

namespace {

// Gives the smallest power of two not below value: 300 becomes 512, while 1, zero and negatives
// give 1. tryPack passes at most kMaxSheetSide, itself a power of two, so rounding never goes past
// the limit.
int nextPowerOfTwo(int value) {
    int result = 1;
    while (result < value) result *= 2;
    return result;
}

// Works in one pass over the input, so the ampersands it writes are not escaped again. An
// apostrophe stays as it is, because atlasXml puts its attributes in double quotes.
std::string escapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

// Frames are only ever appended, so an index stays valid for every later layout.
size_t AtlasPacker::add(std::string name, Image image, bool listed) {
    m_frames.push_back({std::move(name), std::move(image), listed});
    return m_frames.size() - 1;
}

// Fills shelves from left to right for one sheet width. On false the layout is only partly filled
// and must be dropped, as pack() does.
bool AtlasPacker::tryPack(int width, int maxHeight, AtlasLayout& layout) const {
    // Tallest first, names breaking ties, so that the layout never depends on insertion order
    // of equal frames and shelves waste little height.
    std::vector<size_t> order(m_frames.size());
    // Indices are sorted instead of the frames, because callers hold positions in m_frames.
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        if (m_frames[a].image.height() != m_frames[b].image.height()) {
            return m_frames[a].image.height() > m_frames[b].image.height();
        }
        return m_frames[a].name < m_frames[b].name;
    });

    layout.frames.assign(m_frames.size(), {});
    int shelfY = 0;
    int shelfHeight = 0;
    int cursorX = 0;
    for (size_t index : order) {
        const Image& image = m_frames[index].image;
        const int cellWidth = image.width() + 2 * m_padding;
        const int cellHeight = image.height() + 2 * m_padding;
        if (cellWidth > width) return false;
        // With width 64 and padding 2, frames 20 wide take cells of 24. The third would end at 48
        // + 24 = 72, so it opens a new shelf at x 0.
        if (cursorX + cellWidth > width) {
            shelfY += shelfHeight;
            cursorX = 0;
            shelfHeight = 0;
        }
        if (shelfY + cellHeight > maxHeight) return false;
        // The stored place is that of the picture, not of its cell, so neighbouring pictures lie
        // twice the padding apart.
        layout.frames[index] = {m_frames[index].name, cursorX + m_padding, shelfY + m_padding, image.width(), image.height(),
                                m_frames[index].listed};
        cursorX += cellWidth;
        shelfHeight = std::max(shelfHeight, cellHeight);
    }
    layout.width = width;
    // The floor of 1 gives a packer without frames a real sheet of 16 by 1, so width 0 keeps its
    // one meaning: nothing fits.
    layout.height = nextPowerOfTwo(std::max(shelfY + shelfHeight, 1));
    return true;
}

AtlasLayout AtlasPacker::pack() const {
    AtlasLayout best;
    long long bestArea = -1;
    // Tries each power of two from 16 to 2048. If every width fails, best keeps width 0, which
    // write() reports as an error.
    for (int width = 16; width <= kMaxSheetSide; width *= 2) {
        AtlasLayout candidate;
        if (!tryPack(width, kMaxSheetSide, candidate)) continue;
        const long long area = static_cast<long long>(candidate.width) * candidate.height;
        // Smaller area wins; at equal area the squarer sheet, which suits texture limits better.
        if (bestArea < 0 || area < bestArea ||
            (area == bestArea && std::abs(candidate.width - candidate.height) < std::abs(best.width - best.height))) {
            // Both comparisons are strict, so on a full tie the narrower sheet stays: 256 by 512
            // is kept over 512 by 256.
            best = std::move(candidate);
            bestArea = area;
        }
    }
    return best;
}

// Pairs frames and places by index, so the layout must come from this packer with the same frames.
// Unlisted frames are drawn too.
Image AtlasPacker::compose(const AtlasLayout& layout) const {
    Image sheet(layout.width, layout.height);
    for (size_t i = 0; i < m_frames.size() && i < layout.frames.size(); ++i) {
        sheet.blit(m_frames[i].image, layout.frames[i].x, layout.frames[i].y);
    }
    return sheet;
}

std::string atlasXml(const AtlasLayout& layout, const std::string& imagePath) {
    // The pointers refer into layout.frames, so sorting by name leaves the layout's own order
    // alone.
    std::vector<const PackedFrame*> byName;
    for (const PackedFrame& frame : layout.frames) {
        if (frame.listed) byName.push_back(&frame);
    }
    std::sort(byName.begin(), byName.end(), [](const PackedFrame* a, const PackedFrame* b) { return a->name < b->name; });

    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml << "<TextureAtlas imagePath=\"" << escapeXml(imagePath) << "\">\n";
    for (const PackedFrame* frame : byName) {
        xml << "  <SubTexture name=\"" << escapeXml(frame->name) << "\" x=\"" << frame->x << "\" y=\"" << frame->y
            << "\" width=\"" << frame->width << "\" height=\"" << frame->height << "\"/>\n";
    }
    xml << "</TextureAtlas>\n";
    return xml.str();
}

bool AtlasPacker::write(const std::filesystem::path& folder, const std::string& stem, std::string& error) const {
    return write(pack(), folder, stem, error);
}

bool AtlasPacker::write(const AtlasLayout& layout, const std::filesystem::path& folder, const std::string& stem,
                        std::string& error) const {
    if (layout.width == 0) {
        error = "the frames of " + stem + " do not fit on a " + std::to_string(kMaxSheetSide) + "-pixel sheet (this is a bug in the baker)";
        return false;
    }
    // The picture goes first, and no XML is written if it fails. The XML names the picture without
    // its folder.
    if (!savePng(compose(layout), folder / (stem + ".png"), error)) return false;
    return writeTextFile(folder / (stem + ".xml"), atlasXml(layout, stem + ".png"), error);
}

}  // namespace glimmet::bake
