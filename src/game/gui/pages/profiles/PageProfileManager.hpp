// The profile editor: the first profile, a new one, or renaming, resetting and deleting one.
#pragma once

#include "engine/app/AppHost.hpp"
#include "game/gui/pages/generic/StockPage.hpp"

#include <memory>
#include <string>
#include <vector>

namespace glimmet {

class GenericButton;
class InputDisplayBox;
class TileKeyboard;
class WelcomeScreen;

class PageProfileManager : public StockPage {
public:
    static constexpr int MAX_NAME_LENGTH = 15;

    // Settings: method ("new", "add" or "edit"), userID (-1: none).
    PageProfileManager(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void destroy() override;

    // A key name as the tile keyboard sends it ("a", "backspace", "space"); ignored while the
    // welcome panel is up.
    void keyPress(const std::string& key);
    // The key name of a hardware key code, "" for keys that do not type.
    static std::string hardwareKeyName(int keyCode);

    std::string method() const;
    bool takingKeys() const { return m_takeKeys; }
    std::shared_ptr<InputDisplayBox> nameBox() const { return m_nameBox; }
    std::shared_ptr<TileKeyboard> keyboard() const { return m_keyboard; }
    std::shared_ptr<WelcomeScreen> welcome() const { return m_welcome; }
    // The row of buttons, in order; "save" is the last.
    const std::vector<std::shared_ptr<GenericButton>>& buttons() const { return m_buttons; }
    std::shared_ptr<GenericButton> button(const std::string& id) const;

protected:
    void buttonClick(const std::string& action) override;

private:
    void addButtons();
    void checkSave();
    void save();
    void closeWelcome();
    int userID() const;

    std::shared_ptr<InputDisplayBox> m_nameBox;
    std::shared_ptr<TileKeyboard> m_keyboard;
    std::shared_ptr<WelcomeScreen> m_welcome;
    std::vector<std::shared_ptr<GenericButton>> m_buttons;
    std::vector<std::string> m_buttonIds;
    std::shared_ptr<int> m_hardwareKeys;
    bool m_takeKeys = false;
    bool m_buttonsReady = false;
};

} // namespace glimmet
