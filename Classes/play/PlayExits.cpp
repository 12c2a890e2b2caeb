/*
 * Builds the front-end layers that play leads to, a menu in a scene of its own or a shop laid over
 * the given screen, and copes with either layer failing to be created.
 */
#include "Classes/play/PlayExits.h"

#include "Classes/frontend/ItemShopLayer.h"
#include "Classes/frontend/MainMenuLayer.h"
#include "Classes/play/PlayTags.h"
#include "Classes/ui/SoundManager.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace PlayExits {
void openMainMenu(SubLayerType view, bool showHelp)
{
    engine::Scene* scene = engine::Scene::create();
    MainMenuLayer* menu = MainMenuLayer::create(view);
    if (menu)
        scene->addChild(menu);
    // Runs even without a menu, so play is left in any case, then for an empty scene.
    engine::Director::instance().replaceScene(scene, 1);
    SoundManager::sharedSoundManager()->playMusic(MUSIC_01);
    if (menu && showHelp)
        menu->showHelpLayer(true);
}

bool openItemShop(engine::Layer& screen, int zOrder)
{
    ItemShopLayer* shop = ItemShopLayer::create();
    if (!shop)
        return false;
    screen.addChild(shop, zOrder, TAG_ITEM_SHOP);
    return true;
}

} // namespace PlayExits
