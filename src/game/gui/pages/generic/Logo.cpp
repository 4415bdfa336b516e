// Logo: the halves side by side with a gap that follows the art's height, the marks after them.
#include "game/gui/pages/generic/Logo.hpp"

#include "game/Assets.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/display/QuickImage.hpp"

namespace glimmet {

namespace {

// Fractions of the art's own size: the first is taken from the second half's height, the other
// from the first mark's width.
constexpr float HALF_GAP = 0.17f;
constexpr float MARK_GAP = 0.25f;

} // namespace

Logo::Logo(float x, float y, const nlohmann::json& given)
    : ViewItem(x, y, given)
{
    defineDefaults({{"colour1", -1}, {"colour2", -1}});
}

void Logo::init()
{
    // Any negative setting selects the palette colour; 0 is a valid tint, black.
    const auto tint = [this](const char* key, int paletteIndex) {
        const int value = Record::integer(config, key, -1);
        return value < 0 ? services().palettes->rgb(paletteIndex) : static_cast<std::uint32_t>(value) & 0xFFFFFF;
    };
    const auto make = [this](int frame, std::uint32_t colour) {
        auto image = std::make_shared<QuickImage>(0, 0, Assets::getTexture("interface", frame),
                                                  nlohmann::json{{"colour", colour}});
        addChild(image);
        return image;
    };
    m_first = make(FRAME_FIRST, tint("colour1", 0));
    m_second = make(FRAME_SECOND, tint("colour2", 3));
    // With a first half 200 wide and a second 100 high, the second starts at 217.
    m_second->setX(m_first->x() + m_first->width() + HALF_GAP * m_second->height());

    for (std::size_t i = 0; i < m_marks.size(); ++i)
        m_marks[i] = make(FRAME_MARKS[i], services().palettes->rgb(static_cast<int>(i)));
    // The first mark sets the place and the others are centred on it: a mark 30 wide on a lead of
    // 40 sits 5 further right.
    const auto& lead = m_marks[0];
    lead->setPosition(m_second->x() + m_second->width() + MARK_GAP * lead->width(), m_second->y());
    for (std::size_t i = 1; i < m_marks.size(); ++i)
        m_marks[i]->setPosition(lead->x() + (lead->width() - m_marks[i]->width()) / 2,
                                lead->y() + (lead->height() - m_marks[i]->height()) / 2);
    // The base positions are recorded only after the layout is done, since each image was created
    // at 0, 0. The halves never left y 0, so only their x is noted.
    for (const auto& part : {m_first, m_second})
        part->baseX = part->x();
    for (const auto& mark : m_marks) {
        mark->baseX = mark->x();
        mark->baseY = mark->y();
    }
}

} // namespace glimmet
