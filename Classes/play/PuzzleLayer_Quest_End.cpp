// How the quest screen ends a stage: the clear and its countdown into stars, the continue offer, the game over,
// the result popup, and the ways on: the same stage again or the next one behind a page turn.
#include "Classes/data/GameStat.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/SaveGame.h"
#include "Classes/data/SecurePref.h"
#include "Classes/play/ContinuePopLayer_Quest.h"
#include "Classes/play/GameResult.h"
#include "Classes/play/MenuLayerOnGame_Quest.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/PuzzleLayer_Quest.h"
#include "Classes/play/ResultLayer.h"
#include "Classes/rules/KQuestLevelData.h"
#include "Classes/services/Analytics.h"
#include "Classes/ui/SoundManager.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/LookActions.h"
#include "engine/actions/ScaleRotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Clock.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
constexpr int kPageTurnTagFirst = 1000;
constexpr int kPageTurnTagLast = 1007;
} // namespace

bool PuzzleLayer_Quest::handleEndMessage(const tagLogicMsg& msg)
{
    KPuzzleBody_Quest& body = *_pPuzzleBody;
    switch (msg.op) {
    case PZMSG_LEVELUP:
        SoundManager::sharedSoundManager()->stopMusic();
        updateNumberData();
        updateSpirit();
        storeClear();
        questClear_ACT();
        return true;
    case PZMSG_LEVELFAIL:
        stopPlay(true);
        countlySendCustom("fail_level_quest", ReadyGameInfo::sharedInstance()->getStage());
        SaveGame(false);
        updateLevelFail();
        removeBoardSnow();
        return true;
    case PZMSG_GAMEOVER:
        dropSavedGame();
        openBusy(kBusyPlay);
        m_effects->showBmpText(outOfLimitPicture(), 1, 0.5f, 1, 0, 2);
        scheduleOnce([this](float) { sendGameOver(); }, "sendGameOver", 1.5f);
        return true;
    case PZMSG_OUTOFSPIRIT:
        body.m_nReturnMode = 4;
        SaveGame(false);
        offerContinueAfter(outOfLimitPicture());
        return true;
    case PZMSG_CONTINUE:
        _nShownSeconds = -1;
        updateItemAndEffect();
        playOnAfterContinue();
        return true;
    default:
        return false;
    }
}

const char* PuzzleLayer_Quest::outOfLimitPicture() const
{
    const MissionInfo* info = ReadyGameInfo::sharedInstance()->getMissionInfo();
    return info && info->getLimitMode() == LIMIT_SPIRIT ? "no_spirit.png" : "timeover.png";
}

// --- the clear and its countdown ----------------------------------------------------------------------------------

void PuzzleLayer_Quest::storeClear()
{
    // The clear goes out in one flush with all it earns: the stars the countdown is about to light, the stage's
    // gold times those stars, its gem, and the end of the saved game. Saved as a cleared game with the gold left to
    // the result popup, a game killed during the countdown came back to the clear and paid it as a repeat clear;
    // one killed after it lost the gold. The countdown and the popup now only show what is stored.
    m_clearStars = clearStars();
    const int stars = m_clearStars;
    MissionInfo* info = ReadyGameInfo::sharedInstance()->getMissionInfo();
    SecurePref::sharedInstance()->changeUnflushed([info, stars] {
        if (info)
            info->setCleared(stars);
        GameStat* stat = LoginInfo::sharedInstance()->getGameStat();
        stat->setGoldCount(stat->getGoldCount() + g_Data._nResultGold * std::max(1, stars));
        if (g_Data._nResultGem > 0)
            stat->setGemCount(stat->getGemCount() + g_Data._nResultGem);
    });
    m_clearStored = true;
    g_Data._bExistSaveGame = 0;
    MyData_SaveGame();
}

float PuzzleLayer_Quest::countdownRate(int units) const
{
    const MissionInfo* info = ReadyGameInfo::sharedInstance()->getMissionInfo();
    const int three = info && info->get3StarScore() > 0 ? info->get3StarScore() : 1;
    // Worked out from the whole units used, never summed up in steps: a sum of fractions can stop short of the
    // threshold that exactly this many units left reaches.
    return 0.5f + 0.5f * static_cast<float>(units) / static_cast<float>(three);
}

int PuzzleLayer_Quest::countdownUnits() const
{
    const KQuestLevelData* level = _pPuzzleBody->m_pLevelData;
    if (!level || level->isMoveLimited())
        return _pPuzzleBody->getMovePoint();
    // The countdown spends a second a tick until the clock reaches its limit, so a part of a second left takes a
    // tick of its own: 39.5 s left are 40 ticks. Worked out in doubles, which hold the difference of the two floats
    // exactly.
    const double left = static_cast<double>(level->m_fLimit) - static_cast<double>(level->m_fElapsed);
    return left > 0 ? static_cast<int>(std::ceil(left)) : 0;
}

int PuzzleLayer_Quest::clearStars() const
{
    const int left = countdownUnits();
    return std::max(_pPuzzleBody->m_nStar, left > 0 ? starsForRate(countdownRate(left)) : 0);
}

void PuzzleLayer_Quest::questClear_ACT()
{
    m_effects->showBmpText("complete.png", 1, 0.5f, 1, 1.5f, 2);
    WeakRef<PuzzleLayer_Quest> weak(this);
    runAction(Sequence::create(CallFunc::create([] { SoundManager::sharedSoundManager()->playWav(WAV_LEVEL_CLEAR); }),
                               DelayTime::create(1.5f),
                               CallFunc::create([] { SoundManager::sharedSoundManager()->playWav(WAV_COMPLETE); }),
                               DelayTime::create(1), CallFunc::create([weak] {
                                   if (PuzzleLayer_Quest* self = weak.get())
                                       self->questClear_ScheduleStart();
                               })));
    countlySendCustom("clear_stage_quest", ReadyGameInfo::sharedInstance()->getStage());
}

void PuzzleLayer_Quest::questClear_ScheduleStart()
{
    // The pace goes by what the clock shows; the ticks are those the clear was stored with.
    const int left = unitsLeft();
    m_clearTotal = countdownUnits();
    m_clearUnits = 0;
    scheduleClearTick(left <= 30 ? 0.1f : left <= 60 ? 0.05f : 0.025f);
}

void PuzzleLayer_Quest::scheduleClearTick(float interval)
{
    m_clearInterval = interval;
    schedule(&PuzzleLayer_Quest::questClear_ACTNext, interval);
}

void PuzzleLayer_Quest::questClear_ACTNext(float)
{
    KPuzzleBody_Quest& body = *_pPuzzleBody;
    KQuestLevelData* level = body.m_pLevelData;
    // Counted against the ticks worked out at the start rather than tested on the clock: a float elapsed time
    // stepped a second at a time may stop a hair short of the limit and take one tick more than the stars stored.
    const bool done = !level || m_clearUnits >= m_clearTotal;
    if (_fGoalRate >= 1 && m_clearInterval != 0.01f)
        scheduleClearTick(0.01f);
    if (done) {
        unschedule(&PuzzleLayer_Quest::questClear_ACTNext);
        m_clearUnits = -1;
        openBusy(kBusyPlay);
        dropSavedGame();
        updateLevelUp();
        return;
    }
    if (level->isMoveLimited())
        body.setMovePoint(body.getMovePoint() - 1);
    else
        level->m_fElapsed += 1;
    ++m_clearUnits;
    _fGoalRate = countdownRate(m_clearUnits);
    questMissionExpbar(_fGoalRate);
    updateSpirit();
}

void PuzzleLayer_Quest::endingPage()
{
    showPage();
    m_pageLabel->setString(std::to_string(ReadyGameInfo::sharedInstance()->getOldLevelValue() + 1));
    m_pageLabel->setVisible(true);
}

void PuzzleLayer_Quest::updateLevelUp()
{
    if (_pMenuOnGame)
        _pMenuOnGame->showDownBar(false);
    endingPage();
    m_board->clearFade(0);
    m_pageLabel->stopAllActions();
    m_pageLabel->setOpacity(0);
    m_pageLabel->runAction(FadeIn::create(2.5f));
    ACT_scoreBoard(false);
    scheduleOnce(&PuzzleLayer_Quest::showResult, 2.5f);
}

void PuzzleLayer_Quest::showResult(float)
{
    KPuzzleBody_Quest& body = *_pPuzzleBody;
    // The stars the clear stored and paid for, which the countdown has lit.
    const int stars = m_clearStars > 0 ? m_clearStars : body.m_nStar;
    body.m_nFlags &= ~PZBODY_CLEARED;
    if (MissionInfo* info = ReadyGameInfo::sharedInstance()->getMissionInfo())
        info->setCleared(stars);
    openResult(RESULT_STAGE_CLEAR, stars);
}

void PuzzleLayer_Quest::openResult(int kind, int stars)
{
    if (ResultLayer* result = ResultLayer::create(_nStartKind, static_cast<eRESULT>(kind), stars))
        addChild(result, 11, TAG_RESULT_LAYER);
}

// --- failure, continue and game over -------------------------------------------------------------------------------

void PuzzleLayer_Quest::updateLevelFail()
{
    if (_pMenuOnGame)
        _pMenuOnGame->showDownBar(false);
    endingPage();
    m_board->failFade();
    ACT_scoreBoard(false);
    m_pageLabel->runAction(FadeTo::create(2.5f, 100));
    lifePointCrash(0);
    log("level failed 1");
    log("level failed 2");
    log("level failed 3");
    scheduleOnce(&PuzzleLayer_Quest::showResultFail, 4);
}

void PuzzleLayer_Quest::showResultFail(float)
{
    openResult(RESULT_LEVEL_FAIL, 0);
}

void PuzzleLayer_Quest::popUpContinue()
{
    if (ContinuePopLayer_Quest* popup = ContinuePopLayer_Quest::create(_pPuzzleBody.get()))
        addChild(popup, 10);
}

void PuzzleLayer_Quest::continueGameOver()
{
    log("continueGameOver");
    g_MsgManager.Send(PZMSG_OUTOFSPIRIT, 0, 0, 0);
}

void PuzzleLayer_Quest::continueNextLevel()
{
    _pPuzzleBody->GD__LevelComplete();
}

void PuzzleLayer_Quest::sendGameOver()
{
    onMissionComplete(GAMERESULT_FAILED);
}

void PuzzleLayer_Quest::sendMissionComplete(int result)
{
    onMissionComplete(result);
}

void PuzzleLayer_Quest::continueLevelFailed()
{
    sendMissionComplete(GAMERESULT_FAILED);
}

void PuzzleLayer_Quest::onMissionComplete(int result)
{
    openBusy(kBusyPlay);
    dropSavedGame();
    if (result == GAMERESULT_CLEARED) {
        updateLevelUp();
        return;
    }
    if (result != GAMERESULT_FAILED)
        return;
    _pPuzzleBody->_GainGold(false);
    stopPlay(true);
    countlySendCustom("fail_stage_quest", ReadyGameInfo::sharedInstance()->getStage());
    updateGameOver();
}

void PuzzleLayer_Quest::updateGameOver()
{
    if (_pMenuOnGame)
        _pMenuOnGame->showDownBar(false);
    _pPage->setVisible(true);
    m_pageLabel->setString(std::to_string(ReadyGameInfo::sharedInstance()->getOldLevelValue() + 1));
    m_pageLabel->setVisible(true);
    m_board->failFade();
    m_pageLabel->runAction(FadeTo::create(2.5f, 100));
    ACT_scoreBoard(false);
    scheduleOnce(&PuzzleLayer_Quest::showResultOver, 2.5f);
}

void PuzzleLayer_Quest::showResultOver(float)
{
    openResult(RESULT_GAME_OVER, 0);
}

// --- retry ------------------------------------------------------------------------------------------------------

void PuzzleLayer_Quest::set_Life(int n)
{
    _pPuzzleBody->m_nLife = n;
}

void PuzzleLayer_Quest::restartGame(bool)
{
    KPuzzleBody_Quest& body = *_pPuzzleBody;
    if (body.m_nLife <= 0)
        return;
    body._ClearAllItem();
    if (_pMenuOnGame)
        _pMenuOnGame->initDownBar();
    body.m_nLife -= 1;
    g_Data._nLifeLeft = body.m_nLife;
    body.m_sState = PZSTATE_RETRYWAIT;
    levelRetry();
}

void PuzzleLayer_Quest::levelRetry()
{
    KPuzzleBody_Quest& body = *_pPuzzleBody;
    g_Data.ChanceInit();
    _nShownSeconds = -1;
    openBusy(kBusyPlay);
    body.m_bPlaying = 1;
    m_board->cursor()->setVisible(false);
    body.m_nFlags |= PZBODY_RETRY;
    m_clearStored = false;
    m_clearStars = 0;
    for (int tag = kPageTurnTagFirst; tag <= kPageTurnTagLast; ++tag)
        _pPage->removeChildByTag(tag);
    const unsigned t = static_cast<unsigned>(wallClockSeconds());
    body.M__PrepareForGame(t, t);
    // Each attempt starts with one star and no score of its own: none is carried over from the last attempt.
    body.m_nStar = 1;
    KQuestLevelData* level = g_Data._questLevelManager.getLevel();
    body.m_pLevelData = level;
    attachGoalShapes();
    if (level) {
        level->m_fElapsed = 0;
        level->m_sScore = 0;
        for (stQuestMission& mission : level->m_Mission) {
            mission.m_sCurrent = 0;
            mission.m_sReleased = 0;
        }
        const MissionInfo* info = ReadyGameInfo::sharedInstance()->getMissionInfo();
        if (info && info->getLimitMode() == LIMIT_TIME)
            level->m_fLimit = static_cast<float>(info->getLimitData());
    }
    updatePrepareForGame();
    questMissionShapeUpdate();
    updateNumberData();
}

// --- the next stage ---------------------------------------------------------------------------------------------

void PuzzleLayer_Quest::doLevelCompleteBegin()
{
    _pPuzzleBody->m_nFlags |= PZBODY_NEXTLEVEL;
}

void PuzzleLayer_Quest::runPageTurn(bool)
{
    g_Data.ChanceInit();
    play(WAV_PAPER_UP);
    _pPuzzleBody->setMovePoint(0);
    WeakRef<PuzzleLayer_Quest> weak(this);
    PlayEffects::turnPage(*this, *_pPage, _pPageTurnTexture, [weak] {
        if (PuzzleLayer_Quest* self = weak.get())
            self->endPageTurn();
    });
    for (int tag = kPageTurnTagFirst; tag <= kPageTurnTagLast; ++tag)
        _pPage->removeChildByTag(tag);
    enterStage(static_cast<unsigned>(wallClockSeconds()));
}

void PuzzleLayer_Quest::enterStage(unsigned seed)
{
    KPuzzleBody_Quest& body = *_pPuzzleBody;
    body.GetShapeMatcher().clear();
    g_Data._questLevelManager.gameStart(ReadyGameInfo::sharedInstance()->getMissionInfo());
    KQuestLevelData* level = g_Data._questLevelManager.getLevel();
    if (level) {
        level->m_fElapsed = 0;
        for (stQuestMission& mission : level->m_Mission) {
            mission.m_sCurrent = 0;
            mission.m_sReleased = 0;
        }
    }
    body.m_pLevelData = level;
    attachGoalShapes();
    m_clearStored = false;
    m_clearStars = 0;
    m_pageLabel->setVisible(true);
    body.M__PrepareForGame(seed, seed);
    body.StartGame_EnterStage();
    // Every stage starts with one star: none is inherited from the stage before.
    body.m_nStar = 1;
    questMissionInit(false);
    g_Data._nLifeLeft = 1;
    placeTimeBack();
    _pLevelLabel->setString("Level " + std::to_string(ReadyGameInfo::sharedInstance()->getStage() + 1));
    updatePrepareForGame();
    warningSpirit();
}

void PuzzleLayer_Quest::endPageTurn()
{
    PlayEffects::endPageTurn(_pPageTurnTexture.get());
    _pPuzzleBody->m_nFlags |= PZBODY_PAGEREADY;
}
