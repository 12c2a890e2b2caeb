// Where the quest screen meets its bar and its popups: the chance popup, items, the hint, the shop and home.
#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/SaveGame.h"
#include "Classes/play/ChanceLayer.h"
#include "Classes/play/GameResult.h"
#include "Classes/play/LayerItemUse.h"
#include "Classes/play/MenuLayerOnGame_Quest.h"
#include "Classes/play/PlayExits.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/PuzzleLayer_Quest.h"
#include "Classes/rules/KQuestLevelData.h"
#include "Classes/ui/LayerMessage.h"
#include "Classes/ui/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

using namespace engine;

void PuzzleLayer_Quest::chancePopup()
{
    if (_pPuzzleBody->m_nFlags & PZBODY_LOCKED)
        return;
    // An item use under way owns the free-use flag the chance popup would set.
    if (_bItemMessage)
        return;
    play(WAV_TOUCH_01);
    hideHintArrows();
    chanceCover(true);
    _bBusy = static_cast<std::uint8_t>(_bBusy | kBusyPopup);
    _pChanceLayer = engine::create<ChanceLayer>();
    if (_pChanceLayer)
        addChild(_pChanceLayer);
    else
        chanceEnd(1, false);
}

void PuzzleLayer_Quest::chanceEnd(int result, bool spent)
{
    if (result == 0 && spent) {
        g_Data.ChanceSetNum(g_Data.ChanceGetNum() - 1);
        if (_pMenuOnGame)
            _pMenuOnGame->updateChanceNum();
    }
    chanceCover(false);
    _pChanceLayer = nullptr;
    openBusy(kBusyPopup);
}

void PuzzleLayer_Quest::chanceCover(bool cover)
{
    // Only the clock runs behind the popup, so only a time stage hides its board from a player who waits.
    if (!isTimeStage())
        return;
    m_board->cover(cover);
}

void PuzzleLayer_Quest::chanceAddBonus(int mode, int amount)
{
    KPuzzleBody_Quest& body = *_pPuzzleBody;
    KQuestLevelData* level = body.m_pLevelData;
    if (mode == 2 && level) {
        float elapsed = static_cast<float>(static_cast<int>(level->m_fElapsed + 0.5f) - amount);
        if (elapsed < 0) {
            level->m_fLimit -= elapsed;
            elapsed = 0;
        }
        level->m_fElapsed = elapsed;
        _nShownSeconds = -1;
    } else {
        body.setMovePoint(body.getMovePoint() + amount);
    }
    warningSpirit();
    updateSpirit();
    SaveGame(false);
}

void PuzzleLayer_Quest::showHint()
{
    if ((_pPuzzleBody->m_nFlags & PZBODY_LOCKED) || _pEffectNode->getChildByTag(PlayEffects::kTagHintArrow))
        return;
    stHintArray hint;
    _pPuzzleBody->MakeHint(hint);
    if (m_effects->showHintArrows(hint))
        play(WAV_HINT);
    else
        log("ERROR NO HINT !");
}

int PuzzleLayer_Quest::tryUseItem(int index)
{
    KPuzzleBody_Quest& body = *_pPuzzleBody;
    if (!g_Data._bFreeItemUse && body.m_Item[static_cast<std::size_t>(index & 3)].m_cUses < 1)
        return -1;
    body.m_nFlags |= PZBODY_CLOCKPAUSE;
    _bItemMessage = 1;
    const int r = body.tryUseItem(index);
    static const char* const kRefusals[] = {
        "You can not use this item with 'Paint On Stones'!", "You can not use this item with 'Crash Stone'!",
        "You can not use this item with 'Jump Swap'!", "You already use this item!"};
    if (r == USEITEM_OK) {
        setTouchEnabled(false);
        const int item = g_Data._bFreeItemUse ? index : body.m_Item[static_cast<std::size_t>(index & 3)].m_sID;
        if (LayerItemUse* banner = engine::create<LayerItemUse>(index, item, body.m_sEffectCount))
            addChild(banner);
        else
            itemBannerEnded(index);
    } else if (r >= USEITEM_PAINTACTIVE && r <= USEITEM_ALREADYACTIVE) {
        LayerMessage::show(this, KLocalizedString(kRefusals[r - USEITEM_PAINTACTIVE]));
    } else {
        // Nothing is under way after all: the clock runs and no item-in-use state is left behind.
        _bItemMessage = 0;
        bItemUsingRemove();
    }
    return r;
}

void PuzzleLayer_Quest::itemBannerEnded(int index)
{
    _bItemMessage = 0;
    bItemUsingRemove();
    setTouchEnabled(true);
    doUseItem(index);
    g_Data._bFreeItemUse = 0;
    m_board->updateBoard();
}

void PuzzleLayer_Quest::doUseItem(int index)
{
    _pPuzzleBody->doUseItem(index);
    SaveGame(false);
}

void PuzzleLayer_Quest::bItemUsingRemove()
{
    _pPuzzleBody->m_nFlags &= ~PZBODY_CLOCKPAUSE;
}

void PuzzleLayer_Quest::onLayerMessageEnded()
{
    _bItemMessage = 0;
    bItemUsingRemove();
}

void PuzzleLayer_Quest::openItemShop()
{
    // The screen is entered again when the shop leaves; it must not set the stage up anew then.
    if (PlayExits::openItemShop(*this, kContinueShopZOrder))
        _pPuzzleBody->m_nReturnMode = 1;
}

void PuzzleLayer_Quest::leaveForMainMenu(int subLayerType)
{
    g_Data._bExistSaveGame = 0;
    MyData_SaveGame();
    PlayExits::openMainMenu(static_cast<SubLayerType>(subLayerType));
}
