// A panel's introduction at its content cursor: an icon tile, a subtitle and a text beside or under it.
#pragma once

#include <memory>
#include <string>

namespace glimmet {

class Panel;
class QuickText;
class Tile;

class IntroBlock {
public:
    explicit IntroBlock(Panel& panel);

    std::shared_ptr<Tile> icon() const { return m_icon; }
    std::shared_ptr<QuickText> title() const { return m_title; }
    std::shared_ptr<QuickText> text() const { return m_text; }

    // Texts by id; icon -1 for none, an empty title id for the text alone. The parts fade in after the delay.
    void show(const std::string& titleId, const std::string& bodyId, int icon = -1, double delay = 0);
    void remove();

private:
    Panel& m_panel;
    std::shared_ptr<Tile> m_icon;
    std::shared_ptr<QuickText> m_title;
    std::shared_ptr<QuickText> m_text;
};

} // namespace glimmet
