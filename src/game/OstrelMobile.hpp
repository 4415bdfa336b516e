// The entry class: queues the asset folders, shows the preloader, starts the framework.
#pragma once

#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/apps/MobileApplication.hpp"

#include <nlohmann/json.hpp>
#include <memory>

namespace glimmet {

class PreloaderSimple;

class OstrelMobile : public MobileApplication {
public:
    // Launch parameters given to the process (NAME=VALUE) join the entry's own "_debug" "0".
    OstrelMobile(engine::AppHost& host, nlohmann::json launchParameters = nlohmann::json::object());
    ~OstrelMobile() override;

    void queueAssets() override;
    void initApp(bool startFramework = true) override;

    const std::shared_ptr<PreloaderSimple>& preloader() const { return m_preloader; }

private:
    void preloadEvent(CustomEvent& event);

    nlohmann::json m_launchParameters;
    std::shared_ptr<PreloaderSimple> m_preloader;
    Services::Bus::SubscriptionId m_preloadSubscription = 0;
};

} // namespace glimmet
