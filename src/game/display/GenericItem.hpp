// An item of the CPU display list, built from a skin name and attributes (used by the preloader).
#pragma once

#include "engine/classic/ClassicObject.hpp"

#include <nlohmann/json.hpp>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace glimmet {

class GenericItem : public engine::ClassicObject {
public:
    using SkinFactory = std::function<std::shared_ptr<engine::ClassicObject>()>;

    // Builds the item and, when `target` is given, adds it there (the target then owns it). Attributes: "colour"/"color" tint
    // the item, "bmp" keeps the skin in myReference inside a holder placed at the skin's bounds,
    // "frame" is accepted for skins that have frames (ours have none), any other key among x, y,
    // alpha, scaleX, scaleY and visible is assigned; others are ignored.
    static std::shared_ptr<GenericItem> create(engine::ClassicObject* target, const std::string& skin,
                                               const std::string& identifier,
                                               const nlohmann::json& attributes = nlohmann::json::object());
    GenericItem(const std::string& skin, const std::string& identifier, const nlohmann::json& attributes);

    // The skins that can be named: "Rectangle", "Circle", and those registered by name. The run-time
    // lookup of a class by name becomes this registry; an unknown name gives no skin.
    static void registerSkin(const std::string& name, SkinFactory factory);
    static std::shared_ptr<engine::ClassicObject> makeObject(const std::string& skin);

    void tintMe(std::uint32_t colour);
    std::shared_ptr<engine::ClassicObject> skin() const { return m_skin; }
    std::shared_ptr<engine::ClassicObject> myReference;

private:
    static std::map<std::string, SkinFactory>& registry();
    std::shared_ptr<engine::ClassicObject> m_skin;
};

} // namespace glimmet
