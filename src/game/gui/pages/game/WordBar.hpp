// The bar over the grid's top row that shows the last submitted word, its working and its value as
// the game session worked them out, and sends the notices of the bonuses the word earned.
#pragma once

#include "core/GameSession.hpp"
#include "engine/animation/DelayedCall.hpp"
#include "game/Units.hpp"
#include "game/templates/ViewItem.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmet {

class QuickQuad;
class QuickText;
class Tile;

class WordBar : public ViewItem {
public:
    static constexpr double TIME_WORD_SHOW = 0.4;
    static constexpr double TIME_WORD_PAUSE = 0.8;
    static constexpr double TIME_WORD_HIDE = 0.3;
    static constexpr double SHAKE_SWING_TIME = 0.06;

    // Settings: width, height (a tile), layers (the page's secondary layers), levelConfig,
    // gameType (""). The bar is built at its hidden position, behind the page's top mask.
    WordBar(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    // The game whose words the bar shows; a word it cannot find there shows its letters alone.
    void setSession(std::shared_ptr<const core::GameSession> session) { m_session = std::move(session); }

    void init() override;
    void destroy() override;
    void setY(float value) override;

    std::string workingText() const;
    std::string bonusText() const;
    std::string totalText() const;
    bool workingVisible() const;
    bool bonusVisible() const;
    // The characters of the letter tiles on show, dots included.
    const std::string& shownLetters() const;
    bool shown() const { return m_shown; }
    // The working, bonus and total, left to right.
    std::array<std::shared_ptr<QuickText>, 3> texts() const { return {m_working, m_bonus, m_total}; }
    // How far a penalty's shake has the texts from their places now.
    float shakeOffset() const { return m_shake; }

private:
    void submitWord(const core::SubmitResult& word);
    void slide(bool in, double speed);
    void hideLater();
    void showLetters(const core::SubmitResult& word);
    // The working, bonus and total texts of a word that counts, and its bonus notices.
    void showScore(const core::SubmitResult& word);
    void placeTexts();
    // From nothing to opaque over the letter fade's time.
    void fadeInLetters();
    // The parts of the re-skinned letters to the top of the graphics layer, in one pass for the word.
    void raiseLetterParts();
    // A misspelt word's texts in the error colour, every other word's in the palette's first colour.
    void showAsPenalty(bool penalty);
    void shake();
    void setShake(float offset);
    // Calls `visit` with each part: the back, the working, bonus and total, and the letters.
    template <typename Visit>
    void eachPart(Visit&& visit) const;

    std::shared_ptr<QuickQuad> m_back;
    std::shared_ptr<QuickText> m_working;
    std::shared_ptr<QuickText> m_bonus;
    std::shared_ptr<QuickText> m_total;
    std::vector<std::shared_ptr<Tile>> m_letters;
    std::string m_shownLetters;
    std::weak_ptr<engine::DelayedCall> m_hideCall;
    // The layers the parts stand in and where the bar's position lies in them, as the page gave them.
    engine::Container* m_quads = nullptr;
    engine::Container* m_text = nullptr;
    engine::Container* m_graphics = nullptr;
    Parts m_raisedParts;
    float m_quadsX = 0;
    float m_quadsY = 0;
    float m_textX = 0;
    float m_width = 0;
    float m_height = 0;
    bool m_tutorial = false;
    float m_tileSize = 0;
    float m_homeY = 0;
    float m_margin = 0;
    float m_letterStep = 0;
    std::optional<Units> m_points;
    float m_labelGap = 0;
    bool m_shown = false;
    float m_shake = 0;
    std::shared_ptr<const core::GameSession> m_session;
};

} // namespace glimmet
