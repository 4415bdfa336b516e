// The fonts text fields find by name; the asset store fills it as fonts load.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace glimmet::engine {

class BitmapFont;

class FontRegistry {
public:
    // Replaces any font of that name. A null font removes the name.
    static void registerFont(const std::string& name, std::shared_ptr<BitmapFont> font);
    // Removes the name only while it still maps to `font`, so an owner never drops a newer font.
    static void unregisterFont(const std::string& name, const BitmapFont* font);
    static std::shared_ptr<BitmapFont> getFont(const std::string& name);
    // Goes up whenever a name is registered or removed, so a font found by name can be kept until then.
    static unsigned revision();
    static std::vector<std::string> names();
};

} // namespace glimmet::engine
