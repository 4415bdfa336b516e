// The fonts text fields find by name; the asset store fills it as fonts load.
#include "engine/text/FontRegistry.hpp"

#include "engine/render/Renderer.hpp"
#include "engine/text/BitmapFont.hpp"

#include <map>

namespace glimmet::engine {

namespace {

std::map<std::string, std::shared_ptr<BitmapFont>>& registry()
{
    static std::map<std::string, std::shared_ptr<BitmapFont>> fonts;
    return fonts;
}

unsigned& changes()
{
    static unsigned count = 0;
    return count;
}

} // namespace

void FontRegistry::registerFont(const std::string& name, std::shared_ptr<BitmapFont> font)
{
    if (font)
        registry()[name] = std::move(font);
    else
        registry().erase(name);
    ++changes();
    // Fields find their fonts by name as they draw: any that drew with the old one draws again.
    Renderer::redrawAll();
}

void FontRegistry::unregisterFont(const std::string& name, const BitmapFont* font)
{
    const auto found = registry().find(name);
    if (found != registry().end() && found->second.get() == font) {
        registry().erase(found);
        ++changes();
        Renderer::redrawAll();
    }
}

unsigned FontRegistry::revision()
{
    return changes();
}

std::shared_ptr<BitmapFont> FontRegistry::getFont(const std::string& name)
{
    const auto found = registry().find(name);
    return found == registry().end() ? nullptr : found->second;
}

std::vector<std::string> FontRegistry::names()
{
    std::vector<std::string> result;
    for (const auto& [name, font] : registry())
        result.push_back(name);
    return result;
}

} // namespace glimmet::engine
