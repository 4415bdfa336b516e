// The one notification layer of the run: queues notices and drops their banners in one at a
// time, and keeps the player's word counts and word records on every scored word.
#pragma once

#include "game/data/GroupCounters.hpp"
#include "game/templates/ViewItem.hpp"

#include <deque>
#include <memory>
#include <string>

namespace glimmet {

class NotificationItem;

class NotificationHandler : public ViewItem {
public:
    static constexpr double HIDE_TIME = 0.4;
    static constexpr const char* DEFAULT_SOUND = "Achievement";

    // No settings: sized from the grid and the stage when a banner is made.
    NotificationHandler(float x = 0, float y = 0, const nlohmann::json& config = nlohmann::json::object());
    ~NotificationHandler() override;

    void init() override;
    void destroy() override;

    // Banner sizes for the current grid: margin round(t / 4); width 8 tiles (9 with an odd
    // number of columns) less two margins; height 2 tiles less two margins.
    static float margin();
    static float bannerWidth();
    static float bannerHeight();

    std::size_t queueSize() const { return m_queue.size(); }
    bool inMotion() const { return m_inMotion; }
    // The banner on screen (or waiting for its slide after the pause), null when none.
    std::shared_ptr<NotificationItem> item() const { return m_item; }
    int lastColour() const { return m_lastColour; }
    const std::string& gameType() const { return m_gameType; }

private:
    void addNotification(nlohmann::json info);
    void showNextItem(double delay = 0);
    void itemGone();
    void releaseItems();
    // A scored word as the word records compare it; its record is made once it beats one.
    struct ScoredWord {
        const core::SubmitResult& word;
        std::size_t length;
        nlohmann::json record;
    };
    void scoreSubmitted(const core::SubmitResult& word);
    // Stores the word's record in the group's "word-long" or "word-best" when it beats the stored
    // one (ties keep the stored word); true when it was stored.
    bool wordCheck(const std::string& group, GroupCounters::WordRecord field, ScoredWord& scored);
    void recordNotice(const std::string& textId, long long number, const nlohmann::json& record);

    std::deque<nlohmann::json> m_queue;
    std::shared_ptr<NotificationItem> m_item;
    // The banner that went, kept built for the next notice.
    std::shared_ptr<NotificationItem> m_spare;
    std::string m_gameType;
    int m_lastColour = -1;
    bool m_inMotion = false;
};

} // namespace glimmet
