#include "Classes/play/PlayExits.h"

#include "Classes/frontend/ItemShopLayer.h"
#include "Classes/frontend/MainMenuLayer.h"
#include "Classes/play/PlayTags.h"
#include "Classes/ui/SoundManager.h"
#include "engine/director/Director.h"

namespace PlayExits {
namespace {
constexpr int kShopZOrder = 12;
}

void openMainMenu(SubLayerType view)
{
    engine::Director::instance().replaceScene(MainMenuLayer::scene(view), 1);
    SoundManager::sharedSoundManager()->playMusic(MUSIC_01);
}

bool openItemShop(engine::Layer& screen)
{
    ItemShopLayer* shop = ItemShopLayer::create();
    if (!shop)
        return false;
    screen.addChild(shop, kShopZOrder, TAG_ITEM_SHOP);
    return true;
}

} // namespace PlayExits
