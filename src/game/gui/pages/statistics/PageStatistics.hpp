// The statistics page: the current profile's records as one list per game mode and one for all
// modes, the statistics, units and kinds taken from the configuration.
#pragma once

#include "game/Assets.hpp"
#include "game/gui/pages/statistics/ModeListPage.hpp"

#include <map>
#include <string>
#include <vector>

namespace glimmet {

class PageStatistics : public ModeListPage {
public:
    static constexpr int LONGEST_COUNTED = 30;

    struct Entry {
        std::string id;
        std::string units;
        std::string type;
        nlohmann::json value;
    };
    using Lists = std::map<std::string, std::vector<Entry>>;

    // The value of a statistic in one mode's records: a counter text, a word record, a worked-out
    // number or percentage; null when there is nothing to show.
    static nlohmann::json valueOf(const nlohmann::json& records, const std::string& id, const std::string& type, int levelsComplete);
    // Every list, "all" and the modes in order, from the profile's records group.
    static Lists listsOf(const nlohmann::json& group, const std::vector<Assets::Statistic>& statistics,
                         const std::vector<std::string>& modes, int levelsComplete);
    // A number as the tiles spell it: no trailing zeros, at most two decimals.
    static std::string numberText(double value);

    PageStatistics(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    const Lists& lists() const { return m_lists; }

protected:
    void prepare() override;
    std::optional<std::string> emptyMessage(const std::string& gameType) const override;
    std::vector<nlohmann::json> rows(const std::string& gameType) const override;

private:
    nlohmann::json m_group;
    Lists m_lists;
};

} // namespace glimmet
