/*
 * Builds the running scene the layer tests work in: constructing a Stage creates a Screen, whose
 * init() adds the tap-counting button.
 */
#include "tests/ui/UiScreen.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using namespace engine;

namespace uitest {

Screen* Screen::create()
{
    return engine::create<Screen>();
}

bool Screen::init()
{
    if (!MenuLayerBase::init())
        return false;
    MenuItemSprite* button = createMenuItemSprite("common_popup_bg.png", &Screen::onButton, {0.5f, 0.5f}, {160, 284});
    if (!button)
        return false;
    // Only the height is stretched: 68 centred on y 284 reaches 34 each way.
    button->setScaleY(68.0f / button->getContentSize().height);
    addChild(createMenu(button));
    return true;
}

Stage::Stage()
{
    // Comes before Screen::create(), whose init() asks for a picture by name and fails without a
    // button.
    SpriteFrameCache::instance().addSpriteFramesWithFile("image2-hd.plist");
    scene = Scene::create();
    screen = Screen::create();
    scene->addChild(screen);
    driver.run(scene);
}

MenuItem* itemWithTag(const testsupport::Driver& d, const Node* root, int tag)
{
    for (MenuItem* item : d.findAll<MenuItem>(root)) {
        if (item->getTag() == tag)
            return item;
    }
    return nullptr;
}

} // namespace uitest
