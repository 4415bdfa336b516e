// The preloader: the maker's and the game's logos fading in turn, then the loading percentage.
#pragma once

#include "engine/classic/ClassicObject.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace glimmet {

class GenericItem;
namespace engine {
class ClassicText;
class Stage;
}

class PreloaderSimple : public engine::ClassicObject {
public:
    static constexpr double logoSpeed = 1.2;
    static constexpr double logoDelay = 1.0;
    // Height of the information text per unit of the view scale, in pixels.
    static constexpr float INFO_TEXT_SIZE = 9;

    // Makes the palette store and the asset paths, so that the first thing drawn already wears
    // the current player's colours.
    PreloaderSimple(float width, float height, float viewScale);
    ~PreloaderSimple() override;
    PreloaderSimple(const PreloaderSimple&) = delete;
    PreloaderSimple& operator=(const PreloaderSimple&) = delete;

    // Builds the logos and the information text and starts the logo sequence.
    void show(int stageWidth, int stageHeight);
    // Lays out on the stage's size now and on every later resize, for as long as the preloader lives.
    void follow(const std::shared_ptr<engine::Stage>& stage);
    // Logos centred, the text below the game logo.
    void layout(int stageWidth, int stageHeight);
    void setLoadText(const std::string& value, const std::string& prefix = "LOADING: ");

    std::shared_ptr<engine::ClassicText> info() const { return m_info; }
    std::shared_ptr<GenericItem> makerLogo() const { return m_makerLogo; }
    std::shared_ptr<engine::ClassicObject> gameLogo() const { return m_gameLogo; }

    float width, height, viewScale;

private:
    void fade(const std::shared_ptr<engine::ClassicObject>& item, float to, double time, double delay,
              std::function<void()> done = {});
    void recolour();

    std::shared_ptr<GenericItem> m_makerLogo;
    std::shared_ptr<engine::ClassicObject> m_gameLogo;
    std::shared_ptr<GenericItem> m_logoLeft, m_logoRight;
    std::shared_ptr<GenericItem> m_logoParts[3];
    std::shared_ptr<engine::ClassicText> m_info;
    int m_stageWidth = 0;
    int m_stageHeight = 0;
    std::weak_ptr<engine::Stage> m_stage;
    std::uint64_t m_resizeListener = 0;
};

} // namespace glimmet
