#include "Classes/frontend/ItemShopLink.h"

// The shop is a screen of its own that joins the build on its own schedule; until it does, nothing opens.
#if __has_include("Classes/frontend/ItemShopLayer.h")
#include "Classes/frontend/ItemShopLayer.h"
#define FRONTEND_MAPS_HAVE_SHOP 1
#endif

namespace {

constexpr int kShopZ = 10;

MenuLayerBase* makeShop()
{
#ifdef FRONTEND_MAPS_HAVE_SHOP
    return ItemShopLayer::create();
#else
    return nullptr;
#endif
}

} // namespace

bool openItemShop(MenuLayerBase& parent, MenuLayerBase::CloseHandler onClosed)
{
    MenuLayerBase* shop = makeShop();
    if (!shop)
        return false;
    shop->setCloseHandler(std::move(onClosed));
    shop->addLayerToParent(&parent, LAYER_ANIM_LEFT);
    // Added at z 0, the shop would lie under the screen's own buttons and panels.
    parent.reorderChild(shop, kShopZ);
    return true;
}
