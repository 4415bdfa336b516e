// FooterItem: the entry's text in the page's text layer and, for a link, a touch area around it.
#include "game/gui/pages/generic/FooterItem.hpp"

#include "engine/platform/UrlOpener.hpp"
#include "game/Assets.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/Stylesheet.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"

namespace glimmet {

namespace {

// Builds one entry's text from the text table and the app's version, and gives it a touch area
// only when the entry has a link. Both parts may sit in layers shared with the page, so setX and
// setAlpha pass the entry's position and alpha on to them. The owner lays entries out by getWidth,
// which has a value only once init has made the text. A click goes either to the system's URL
// opener or out as a page change event.
constexpr float TOUCH_MARGIN = 10;
constexpr float TEXT_HEIGHT = 100;

std::string splitCharacter()
{
    // A setting that is neither a string nor a number counts as no split character.
    const auto value = Helper::getConfig("footer-split-character");
    if (value.is_string())
        return value.get<std::string>();
    return value.is_number() ? Record::asText(value) : std::string();
}

} // namespace

FooterItem::FooterItem(float x, float y, const nlohmann::json& given)
    : ViewItem(x, y, given)
{
    defineDefaults({{"info", nlohmann::json::object()}, {"split", false}});
}

bool FooterItem::isWebLink(const std::string& link)
{
    // Secure addresses are web addresses too, not page ids.
    return link.find("http://") != std::string::npos || link.rfind("https://", 0) == 0;
}

std::string FooterItem::link() const
{
    return Record::text(config["info"], "link");
}

std::string FooterItem::displayText() const
{
    const std::string id = "footer-" + Record::text(config["info"], "id");
    std::string text = Helper::word(id);
    Helper::replaceAll(text, "{version}", services().version);
    Helper::replaceAll(text, "{VERSION}", Helper::toUpper(services().version));
    // The split character goes on after the version is filled in, so placeholders inside it would
    // stay as they are.
    if (Record::isTrue(config, "split"))
        text = splitCharacter() + text;
    return text;
}

void FooterItem::init()
{
    const float scale = static_cast<float>(services().atlasScale);
    const auto style = services().styles->styleRecord("generic", "footer-left");
    m_text = std::make_shared<QuickText>(originX("text"), originY("text"), displayText(),
                                         nlohmann::json{{"style", style},
                                                        {"width", services().stageWidth},
                                                        {"height", TEXT_HEIGHT * scale}});
    layer("text").addChild(m_text);

    if (!link().empty()) {
        const auto bounds = m_text->textBounds();
        const float margin = TOUCH_MARGIN * scale;
        // The margin widens the area above and below only, so it doesn't reach over the
        // neighbouring entries. At scale 1, text from 4 to 24 gives an area from -10 to 34.
        hit = std::make_shared<QuickQuad>(originX("interface"), originY("interface") - margin,
                                          nlohmann::json{{"width", bounds.x + bounds.width},
                                                         {"height", bounds.y + bounds.height + 2 * margin},
                                                         {"alpha", 0}});
        layer("interface").addChild(hit);
        addTouchEvents(hit);
    }
    // The parts were made at their layers' origins; this brings those in shared layers to the
    // entry's current x.
    setX(x());
    // The entry starts invisible and stays so until its owner fades it in.
    setAlpha(0);
}

void FooterItem::destroy()
{
    // A shared layer isn't torn down with the entry, so the parts have to be taken out of it here.
    if (m_text)
        m_text->removeFromParent();
    if (hit)
        hit->removeFromParent();
    m_text.reset();
    hit.reset();
    ViewItem::destroy();
}

float FooterItem::getWidth() const
{
    if (!m_text)
        return 0;
    const auto bounds = m_text->textBounds();
    // The text's inset counts as part of the width: an inset of 2 and 50 pixels of text give 52.
    return bounds.isEmpty() ? 0 : bounds.x + bounds.width;
}

void FooterItem::setX(float value)
{
    engine::Container::setX(value);
    std::vector<GroupEntry> parts;
    for (const std::shared_ptr<engine::DisplayObject>& part :
         std::initializer_list<std::shared_ptr<engine::DisplayObject>>{m_text, hit})
        if (inSharedLayer(part))
            parts.emplace_back(part);
    groupSetX(parts, value);
}

void FooterItem::setAlpha(float value)
{
    ViewItem::setAlpha(value);
    // Text kept inside the entry already takes the entry's alpha, so only text in a shared layer
    // gets it here.
    if (inSharedLayer(m_text))
        m_text->setAlpha(value);
}

void FooterItem::click(const engine::Touch*)
{
    const std::string target = link();
    if (target.empty())
        return;
    // The opener refuses anything but http and https, whatever the configuration holds.
    if (isWebLink(target))
        engine::UrlOpener::open(target);
    else
        Helper::stageEvent(events::PAGE, {{"method", events::method::CHANGE}, {"page", target}});
}

} // namespace glimmet
