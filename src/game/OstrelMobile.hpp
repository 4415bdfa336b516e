// The entry class: queues the asset folders, shows the preloader, starts the framework.
#pragma once

#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/apps/MobileApplication.hpp"
#include "game/preloader/StartupCheck.hpp"

#include <nlohmann/json.hpp>
#include <memory>
#include <optional>

namespace glimmet {

class PreloaderSimple;
class StartupErrorScreen;

class OstrelMobile : public MobileApplication {
public:
    // Launch parameters given to the process (NAME=VALUE) join the entry's own "_debug" "0".
    OstrelMobile(engine::AppHost& host, nlohmann::json launchParameters = nlohmann::json::object());
    ~OstrelMobile() override;

    void queueAssets() override;
    void initApp(bool startFramework = true) override;

    const std::shared_ptr<PreloaderSimple>& preloader() const { return m_preloader; }
    // Set when start-up stopped at the error screen (a file or folder of the game missing or broken).
    const std::optional<StartupCheck::Failure>& startupFailure() const { return m_startupFailure; }

private:
    void preloadEvent(CustomEvent& event);
    // Logs the failure and puts its screen in place of the preloader; the back key then closes the game.
    void stopStartup(const StartupCheck::Failure& failure);

    nlohmann::json m_launchParameters;
    std::shared_ptr<PreloaderSimple> m_preloader;
    std::shared_ptr<StartupErrorScreen> m_errorScreen;
    std::optional<StartupCheck::Failure> m_startupFailure;
    Services::Bus::SubscriptionId m_preloadSubscription = 0;
    Services::Bus::SubscriptionId m_backSubscription = 0;
};

} // namespace glimmet
