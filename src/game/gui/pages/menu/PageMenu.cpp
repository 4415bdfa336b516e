// PageMenu: the entries' row worked out from the tile size, the logo, line and player's name above
// it, the footer below, and the welcome-back notice on a run's first page.
#include "game/gui/pages/menu/PageMenu.hpp"

#include "game/Assets.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/data/Stylesheet.hpp"
#include "game/display/Fade.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/Footer.hpp"
#include "game/gui/pages/generic/Logo.hpp"
#include "game/gui/pages/menu/MenuItem.hpp"

#include <algorithm>
#include <cmath>

namespace glimmet {

namespace {

// Works out a centred row of square entries and hangs the rest of the home page on it. init()
// reads the configured ids, gets the row from entryLayout(), and builds a MenuItem for each id.
// The logo, the thin line and the player's name are then placed upwards from the row's top, so the
// row has to be known first. The parts come in on staggered delays, and on a first run a delayed
// call posts the greeting. destroy() cancels that call and the line's tween before it releases the
// parts.
constexpr float ITEM_GAP = 0.2f;
constexpr float LOGO_SPACE = 0.2f;

std::string profileName()
{
    return services().cookie->getUserName(true);
}

} // namespace

// One tile is kept free at either side and the remaining width is shared out. With width 1000,
// height 600, tile 50 and 4 entries, the gap is 10, the side floor(870 / 4) = 217 and the top
// floor(383 / 2) = 191. The lefts are 50, 277, 504 and 731.
PageMenu::Layout PageMenu::entryLayout(float width, float height, float tileSize, std::size_t count)
{
    Layout layout;
    layout.gap = ITEM_GAP * tileSize;
    // Returning here avoids a division by zero below. The top is still set, at mid-height, because
    // init() places the logo and line from it even with no entries.
    if (count == 0) {
        layout.top = std::floor(height / 2);
        return layout;
    }
    const auto n = static_cast<float>(count);
    // A stage too small for the row gets empty squares rather than negative sizes.
    layout.side = std::max(0.0f, std::floor((width - (n - 1) * layout.gap - 2 * tileSize) / n));
    layout.top = std::floor((height - layout.side) / 2);
    // Holds exactly count values, so init() can index lefts with the position of an id.
    for (std::size_t i = 0; i < count; ++i)
        layout.lefts.push_back(tileSize + static_cast<float>(i) * (layout.gap + layout.side));
    return layout;
}

std::vector<std::string> PageMenu::menuItems()
{
    std::vector<std::string> ids;
    // A missing or non-text setting gives an empty menu. For a list such as "a, ,b" the result is
    // "a" and "b"; repeated ids are kept.
    const auto items = Helper::getConfig("menu-items");
    if (!items.is_string())
        return ids;
    for (const auto& entry : Helper::split(items.get<std::string>(), ','))
        if (auto id = Helper::trim(entry); !id.empty())
            ids.push_back(std::move(id));
    return ids;
}

PageMenu::PageMenu(float x, float y, const nlohmann::json& given)
    : StockPage(x, y, withKeys(given, {{"music", "options"}, {"useOSBackEvent", true}}))
{
}

void PageMenu::init()
{
    const float t = static_cast<float>(Helper::tileSize());
    const float width = Record::real(config, "width", static_cast<float>(services().stageWidth));
    const float height = Record::real(config, "height", static_cast<float>(services().stageHeight));
    const auto ids = menuItems();
    const Layout row = entryLayout(width, height, t, ids.size());

    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The id serves as page id, icon name and ending of the label's word id, so a new entry
        // needs a "menu-label-" word of its own. The position in the list is also the palette
        // index and sets the delay: the fourth entry starts at 0.24 + 3 * 0.07 = 0.45 s.
        auto item = std::make_shared<MenuItem>(
            row.lefts[i], row.top,
            nlohmann::json{{"page", ids[i]},
                           {"icon", ids[i]},
                           {"label", Helper::word("menu-label-" + ids[i], true)},
                           {"colour", static_cast<int>(i)},
                           {"width", row.side},
                           {"height", row.side},
                           {"delay", ENTRY_DELAY + ENTRY_STEP * static_cast<double>(i)},
                           {"layers", layersId()}});
        layers->at("quads")->addChild(item);
        m_items.push_back(item);
    }

    const float space = std::round(LOGO_SPACE * row.side);
    // Created at y 0 first, because its height is needed to set its lower edge. For a side of 217
    // and a top of 191 the space is 43, so the logo ends at 148.
    m_logo = std::make_shared<Logo>(borderX, 0);
    layers->at("graphics")->addChild(m_logo);
    const float logoBottom = row.top - space;
    m_logo->setPosition(std::round(borderX), std::round(logoBottom - m_logo->height()));
    m_logo->setAlpha(0);
    Fade::to(m_logo, 1.0f, CONTENT_TIME, CONTENT_DELAY);

    // Runs about halfway between logo and row: with a space of 43 and a top of 191 it lies at 191
    // - 22 = 169.
    m_line = std::make_shared<QuickQuad>(borderX, row.top - (std::floor(space / 2) + 1),
                                         nlohmann::json{{"width", 1}, {"height", 1}, {"colour", 0x000000},
                                                        {"alpha", LINE_ALPHA}});
    layers->at("quads")->addChild(m_line);
    // The line starts 1 wide and grows to the width between the borders; the lower limit of 1
    // covers a stage narrower than both borders.
    auto grow = services().juggler.tween(m_line, CONTENT_TIME, engine::Transitions::EASE_IN_OUT_QUAD);
    grow->animate(m_line, &QuickQuad::quadWidth, [](QuickQuad& q, float w) { q.setSize(w, 1); },
                  std::max(1.0f, width - 2 * borderX));
    grow->setDelay(CONTENT_DELAY);

    m_footer = std::make_shared<Footer>(borderX, height - borderY,
                                        nlohmann::json{{"width", width - 2 * borderX},
                                                       {"delay", FOOTER_DELAY},
                                                       {"layers", layersId()}});
    layers->at("items")->addChild(m_footer);

    addUserName(m_logo->y() + m_logo->height());

    // The lambda holds a bare this, so the call is registered under the page as owner, which lets
    // destroy() cancel it.
    if (Record::isTrue(config, "firstRun"))
        services().juggler.delayCall([this] { welcomeBack(); }, WELCOME_DELAY, weak_from_this());
}

void PageMenu::addUserName(float logoBottom)
{
    // An outside account names the player itself, so the line would only repeat it.
    const auto outsideId = Record::text(services().parameters, "_userID");
    // With fewer than two profiles the line is left out as well, and userName() stays null.
    if (services().cookie->profileCount() < 2 || !outsideId.empty())
        return;
    std::string text = Helper::word("home-user-name", true);
    // The name takes the place of "XXX" in the configured text, so a translation has to keep that
    // marker.
    Helper::replaceAll(text, "XXX", profileName());
    const float t = static_cast<float>(Helper::tileSize());
    const float width = Record::real(config, "width", static_cast<float>(services().stageWidth));
    const nlohmann::json style = services().styles->styleRecord("generic", "home-user-name");
    m_userName = std::make_shared<QuickText>(
        borderX, 0, text,
        nlohmann::json{{"style", style},
                       {"width", std::max(1.0f, width - 2 * borderX)},
                       {"height", t},
                       {"colour", services().palettes->rgb(0)}});
    const auto bounds = m_userName->textBounds();
    // Sets the bottom of the glyphs, not of the text box, level with the logo's lower edge. For an
    // edge at 148, bounds.y 6 and glyphs 20 high, y is 122 and the glyphs fill 128 to 148.
    m_userName->setY(std::round(logoBottom - (bounds.y + bounds.height)));
    m_userName->baseY = m_userName->y();
    m_userName->setAlpha(0);
    layers->at("text")->addChild(m_userName);
    Fade::to(m_userName, USER_NAME_ALPHA, CONTENT_TIME, CONTENT_DELAY);
}

void PageMenu::welcomeBack()
{
    // Read when the delayed call runs, not when the page is built, so a profile changed in between
    // is greeted by its current name.
    const std::string name = profileName();
    // Without a current profile there is nobody to greet; a greeting to "" reads as a fault.
    if (name.empty())
        return;
    std::string subtitle = Helper::word("welcome-back-subtitle", true);
    Helper::replaceAll(subtitle, "XXX", name);
    Helper::stageEvent(events::NOTIFICATION, {{"method", events::method::ADD},
                                             {"info",
                                              {{"label", Helper::word("welcome-back-title", true)},
                                               {"labelSub", subtitle},
                                               {"graphic", WELCOME_GRAPHIC},
                                               {"tileColour", Helper::colour("greyPale")},
                                               {"tileLetter", -1},
                                               {"sound", ""}}}});
}

void PageMenu::destroy()
{
    // Has to come before the page goes away, since the welcome call would otherwise run on a
    // destroyed page.
    services().juggler.removeDelayedCalls(weak_from_this());
    services().juggler.removeTweens(m_line);
    m_items.clear();
    m_logo.reset();
    m_line.reset();
    m_footer.reset();
    m_userName.reset();
    Page::destroy();
}

} // namespace glimmet
