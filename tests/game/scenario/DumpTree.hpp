// Readers of the runner's display dumps: the tree of everything on screen, with the page it shows.
#pragma once

#include "game/scenario/DrawCallCheck.hpp"
#include "game/scenario/HeadlessRun.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace glimmet::testing {

// Visits the node and everything below it, leaving out any subtree whose name is skipName.
template <typename Visit>
void walk(const nlohmann::json& node, const Visit& visit, const std::string& skipName = "")
{
    if (!skipName.empty() && node.value("name", "") == skipName)
        return;
    visit(node);
    if (node.contains("children"))
        for (const auto& child : node["children"])
            walk(child, visit, skipName);
}

inline void collect(const nlohmann::json& node, const std::string& type, std::vector<nlohmann::json>& found,
                    const std::string& skipName = "")
{
    walk(node, [&](const nlohmann::json& n) {
        if (n.value("type", "") == type)
            found.push_back(n);
    }, skipName);
}

// The dump the run wrote under that name; discarded when there is none or it does not parse.
// Every dump a scenario reads is held to the draw-call budget, so each journey checks its screens.
inline nlohmann::json dumpOf(const HeadlessRun& run, const std::string& name)
{
    auto dump = nlohmann::json::parse(std::ifstream(run.folder / "shots" / (name + ".json")), nullptr, false);
    if (!dump.is_discarded()) {
        EXPECT_TRUE(withinDrawCallBudget(dump, name));
    }
    return dump;
}

// The dump's QuickText nodes, for their place and look as well as their text.
inline std::vector<nlohmann::json> texts(const nlohmann::json& dump)
{
    std::vector<nlohmann::json> found;
    if (dump.is_object())
        collect(dump.value("tree", nlohmann::json::object()), "QuickText", found);
    return found;
}

// What every text field of the dump reads, whatever kind of field it is.
inline std::vector<std::string> textStrings(const nlohmann::json& dump)
{
    std::vector<std::string> found;
    if (dump.is_object())
        walk(dump.value("tree", nlohmann::json::object()), [&](const nlohmann::json& n) {
            if (n.contains("text") && n["text"].is_string())
                found.push_back(n["text"].get<std::string>());
        });
    return found;
}

// The id of the page the dump shows; empty when the dump has none.
inline std::string pageOf(const nlohmann::json& dump)
{
    if (!dump.is_object() || !dump.contains("page") || !dump["page"].is_object())
        return "";
    return dump["page"].value("id", "");
}

} // namespace glimmet::testing
