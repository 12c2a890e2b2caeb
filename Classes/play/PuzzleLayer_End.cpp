// How the classic screen ends a level: clear, failure, game over, the continue offer, the score record, the
// result popup, and the way on to the next level (with a page turn) or the same level again.
#include "Classes/data/AchievementData.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/stScoreRecord.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/services/Analytics.h"
#include "Classes/ui/SoundManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/LookActions.h"
#include "engine/actions/ScaleRotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/WeakRef.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Clock.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

using namespace engine;

namespace {
// Kinds of the result popup.
constexpr int kResultLevelClear = 0;
// These numbers are cast straight to eRESULT in openResult, so they have to stay equal to that
// enum's values.
constexpr int kResultLevelFail = 1;
constexpr int kResultStageClear = 2;
constexpr int kResultGameOver = 3;
} // namespace

// Takes the messages that end or interrupt a level. The branches for a clear, a failure and a game
// over start the closing animation and schedule the result popup; running out of moves leads to
// the continue offer instead.
bool PuzzleLayer::handleEndMessage(const tagLogicMsg& msg)
{
    KPuzzleBody_SinglePlay& body = *_pPuzzleBody;
    switch (msg.op) {
    case PZMSG_LEVELUP:
        stopPlay(false);
        barShowDown(false);
        m_effects->showBmpText("complete.png", 1, 0.5f, 1, 1.5f, 2);
        // The level's gold, and a stage's first-clear gems, go out in the flush that stores the clear: a game
        // killed before the result popup resumes on the next level, or finds the stage cleared, with them.
        LoginInfo::sharedInstance()->getGameStat()->changeForSavedGame([] {
            GameStat* stat = LoginInfo::sharedInstance()->getGameStat();
            stat->setGoldCount(stat->getGoldCount() + g_Data._nResultGold);
            stat->setGemCount(stat->getGemCount() + g_Data._nResultGem);
        });
        // A cleared stage has nothing left to resume, so its save is dropped and all pause reasons
        // are lifted at once. The flag stays set here because showResult reads it again four
        // seconds later to choose the popup.
        if (body.m_nFlags & PZBODY_CLEARED) {
            dropSavedGame();
            _bPause = 0;
        } else {
            SaveGame(false);
        }
        updateLevelUp();
        updateBoardSnow();
        return true;
    case PZMSG_LEVELFAIL:
        stopPlay(true);
        sendModeEvent("fail_level_", ReadyGameInfo::sharedInstance()->getOldLevelValue());
        SaveGame(false);
        barShowDown(false);
        m_effects->showBmpText("no_spirit.png", 1, 0.5f, 1, 1.5f, 2);
        updateLevelFail();
        updateBoardSnow();
        return true;
    case PZMSG_GAMEOVER:
        stopPlay(true);
        sendModeEvent("fail_stage_", ReadyGameInfo::sharedInstance()->getStage());
        updateGameOver();
        return true;
    case PZMSG_OUTOFSPIRIT:
        SaveGame(false);
        // The lock is set after the save, so the body is stored before this branch locks it.
        body.m_nFlags |= PZBODY_LOCKED;
        offerContinueAfter("no_spirit.png");
        return true;
    case PZMSG_CONTINUE:
        playOnAfterContinue();
        return true;
    default:
        return false;
    }
}

// Appends the mode's name to the stem: "fail_level_" in normal mode becomes "fail_level_normal".
// The mode is the index into the table, so the table order must follow the enum. A mode outside
// easy to hard sends nothing.
void PuzzleLayer::sendModeEvent(const char* stem, int value)
{
    static const char* const kModes[] = {"easy", "normal", "hard"};
    const GameMode mode = ReadyGameInfo::sharedInstance()->getGameMode();
    if (mode < GAMEMODE_EASY || mode > GAMEMODE_HARD)
        return;
    countlySendCustom(std::string(stem) + kModes[mode], value);
}

void PuzzleLayer::updateLevelUp()
{
    play(WAV_LEVEL_CLEAR);
    // The delay equals the length of the board's fade, so the second sound comes as the fade ends.
    runAction(Sequence::create(DelayTime::create(1.5f),
                               CallFunc::create([] { SoundManager::sharedSoundManager()->playWav(WAV_COMPLETE); })));
    showPage();
    m_board->clearFade(1.5f);
    changeLevelNumString(m_pageLabel);
    m_pageLabel->setOpacity(0);
    m_pageLabel->runAction(FadeIn::create(2.5f));
    ACT_scoreBoard(_pScorePanel, false);
    scheduleOnce(&PuzzleLayer::showResult, 4);
}

void PuzzleLayer::updateLevelFail()
{
    showPage();
    m_board->failFade();
    ACT_scoreBoard(_pScorePanel, false);
    changeLevelNumString(m_pageLabel);
    m_pageLabel->runAction(FadeTo::create(2.5f, 100));
    lifePointCrash(3);
    // A failure is recorded at once, with neither a stage nor a level to its credit. A clear is
    // recorded later, in showResult, so the two paths must not both call saveRecord.
    saveRecord(0, 0);
    scheduleOnce(&PuzzleLayer::showResultFail, 4);
}

void PuzzleLayer::updateGameOver()
{
    barShowDown(false);
    _pPage->setVisible(true);
    m_board->failFade();
    changeLevelNumString(m_pageLabel);
    m_pageLabel->runAction(FadeTo::create(2.5f, 100));
    ACT_scoreBoard(_pScorePanel, false);
    saveRecord(0, 0);
    // The popup comes as the page text finishes its 2.5-second fade, half a second before the
    // panel has slid out completely.
    scheduleOnce(&PuzzleLayer::showResultOver, 2.5f);
}

void PuzzleLayer::showResult(float)
{
    KPuzzleBody_SinglePlay& body = *_pPuzzleBody;
    if (body.m_nFlags & PZBODY_CLEARED) {
        const MissionInfo* info = ReadyGameInfo::sharedInstance()->getMissionInfo();
        // Without mission info the stage still counts as cleared, with 0 stars.
        const int stars = info ? info->getStarCount() : 0;
        body.m_nFlags &= ~PZBODY_CLEARED;
        saveRecord(1, 1);
        openResult(kResultStageClear, stars);
        sendModeEvent("clear_stage_", ReadyGameInfo::sharedInstance()->getOldLevelValue());
    } else {
        saveRecord(0, 1);
        openResult(kResultLevelClear, 0);
        sendModeEvent("clear_level_", ReadyGameInfo::sharedInstance()->getOldLevelValue());
    }
}

void PuzzleLayer::showResultFail(float)
{
    openResult(kResultLevelFail, 0);
}

void PuzzleLayer::showResultOver(float)
{
    openResult(kResultGameOver, 0);
}

// Both arguments are 0 or 1 and are used as factors or switches: 0, 0 for a failure or game over,
// 0, 1 for a cleared level and 1, 1 for a cleared stage.
void PuzzleLayer::saveRecord(int cleared, int levelDone)
{
    KPuzzleBody_SinglePlay& body = *_pPuzzleBody;
    ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    const GameMode mode = ready->getGameMode();
    const bool ranked = mode == GAMEMODE_NORMAL || mode == GAMEMODE_HARD;
    const int old = ready->getOldLevelValue();
    // The fraction is cut off before the hundredfold: a best of 12.7 mana gives 12 and a
    // BiggestScore of 1200.
    const int best = static_cast<int>(body.m_fBestMana);
    stScoreRecord record;
    // Normal and hard share this field, while easy progress goes to embestStage. Both stay 0
    // unless the level was done.
    record.BestStage = ranked && levelDone == 1 ? old : 0;
    record.LongestCombo = body.m_nMaxCombo;
    record.BiggestScore = best * 100;
    record.TuplesMade = body.m_nTupleCount;
    record.CombosMade = body.m_nComboCount;
    // Zero unless the stage was cleared; clearing it on level 4 gives 5.
    record.StagesCleared = cleared * (ready->getLevel() + 1);
    // The best is capped by the mana of the current level: a best of 12 with a level mana of 9
    // gives 900.
    record.BestScore = 100 * std::min(best, body.getCurLevelMana());
    record.TotalScore = body.getCurLevelMana();
    record.TotalMove = body.m_nMoveCount;
    record.embestStage = mode == GAMEMODE_EASY && levelDone == 1 ? old : 0;
    record.qxPoint = ranked && old == 50 && cleared > 0 ? 1 : 0;
    record.TempData3 = 0;
    // The first record after a resumed offer skips the score achievement and uses up the mark, so
    // the next record checks it again. The record itself is stored either way.
    if (_bResumedOffer)
        _bResumedOffer = 0;
    else if (!inTutorial())
        AchievementData::checkAchievement_Score(best * 100);
    KDataBase::sharedDataBase()->addNewRecord(record);
}

// --- continue ----------------------------------------------------------------------------------------------------

void PuzzleLayer::popUpContinue()
{
    openContinue();
}

void PuzzleLayer::continueGameOver()
{
    // Goes through the message queue, so the save, the lock and the offer all happen in the one
    // PZMSG_OUTOFSPIRIT branch.
    g_MsgManager.Send(PZMSG_OUTOFSPIRIT, 0, 0, 0);
}

void PuzzleLayer::continueLevelFailed()
{
    // Writes the body's state directly instead of posting a message. sendMissionComplete ends with
    // this call too, so a change here affects both ways out.
    _pPuzzleBody->m_sState = PZSTATE_MATCH;
    _pPuzzleBody->m_nReturnMode = 2;
}

void PuzzleLayer::sendMissionComplete(int)
{
    if (ReadyGameInfo::sharedInstance()->getGameMode() == GAMEMODE_HARD || (_pPuzzleBody->m_nFlags & PZBODY_CLEARED))
        dropSavedGame();
    _bPause = 0;
    continueLevelFailed();
}

// --- next level and retry ----------------------------------------------------------------------------------------

void PuzzleLayer::doLevelCompleteBegin()
{
    _pPuzzleBody->m_nFlags |= PZBODY_NEXTLEVEL;
}

// The turn starts before the next board is prepared, while the screen still shows the finished
// level. The new board is then built during the turn, and endPageTurn reports to the body when the
// page is down.
void PuzzleLayer::runPageTurn()
{
    g_Data.ChanceInit();
    play(WAV_PAPER_UP);
    _pPuzzleBody->setMovePoint(0);
    WeakRef<PuzzleLayer> weak(this);
    // The turn can outlast the screen, so its end callback checks that the screen still exists.
    PlayEffects::turnPage(*this, *_pPage, _pPageTurnTexture, [weak] {
        if (PuzzleLayer* self = weak.get())
            self->endPageTurn();
    });
    const unsigned seed = static_cast<unsigned>(wallClockSeconds());
    // One clock value in whole seconds serves as both seeds, so two preparations within the same
    // second use equal seeds.
    _pPuzzleBody->M__PrepareForGame(seed, seed);
    updatePrepareForGame();
}

void PuzzleLayer::endPageTurn()
{
    PlayEffects::endPageTurn(_pPageTurnTexture.get());
    _pPuzzleBody->m_nFlags |= PZBODY_PAGEREADY;
}

void PuzzleLayer::levelRetry()
{
    g_Data.ChanceInit();
    _bPause = 0;
    // The flag has to be set before M__PrepareForGame, so that the body is prepared with the retry
    // already marked.
    _pPuzzleBody->m_nFlags |= PZBODY_RETRY;
    const unsigned seed = static_cast<unsigned>(wallClockSeconds());
    _pPuzzleBody->M__PrepareForGame(seed, seed);
    updatePrepareForGame();
}
