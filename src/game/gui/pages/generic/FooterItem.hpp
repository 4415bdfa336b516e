// One entry of the home page's footer: a small text, optionally a link to a page or a web address.
#pragma once

#include "game/templates/ViewItem.hpp"

#include <memory>
#include <string>

namespace glimmet {

class QuickQuad;
class QuickText;

class FooterItem : public ViewItem {
public:
    // Settings: info (one footer entry {id, align, link}: the text is the text-table entry
    // "footer-" + id, with "{version}" and "{VERSION}" replaced by the app's version), split
    // (false: put the "footer-split-character" setting in front), layers (text to "text", the
    // touch area of a link to "interface").
    FooterItem(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void destroy() override;
    void setX(float value) override;
    void setAlpha(float value) override;
    void click(const engine::Touch* touch = nullptr) override;

    // The right edge of the laid-out text inside its field; 0 without a text.
    float getWidth() const;
    // The entry's text as shown, before it is built as well.
    std::string displayText() const;
    // A link that names a web address rather than a page.
    static bool isWebLink(const std::string& link);

    std::shared_ptr<QuickText> text() const { return m_text; }

private:
    std::string link() const;

    std::shared_ptr<QuickText> m_text;
};

} // namespace glimmet
