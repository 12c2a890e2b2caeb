// Where the quest screen's own ways meet its popups: the board covered behind the chance popup, its bonus in
// moves or seconds, and the clock held while an item is used.
#include "Classes/data/KGlobalData.h"
#include "Classes/play/PuzzleLayer_Quest.h"
#include "Classes/rules/KQuestLevelData.h"

#include <cmath>

using namespace engine;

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
        float elapsed = static_cast<float>(std::lround(level->m_fElapsed) - amount);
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

int PuzzleLayer_Quest::tryUseItem(int index)
{
    KPuzzleBody_Quest& body = *_pPuzzleBody;
    if (!g_Data._bFreeItemUse && body.m_Item[static_cast<std::size_t>(index & 3)].m_cUses < 1)
        return -1;
    body.m_nFlags |= PZBODY_CLOCKPAUSE;
    _bItemMessage = 1;
    const int r = body.tryUseItem(index);
    if (r == USEITEM_OK) {
        openItemUse(index);
    } else if (!refuseItem(r)) {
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

void PuzzleLayer_Quest::bItemUsingRemove()
{
    _pPuzzleBody->m_nFlags &= ~PZBODY_CLOCKPAUSE;
}

void PuzzleLayer_Quest::onLayerMessageEnded()
{
    _bItemMessage = 0;
    bItemUsingRemove();
}
