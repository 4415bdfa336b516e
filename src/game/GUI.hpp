// The root item: loads the assets, prepares the content, builds the page holder, the header and
// notification slots, and announces the first page; then follows the application's state.
#pragma once

#include "game/templates/ViewItem.hpp"

#include <memory>
#include <string>

namespace glimmet {

namespace engine {
class AssetStore;
}

class GUI : public ViewItem {
public:
    GUI();

    // Called by the framework once the root item exists: loads every queued asset.
    void start(std::shared_ptr<engine::AssetStore> store);

    // The id of the first page: "profiles-first" with no profile, else the home page (or the
    // tutorial while it has never been seen). Logs in or creates the profile of an outside account.
    static std::string chooseFirstPage();

    std::shared_ptr<engine::Container> pageHolder() const { return m_pageHolder; }
    std::shared_ptr<engine::Container> headerSlot() const { return m_headerSlot; }
    std::shared_ptr<engine::Container> notificationSlot() const { return m_notificationSlot; }
    bool ready() const { return m_ready; }

private:
    void processAssets();
    void initApp();
    void appEvent(CustomEvent& event);

    std::shared_ptr<engine::AssetStore> m_store;
    std::shared_ptr<engine::Container> m_pageHolder;
    std::shared_ptr<engine::Container> m_headerSlot;
    std::shared_ptr<engine::Container> m_notificationSlot;
    bool m_processing = false;
    bool m_ready = false;
};

} // namespace glimmet
