// CPU display list items from skins: the preloader's logos, rectangles and circles.
#include "game/display/GenericItem.hpp"

#include "engine/classic/ClassicShape.hpp"

namespace glimmet {

// The map is built on first use, so a skin can be registered during static initialisation of
// another source file, whatever the order.
std::map<std::string, GenericItem::SkinFactory>& GenericItem::registry()
{
    static std::map<std::string, SkinFactory> skins;
    return skins;
}

// Registering a name again replaces its factory. "Rectangle" and "Circle" can't be replaced this
// way, as makeObject tests for them before it looks here.
void GenericItem::registerSkin(const std::string& name, SkinFactory factory)
{
    registry()[name] = std::move(factory);
}

std::shared_ptr<engine::ClassicObject> GenericItem::makeObject(const std::string& skin)
{
    if (skin.empty())
        return nullptr;
    // The shape is 10 by 10, so a caller sizes it by scale: scaleX 5 makes it 50 wide.
    if (skin == "Rectangle") {
        auto shape = std::make_shared<engine::ClassicShape>();
        shape->fillRect(0, 0, 10, 10, 0x000000);
        return shape;
    }
    if (skin == "Circle") {
        auto shape = std::make_shared<engine::ClassicShape>();
        // Centre (10, 10) with radius 10 puts the circle in a 20 by 20 box whose top left corner
        // is the origin, as with the rectangle.
        shape->fillCircle(10, 10, 10, 0x000000);
        return shape;
    }
    auto found = registry().find(skin);
    return found == registry().end() ? nullptr : found->second();
}

std::shared_ptr<GenericItem> GenericItem::create(engine::ClassicObject* target, const std::string& skin,
                                                 const std::string& identifier, const nlohmann::json& attributes)
{
    auto item = std::make_shared<GenericItem>(skin, identifier, attributes);
    if (target)
        target->addChild(item);
    return item;
}

GenericItem::GenericItem(const std::string& skin, const std::string& identifier, const nlohmann::json& attributes)
{
    m_skin = makeObject(skin);
    // The presence of the key is what counts: "bmp" set to false builds the holder too.
    if (m_skin && attributes.is_object() && attributes.contains("bmp")) {
        // The classic display list cached the skin as a bitmap placed at its bounds; drawing the
        // vectors in a holder at the same offset shows the same picture.
        myReference = m_skin;
        // The bounds are copied before the skin moves. With bounds starting at (-5, -3) the skin
        // shifts by (5, 3) and the holder sits at (-5, -3), so the picture stays where it was.
        const auto b = m_skin->bounds();
        auto holder = std::make_shared<engine::ClassicObject>();
        m_skin->x -= b.x;
        m_skin->y -= b.y;
        holder->addChild(m_skin);
        holder->x = b.x;
        holder->y = b.y;
        m_skin = holder;
    }
    if (m_skin) {
        m_skin->name = "displayObject";
        addChild(m_skin);
    }
    if (attributes.is_object()) {
        // The second branch lets only numbers and "visible" through, so the float conversions
        // below never meet another type. A "visible" that isn't a boolean matches no branch and is
        // ignored.
        for (const auto& [key, value] : attributes.items()) {
            if ((key == "colour" || key == "color") && value.is_number())
                tintMe(value.get<std::uint32_t>());
            else if (!value.is_number() && key != "visible")
                continue;
            else if (key == "x")
                x = value.get<float>();
            else if (key == "y")
                y = value.get<float>();
            else if (key == "alpha")
                alpha = value.get<float>();
            else if (key == "scaleX")
                scaleX = value.get<float>();
            else if (key == "scaleY")
                scaleY = value.get<float>();
            else if (key == "visible" && value.is_boolean())
                visible = value.get<bool>();
        }
    }
    name = identifier;
}

void GenericItem::tintMe(std::uint32_t colour)
{
    // Keeps the low 24 bits, so a value with an alpha byte such as 0xFF336699 tints as 0x336699.
    tint = colour & 0xFFFFFF;
}

} // namespace glimmet
