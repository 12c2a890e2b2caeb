// What the quest screen's result and continue popups ask of it: a retry, the next stage, the end of a stage.
#include "Classes/data/KGlobalData.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/play/GameResult.h"
#include "Classes/play/MenuLayerOnGame_Quest.h"
#include "Classes/play/PuzzleLayer_Quest.h"
#include "Classes/rules/KQuestLevelData.h"
#include "engine/platform/Clock.h"

using namespace engine;

void PuzzleLayer_Quest::levelRetry()
{
    restartStage();
}

void PuzzleLayer_Quest::runPageTurn()
{
    ReadyGameInfo::sharedInstance()->gotoNextLevel();
    restartStage();
}

void PuzzleLayer_Quest::restartStage()
{
    KPuzzleBody_Quest& body = *_pPuzzleBody;
    stopAllActions();
    g_MsgManager.Reset();
    if (_pMenuOnGame)
        _pMenuOnGame->initDownBar();
    const unsigned seed = static_cast<unsigned>(wallClockSeconds());
    // Each attempt starts with one star and no score of its own: none is carried over from the last attempt
    // or the stage before.
    body.m_nStar = 1;
    body.m_nGameOverDone = 0;
    startNewStage(seed);
    if (KQuestLevelData* level = body.m_pLevelData)
        level->m_sScore = 0;
    _nShownStars = 0;
    _nMovesAtSwap = 0;
    _nWarnedMoves = body.getMovePoint();
    openBusy(kBusyPlay);
    SaveGame(true);
}

void PuzzleLayer_Quest::doLevelCompleteBegin()
{
    _pPuzzleBody->GD__LevelComplete();
}

void PuzzleLayer_Quest::sendMissionComplete(int result)
{
    if (result == GAMERESULT_FAILED) {
        _pPuzzleBody->_GameOver();
        SaveGame(false);
    }
}

void PuzzleLayer_Quest::continueLevelFailed()
{
    sendMissionComplete(GAMERESULT_FAILED);
}
