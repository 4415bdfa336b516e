// QuickText: defaults, then the style, then explicit keys, so explicit keys beat the style.
#include "game/display/QuickText.hpp"

#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/display/QuickQuad.hpp"

#include <cmath>

namespace glimmet {

namespace {

// Where a text reads each key of its record: the given record, else its style, else nowhere, when
// the key's default applies. Read in place: merging them into one record first cost a text more
// than its layout.
class Settings {
public:
    explicit Settings(const nlohmann::json& given)
    {
        if (!given.is_object())
            return;
        m_given = &given;
        if (const auto style = given.find("style"); style != given.end() && style->is_object())
            m_style = &*style;
    }

    // The record that holds the key, or an empty one.
    const nlohmann::json& holder(const std::string& key) const
    {
        static const nlohmann::json none = nlohmann::json::object();
        if (m_given && m_given->contains(key))
            return *m_given;
        if (m_style && m_style->contains(key))
            return *m_style;
        return none;
    }

    // The key's value, null when neither record holds it.
    const nlohmann::json& value(const std::string& key) const
    {
        static const nlohmann::json null;
        const nlohmann::json& record = holder(key);
        const auto found = record.find(key);
        return found != record.end() ? *found : null;
    }

    // "colour" is the spelling of every other record; a text takes the given one as its colour too.
    const nlohmann::json& colour() const
    {
        if (m_given && !m_given->contains("color") && m_given->contains("colour"))
            return (*m_given)["colour"];
        return value("color");
    }

private:
    const nlohmann::json* m_given = nullptr;
    const nlohmann::json* m_style = nullptr;
};

} // namespace

float QuickText::oneLineHeight(const nlohmann::json& style)
{
    return std::ceil(Record::real(style, "size", 20) * 1.4f);
}

engine::HAlign QuickText::hAlignOf(const std::string& name)
{
    return name == "center" ? engine::HAlign::Center : name == "right" ? engine::HAlign::Right : engine::HAlign::Left;
}

engine::VAlign QuickText::vAlignOf(const std::string& name)
{
    return name == "center" ? engine::VAlign::Center : name == "bottom" ? engine::VAlign::Bottom : engine::VAlign::Top;
}

QuickText::QuickText(float x, float y, const std::string& text, const nlohmann::json& given)
    : engine::TextField(0, 0, text)
{
    configure(x, y, given);
}

void QuickText::configure(float x, float y, const nlohmann::json& given)
{
    const Settings settings(given);
    const auto number = [&](const std::string& key, double fallback) { return Record::number(settings.holder(key), key, fallback); };
    const auto text = [&](const std::string& key, const std::string& fallback) { return Record::text(settings.holder(key), key, fallback); };
    const auto& scaling = settings.holder("globalScale");
    const bool scaled = scaling.contains("globalScale") ? Record::isTrue(scaling, "globalScale") : defaultGlobalScale;
    const double size = number("size", 12);
    setBoxSize(static_cast<float>(number("width", 100)), static_cast<float>(number("height", 100)));
    setFontName(text("font", "Verdana"));
    setFontSize(static_cast<float>(scaled ? std::round(size * services().textScale) : size));
    setColour(QuickQuad::colourOf(settings.colour(), 0x121212));
    setHAlign(hAlignOf(text("hAlign", "left")));
    setVAlign(vAlignOf(text("vAlign", "top")));
    // What the record leaves out is what a new field has.
    const auto& kerning = settings.value("kerning");
    setKerning(kerning.is_boolean() ? kerning.get<bool>() : true);
    const auto& autoScale = settings.value("autoScale");
    setAutoScale(autoScale.is_boolean() && autoScale.get<bool>());
    const auto& alpha = settings.value("alpha");
    setAlpha(alpha.is_number() ? alpha.get<float>() : 1.0f);
    setPosition(x, y);
    baseX = x;
    baseY = y;
}

} // namespace glimmet
