// The queue of requests to the game's web service: builds each call, keeps its answer by request id
// and announces the outcome as "apiEvent" on the bus.
#pragma once

#include "engine/net/HttpQueue.hpp"

#include <nlohmann/json.hpp>
#include <cstdint>
#include <map>
#include <string>

namespace glimmet {

class APIHandler {
public:
    // Calls go to baseAddress + action + ".php", so the base ends with the separator the service needs.
    explicit APIHandler(std::string baseAddress);

    // Adds "platform", "version" and, with addUserData, "id" (the profile's accessID) and "name" to
    // fields, then posts them to the action on the "main" queue, replacing any item of that id.
    void apiLoad(const std::string& id, const std::string& action, nlohmann::json& fields, bool addUserData = true);
    // Does nothing when an item of that id exists, unless force. type "image" keeps the answer's
    // bytes as a binary value; "data" parses it as JSON. A queue key other than "temp" means "main".
    // Requests start in the order they are added: priority changes nothing.
    void addItem(const std::string& type, const std::string& id, const std::string& address,
                 const nlohmann::json& fields = nlohmann::json::object(), const std::string& queue = "main",
                 bool priority = false, bool force = false);
    // The answer once it has arrived ({} for one that was not JSON), "loading" while it runs, "none"
    // when there is no such item (also after a failed load, so that the call can be made again).
    nlohmann::json getData(const std::string& id) const;
    // Stops every request of the queue and forgets its items: their answers never arrive.
    void emptyQueue(const std::string& queueKey);

    const std::string& baseAddress() const { return m_baseAddress; }

private:
    struct Item {
        std::string type;
        std::string url;
        nlohmann::json vars;
        bool loaded = false;
        std::string queue;
        nlohmann::json data;
        // Which request filled the item: the answer of a request that a newer one replaced is dropped.
        std::uint64_t request = 0;
    };

    engine::HttpQueue& queueFor(const std::string& key);
    void delivered(const std::string& id, std::uint64_t request, const engine::HttpResult& result);

    std::string m_baseAddress;
    std::map<std::string, Item> m_items;
    std::uint64_t m_lastRequest = 0;
    // Last members: their destruction cancels the answers still due, whose callbacks hold this object.
    engine::HttpQueue m_mainQueue;
    engine::HttpQueue m_tempQueue;
};

} // namespace glimmet
