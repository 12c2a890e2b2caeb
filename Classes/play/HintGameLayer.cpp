#include "Classes/play/HintGameLayer.h"

#include "Classes/data/KDataBase.h"
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/data/StringUtil.h"
#include "Classes/rules/ePZMSG.h"
#include "Classes/ui/SoundManager.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using namespace engine;

HintGameLayer* HintGameLayer::create(int stage)
{
    auto* layer = new HintGameLayer();
    if (!layer->init(stage)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool HintGameLayer::init(int stage)
{
    if (!MenuLayerBase::init())
        return false;
    m_stage = stage;
    addDimmer();
    addPicture();
    addLabelTTF("HINT", 20, Color3B{30, 30, 30}, {0.5f, 0}, {160, 420});
    addStartButton();
    return true;
}

void HintGameLayer::addDimmer()
{
    // The dimmer is a full-screen mask menu, not a plain picture: the board below stays unlocked while the
    // hint is up, and a tap through the page would swap runes and spend moves.
    Menu* mask = createScreenMask(128);
    addChild(mask, 0, kDimTag);
}

void HintGameLayer::addPicture()
{
    if (m_stage < 0 || m_stage >= kHintStages)
        return;
    const int number = m_stage + 1;
    addSprite(StringUtil::getFormatString("easy_hint_%d.png", number), {0, 0}, {0, 0});
    addLabelTTF(KLocalizedString(StringUtil::getFormatString("easy_hint_%d", number)), 13.5f, Color3B{30, 30, 30},
                {0.5f, 1}, {162, 420});
}

void HintGameLayer::addStartButton()
{
    MenuItemSprite* start = CreateMenuItemFileName("quest_start_button_Eng.png", "quest_start_button_Eng.png",
                                                   &HintGameLayer::onStartClick);
    if (!start)
        return;
    start->setAnchorPoint({0.5f, 0});
    start->setPosition({160, 104});
    Menu* menu = createMenu(start);
    menu->setAnchorPoint({0, 0});
    addChild(menu, 0, kMenuTag);
}

void HintGameLayer::onStartClick(Ref*)
{
    // A second tap before the removal takes effect would start play twice.
    if (m_started)
        return;
    m_started = true;
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    removeFromParent(true);
    g_MsgManager.Send(PZMSG_GAMESTART, 0, 0, 0);
}
