// The classic screen's answers to the rules messages of a move, and the reveals of a board.
#include "Classes/data/AchievementData.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/ui/SoundManager.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/LookActions.h"
#include "engine/actions/ScaleRotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"

using namespace engine;

// The board and then the handler shared by the play screens see a message first, so the switch
// gets just what both declined. False means that none of the three took it.
bool PuzzleLayer::handleBoardMessage(const tagLogicMsg& msg)
{
    if (m_board->animateMessage(msg) || handleSharedBoardMessage(msg))
        return true;
    switch (msg.op) {
    case PZMSG_CHANGESTART:
        swapStarted();
        return true;
    case PZMSG_CRASHSTART:
        m_board->updateBoard_CrashStart([this](const BoardView::ColourCrash& crash) { onCrashColour(crash); });
        return true;
    case PZMSG_GATHERMANA:
        updateNumberData();
        return true;
    case PZMSG_BEGINEFFECT:
        updatePrepareForGame_effectBegin();
        return true;
    case PZMSG_CONTINUEEFFECT:
        updatePrepareForGame_effectContinue();
        return true;
    case PZMSG_GAMESTART:
        onGameStart(msg);
        return true;
    case PZMSG_GATHERSPIRIT:
        gatherSpirit(msg);
        return true;
    case PZMSG_MAKESPIRIT:
        makeSpiritCell(msg);
        return true;
    case PZMSG_ENDOFTURN:
        onEndOfTurn(msg);
        return true;
    case PZMSG_USEITEM:
        updateItemAndEffect();
        return true;
    case PZMSG_POISONHIT:
        m_effects->warningPoisonInstant(false, nullptr);
        return true;
    default:
        return false;
    }
}

void PuzzleLayer::onCrashColour(const BoardView::ColourCrash& crash)
{
    if (!inTutorial()) {
        if (crash.lines >= 2)
            AchievementData::checkAchievement_Tuple(crash.lines);
        // The badge counts the combos the player is shown: a combo step of k reads "k - 1 combo".
        if (crash.combo >= 2)
            AchievementData::checkAchievement_Combo(crash.combo - 1);
    }
    m_effects->showCrashColour(crash.colour, crash.centroid, crash.lines, crash.combo, crash.mana);
}

// --- reveals ------------------------------------------------------------------------------------------------------

void PuzzleLayer::updatePrepareForGame_effectBegin()
{
    revealOpening();
    _pStageLabel->setVisible(true);
    changeLevelNumString(m_pageLabel);
    m_pageLabel->runAction(FadeOut::create(4));
    // The panel comes in with its own burst over the moves, on top of the one the reveal opened with.
    ACT_scoreBoard(_pScorePanel, true);
    showSpirit();
    // The body is started from the reveal's end callback, so play cannot begin while the board is
    // still being uncovered.
    m_board->beginReveal([this] { endPrepareForGame(); });
    barShowDown(true);
    warningSpirit();
}

// The counterpart for a resumed game. M__StartGame is not called here: the end of the reveal just
// gives the bar its touches back, and the body is unlocked by a separate timer.
void PuzzleLayer::updatePrepareForGame_effectContinue()
{
    revealOpening();
    changeLevelNumString(m_pageLabel);
    m_pageLabel->runAction(FadeOut::create(4));
    m_board->resumeReveal([this] { endContinueGame(); });
    ACT_scoreBoard(_pScorePanel, true);
    showSpirit();
    // This runs on its own two-second clock, not on the end of the reveal. A reveal of another
    // length would need this delay looked at as well.
    scheduleOnce(&PuzzleLayer::setGamePlaying, 2);
    barShowDown(true);
    updateNumberData();
    warningSpirit();
}

void PuzzleLayer::endPrepareForGame()
{
    _pPuzzleBody->M__StartGame();
}

void PuzzleLayer::endContinueGame()
{
    barTouches(true);
}

void PuzzleLayer::setGamePlaying(float)
{
    _pPuzzleBody->m_nFlags &= ~PZBODY_LOCKED;
}

// Two cases leave early, without the start text, the save or the bar's touches: the tutorial,
// whose controller takes over, and a message with sub 1, which opens the hint popup instead.
void PuzzleLayer::onGameStart(const tagLogicMsg& msg)
{
    if (inTutorial()) {
        startTutorialPlay();
        return;
    }
    if (msg.sub == 1) {
        openHintGame();
        return;
    }
    play(WAV_LEVEL_GO);
    m_effects->showBmpText("start.png", 0.5f, 0, 0.5f, 0, 2);
    updateNumberData();
    SaveGame(false);
    // The bar is switched on just for the screen that is currently published in the global data.
    if (g_Data._pPuzzleLayer == this)
        barTouches(true);
    ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    // Stages count from 0 here while the labels show stage + 1, so this covers level 1 of the easy
    // stages shown as 1 to 4.
    if (ready->getGameMode() == GAMEMODE_EASY && ready->getStage() <= 3 && ready->getLevel() == 1)
        runAction(Sequence::create(DelayTime::create(1.2f), CallFunc::create(this, &PuzzleLayer::addInitialItem)));
}

// A p1 of 1 marks a turn that brought the ice penalty. The save comes last, after the milestone
// flags and the item effects have been brought up to date.
void PuzzleLayer::onEndOfTurn(const tagLogicMsg& msg)
{
    if (msg.p1 == 1) {
        play(WAV_PENALTY_ICE);
        checkIceMilestones();
    }
    updateItemAndEffect();
    warningSpirit();
    SaveGame(false);
}

// Each flag lets its milestone count once per body state, and the else-if chain handles one
// milestone per call. With no flag set and an offset of 120, this call sets PZBODY_ICE51 and
// reports 50; the next call reports 100. In the tutorial the flags are still set, but nothing is
// reported.
void PuzzleLayer::checkIceMilestones()
{
    KPuzzleBody_SinglePlay& body = *_pPuzzleBody;
    const int offset = body.m_sIceStormOffset;
    int milestone = 0;
    if (!(body.m_nFlags & PZBODY_ICE51) && offset >= 51) {
        body.m_nFlags |= PZBODY_ICE51;
        milestone = 50;
    } else if (!(body.m_nFlags & PZBODY_ICE101) && offset >= 101) {
        body.m_nFlags |= PZBODY_ICE101;
        milestone = 100;
    } else if (!(body.m_nFlags & PZBODY_ICE201) && offset >= 201) {
        body.m_nFlags |= PZBODY_ICE201;
        milestone = 200;
    }
    if (milestone && !inTutorial())
        AchievementData::checkAchievement_IceSurvive(milestone);
}

// --- spirits ------------------------------------------------------------------------------------------------------

void PuzzleLayer::gatherSpirit(const tagLogicMsg& msg)
{
    // The hooks run later, from animations, so they hold the screen weakly and do nothing once it
    // is gone.
    WeakRef<PuzzleLayer> weak(this);
    PlayEffects::SpiritHooks hooks;
    hooks.setOff = [weak] {
        if (PuzzleLayer* self = weak.get())
            self->PuzzleLoopGo();
    };
    hooks.landed = [weak] {
        if (PuzzleLayer* self = weak.get())
            self->endGatherSpirit();
    };
    // The target is worked out at each call, so it follows the score panel while that slides. The
    // fixed point stands in when the screen no longer exists.
    hooks.target = [weak] { return weak.get() ? weak.get()->moveLabelWorld() : Vec2(31, 534); };
    // The pause is raised after sendSpirits returns and lifted by the setOff hook, so the hook has
    // to fire later than this call or the pause would stay.
    if (m_board->sendSpirits(msg, *m_effects, hooks))
        setPause(PLAY_PAUSE_SPIRIT, true);
}

void PuzzleLayer::PuzzleLoopGo()
{
    setPause(PLAY_PAUSE_SPIRIT, false);
}

void PuzzleLayer::endGatherSpirit()
{
    KPuzzleBody_SinglePlay& body = *_pPuzzleBody;
    const int moves = body.getMovePoint();
    countLandedMove(moves);
    spiritGrowAni();
    spiritGrowAni_Flash();
    // The warning stops from 4 moves upwards; at 3 or fewer it keeps running even though a spirit
    // has just landed.
    if (moves > 3 && m_effects->isWarning()) {
        _nWarnedMoves = moves;
        m_effects->warningPulse(false);
    }
    if (!inTutorial())
        AchievementData::checkAchievement_Spirit(body.m_nSpiritGain);
}
