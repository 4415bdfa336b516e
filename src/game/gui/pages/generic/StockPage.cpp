// StockPage: GenericButton in the footer, DraggableClip as the page list, AlertWindow and ErrorPanel as the stock panels.
#include "game/gui/pages/generic/StockPage.hpp"

#include "game/gui/pages/generic/AlertWindow.hpp"
#include "game/gui/pages/generic/DraggableClip.hpp"
#include "game/gui/pages/generic/ErrorPanel.hpp"
#include "game/gui/pages/generic/GenericButton.hpp"

namespace glimmet {

namespace {

template <typename Part>
Page::Maker makerOf()
{
    return [](float x, float y, const nlohmann::json& settings) -> std::shared_ptr<ViewItem> {
        return std::make_shared<Part>(x, y, settings);
    };
}

} // namespace

StockPage::StockPage(float x, float y, const nlohmann::json& given)
    : Page(x, y, given, makers())
{
}

Page::Makers StockPage::makers()
{
    return {makerOf<GenericButton>(), makerOf<DraggableClip>(), makerOf<AlertWindow>(), makerOf<ErrorPanel>()};
}

} // namespace glimmet
