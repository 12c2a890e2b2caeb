// The main menu's way out: the lists it slides in, the sub-screens it opens over itself, and the start of a
// stage with the heart rule.

#include "Classes/frontend/MainMenuLayer.h"

#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/frontend/AchievementLayer.h"
#include "Classes/frontend/ClassicModeLayer.h"
#include "Classes/frontend/HelpLayer.h"
#include "Classes/frontend/ItemShopLayer.h"
#include "Classes/frontend/LayerReadyLevel.h"
#include "Classes/frontend/OptionLayer.h"
#include "Classes/frontend/QuestModeLayer.h"
#include "Classes/frontend/RankingLayer.h"
#include "Classes/play/HeartRefillOffer.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/play/PuzzleLayer_Quest.h"
#include "Classes/services/Analytics.h"
#include "Classes/ui/LayerPopup.h"
#include "Classes/ui/SoundManager.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr int kSubScreenZ = 10;

void touchSound()
{
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
}

} // namespace

MenuLayerBase* MainMenuLayer::createList(SubLayerType type)
{
    if (type == SUBLAYER_QUEST)
        return QuestModeLayer::create();
    return ClassicModeLayer::create(type);
}

// Sub-screens --------------------------------------------------------------------------------------------------------

void MainMenuLayer::openSubScreen(MenuLayerBase* layer, LayerAnimType anim)
{
    if (!layer)
        return;
    m_menuReady = false;
    layer->setCloseHandler(this, &MainMenuLayer::onCloseReadyLayer);
    layer->addLayerToParent(this, anim);
    // The layer is added at z 0; it must stand over the list and the status bar.
    reorderChild(layer, kSubScreenZ);
}

void MainMenuLayer::onCloseReadyLayer(Node*)
{
    m_menuReady = true;
    updateStatus();
}

void MainMenuLayer::openShop()
{
    openSubScreen(ItemShopLayer::create(), LAYER_ANIM_LEFT);
}

void MainMenuLayer::onShopClick(Ref*)
{
    touchSound();
    openShop();
}

void MainMenuLayer::onRankingClick(Ref*)
{
    touchSound();
    openSubScreen(RankingLayer::create(), LAYER_ANIM_LEFT);
}

void MainMenuLayer::onAchievementClick(Ref*)
{
    touchSound();
    openSubScreen(AchievementLayer::create(), LAYER_ANIM_LEFT);
}

void MainMenuLayer::onHelpClick(Ref*)
{
    touchSound();
    showHelpLayer(false);
}

void MainMenuLayer::onSettingClick(Ref*)
{
    touchSound();
    openSubScreen(OptionLayer::create(), LAYER_ANIM_NONE);
}

void MainMenuLayer::showHelpLayer(bool immediate)
{
    HelpLayer* help = HelpLayer::create();
    if (help)
        help->setSubLayerType(m_type);
    openSubScreen(help, immediate ? LAYER_ANIM_NONE : LAYER_ANIM_LEFT);
}

// Starting a stage ---------------------------------------------------------------------------------------------------

void MainMenuLayer::startReadyLevel()
{
    if (m_playStarting)
        return;
    ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    // The stage starts by the mode of the list that chose it, which the choice carries; the menu's own view may
    // already be another one, as it becomes current when the slide away from the list begins.
    const GameMode mode = ready->getGameMode();
    if (mode == GAMEMODE_QUEST) {
        // The quest map's start button has taken the heart already.
        replaceWithPlay(PuzzleLayer_Quest::scene(PLAY_START_QUEST_NEW));
        return;
    }
    if (mode == GAMEMODE_EASY && ready->getStage() <= kLastDirectEasyStage) {
        startDirectEasy();
        return;
    }
    openSubScreen(LayerReadyLevel::create(), LAYER_ANIM_LEFT);
}

void MainMenuLayer::startDirectEasy()
{
    if (!LoginInfo::sharedInstance()->decreaseHeartForNewGame()) {
        offerHeartRefill();
        return;
    }
    ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    const int level = ready->getOldLevelValue();
    replaceWithPlay(PuzzleLayer::scene(PLAY_START_NEW, level, SUBLAYER_SELECT_MODE));
    countlySendCustom(LayerReadyLevel::startEventOf(ready->getGameMode()), level);
}

void MainMenuLayer::replaceWithPlay(Scene* play)
{
    // No play scene to go to: the menu stays, and its back key with it.
    if (!play) {
        m_menuReady = true;
        return;
    }
    m_playStarting = true;
    m_menuReady = false;
    Director::instance().replaceScene(play, kPlayFadeSeconds);
}

void MainMenuLayer::offerHeartRefill()
{
    // The offer ends here without a game on a No, or by way of the shop, whose close handler gives the menu its
    // back key again.
    WeakRef<MainMenuLayer> self(this);
    ::offerHeartRefill(*this, {[self] {
                                   if (MainMenuLayer* menu = self.get())
                                       menu->startReadyLevel();
                               },
                               [self] {
                                   if (MainMenuLayer* menu = self.get())
                                       menu->openShop();
                               },
                               [self] {
                                   if (MainMenuLayer* menu = self.get())
                                       menu->m_menuReady = true;
                               }});
}
