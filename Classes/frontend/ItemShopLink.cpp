#include "Classes/frontend/ItemShopLink.h"
#include "Classes/frontend/ItemShopLayer.h"

namespace {

constexpr int kShopZ = 10;

} // namespace

bool openItemShop(MenuLayerBase& parent, MenuLayerBase::CloseHandler onClosed)
{
    MenuLayerBase* shop = ItemShopLayer::create();
    if (!shop)
        return false;
    shop->setCloseHandler(std::move(onClosed));
    shop->addLayerToParent(&parent, LAYER_ANIM_LEFT);
    // Added at z 0, the shop would lie under the screen's own buttons and panels.
    parent.reorderChild(shop, kShopZ);
    return true;
}
