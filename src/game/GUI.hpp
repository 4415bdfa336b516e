// The root item: loads the assets, prepares the content, builds the page holder, the header and
// notification slots, and announces the first page; then follows the application's state.
#pragma once

#include "game/gui/PageTable.hpp"
#include "game/templates/ViewItem.hpp"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace glimmet {

namespace engine {
class AssetStore;
}

class Header;
class NotificationHandler;
class Page;

class GUI : public ViewItem {
public:
    GUI();

    // Called by the framework once the root item exists: loads every queued asset.
    void start(std::shared_ptr<engine::AssetStore> store);

    // The id of the first page: "profiles-first" with no profile, else the home page (or the
    // tutorial while it has never been seen). Logs in or creates the profile of an outside account.
    static std::string chooseFirstPage();

    // The page holder, the header and the notification slot, and the navigation's subscriptions.
    // Part of start-up; public so that the navigation can run without loading a game's content.
    void buildInterface();

    // The table a page change looks ids up in; more pages may be added to it.
    PageTable& pageTable() { return m_table; }
    std::shared_ptr<Page> currentPage() const { return m_page; }
    // The id and class of the current page, "" before the first page.
    const std::string& currentPageId() const { return m_pageId; }
    const std::string& currentPageClass() const { return m_pageClass; }

    // The tweet composer address for the share text; "" when the setting is not a web address.
    static std::string tweetAddress();

    std::shared_ptr<engine::Container> pageHolder() const { return m_pageHolder; }
    std::shared_ptr<engine::Container> headerSlot() const { return m_headerSlot; }
    std::shared_ptr<engine::Container> notificationSlot() const { return m_notificationSlot; }
    std::shared_ptr<NotificationHandler> notifications() const { return m_notifications; }
    bool ready() const { return m_ready; }

private:
    void processAssets();
    void initApp();
    // Tells the player that the dictionary of that language could not be loaded.
    static void dictionaryNotice(const std::string& language);
    void appEvent(CustomEvent& event);
    void pageEvent(CustomEvent& event);
    void changePage(const std::string& requested, const nlohmann::json& params);
    void buildPage(const std::string& requested, const nlohmann::json& params);
    void backKey();
    void socialEvent(CustomEvent& event);

    std::shared_ptr<engine::AssetStore> m_store;
    std::shared_ptr<engine::Container> m_pageHolder;
    std::shared_ptr<engine::Container> m_headerSlot;
    std::shared_ptr<engine::Container> m_notificationSlot;
    std::shared_ptr<Header> m_header;
    std::shared_ptr<NotificationHandler> m_notifications;
    PageTable m_table = PageTable::standard();
    std::shared_ptr<Page> m_page;
    // Pages replaced during a call of their own (a button that changes the page) stay alive until
    // that call has returned; they are let go on the next frame.
    std::vector<std::shared_ptr<Page>> m_retired;
    std::string m_pageId;
    std::string m_pageClass;
    std::optional<std::pair<std::string, nlohmann::json>> m_pending;
    bool m_changing = false;
    bool m_firstPage = true;
    bool m_processing = false;
    bool m_ready = false;
    // The language whose dictionary could not be read at start-up; "" when it loaded.
    std::string m_missingDictionary;
};

} // namespace glimmet
