// Requests to the web service through the engine's HTTP queues; answers reach the bus on the main thread.
#include "game/data/APIHandler.hpp"

#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/data/CookieManager.hpp"

#include <vector>

namespace glimmet {

namespace {

constexpr const char* TEMP_QUEUE = "temp";

// Answers change from one call to the next, so neither the device nor a proxy may keep one.
const std::vector<std::string> NO_CACHE_HEADERS = {"Cache-Control: no-cache, no-store, max-age=0", "Pragma: no-cache"};

} // namespace

APIHandler::APIHandler(std::string baseAddress)
    : m_baseAddress(std::move(baseAddress)),
      m_mainQueue(engine::TaskQueue::main(), 2),
      m_tempQueue(engine::TaskQueue::main(), 3)
{
}

void APIHandler::apiLoad(const std::string& id, const std::string& action, nlohmann::json& fields, bool addUserData)
{
    // Null, an array or a plain value becomes an empty object here, since assigning by key below
    // would throw on an array or a string.
    if (!fields.is_object())
        fields = nlohmann::json::object();
    // The caller's own object is filled in, so these entries are still in it after the call and
    // overwrite any of the same name.
    fields["platform"] = Helper::generatePlatformID();
    fields["version"] = services().version;
    if (addUserData) {
        const auto& cookie = *services().cookie;
        fields["id"] = Record::asText(cookie.getUserData("accessID"));
        fields["name"] = Record::asText(cookie.getUserData("name"));
    }
    // With base "b/" and action "scores" the address is "b/scores.php". Force is set, so a
    // repeated call posts again even while the previous one of that id is running.
    addItem("data", id, m_baseAddress + action + ".php", fields, "main", true, true);
}

void APIHandler::addItem(const std::string& type, const std::string& id, const std::string& address,
                         const nlohmann::json& fields, const std::string& queue, bool, bool force)
{
    // Both a running and a loaded item stop the call. A failed load has erased its item, so a
    // retry passes without force.
    if (m_items.contains(id) && !force)
        return;
    const std::string queueKey = queue == TEMP_QUEUE ? TEMP_QUEUE : "main";
    // One count serves both queues and the first number sent is 1, so the default 0 of an Item
    // never matches a request.
    const std::uint64_t request = ++m_lastRequest;
    Item item;
    item.type = type == "image" ? "image" : "data";
    item.url = address;
    item.vars = fields.is_object() ? fields : nlohmann::json::object();
    item.queue = queueKey;
    item.request = request;
    // The item is stored before the post, so that delivered() can find it. Replacing a loaded item
    // discards its data, and getData() says "loading" again.
    m_items[id] = std::move(item);
    queueFor(queueKey).post(
        address, m_items[id].vars, [this, id, request](const engine::HttpResult& result) { delivered(id, request, result); },
        NO_CACHE_HEADERS);
}

nlohmann::json APIHandler::getData(const std::string& id) const
{
    const auto found = m_items.find(id);
    if (found == m_items.end())
        return "none";
    return found->second.loaded ? found->second.data : nlohmann::json("loading");
}

void APIHandler::emptyQueue(const std::string& queueKey)
{
    if (queueKey != "main" && queueKey != TEMP_QUEUE)
        return;
    queueFor(queueKey).cancelAll();
    // Loaded items of the queue go as well as running ones, so getData() then gives "none" for
    // their ids.
    std::erase_if(m_items, [&](const auto& entry) { return entry.second.queue == queueKey; });
}

engine::HttpQueue& APIHandler::queueFor(const std::string& key)
{
    return key == TEMP_QUEUE ? m_tempQueue : m_mainQueue;
}

void APIHandler::delivered(const std::string& id, std::uint64_t request, const engine::HttpResult& result)
{
    const auto found = m_items.find(id);
    // A newer request of the same id owns the item now; this answer would make it show old data.
    if (found == m_items.end() || found->second.request != request)
        return;
    Item& item = found->second;
    if (!result.ok) {
        Helper::log("APIHandler: request \"" + id + "\" to " + item.url + " failed: " + result.error);
        // The log line above still reads the item, so it comes first. The erase precedes the
        // event, so a listener can add the same id again at once.
        m_items.erase(found);
        Helper::stageEvent(events::API, {{"method", events::method::ERROR}, {"id", id}, {"subType", events::subType::LOAD_FAILED}});
        return;
    }
    // Set before parsing, so an answer that is not JSON also counts as loaded: the item stays with
    // {} and an unforced addItem() does not ask again.
    item.loaded = true;
    if (item.type == "image") {
        item.data = nlohmann::json::binary(std::vector<std::uint8_t>(result.body.begin(), result.body.end()));
    } else {
        // The last argument turns exceptions off; malformed text comes back as a discarded value
        // instead.
        nlohmann::json parsed = nlohmann::json::parse(result.body, nullptr, false);
        if (parsed.is_discarded()) {
            Helper::log("APIHandler: the answer to \"" + id + "\" from " + item.url + " is not JSON");
            item.data = nlohmann::json::object();
            Helper::stageEvent(events::API,
                               {{"method", events::method::ERROR}, {"id", id}, {"subType", events::subType::PROCESS_FAILED}});
            return;
        }
        item.data = std::move(parsed);
    }
    // A listener may replace or forget the item while the notice runs: it carries its own copy.
    nlohmann::json data = item.data;
    Helper::stageEvent(events::API, {{"method", events::method::COMPLETE}, {"id", id}, {"data", std::move(data)}});
}

} // namespace glimmet
