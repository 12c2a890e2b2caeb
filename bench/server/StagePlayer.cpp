/*
 * Plays classic and quest levels on the rule bodies without a screen, a bot choosing each swap.
 * The entry points set up the shared game data, build and start a body, and hand it to playOut,
 * which steps it in fixed frames and asks chooseSwap for a move whenever the body is ready for
 * one. A classic stage is a chain of such levels with a limited number of losses. The set-up goes
 * through global objects, so two games must not run at the same time.
 */
#include "StagePlayer.h"

#include "BoardModel.h"

#include "Classes/data/KGlobalData.h"
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/rules/KPuzzleBody_Quest.h"
#include "Classes/rules/KPuzzleBody_SinglePlay.h"

#include <memory>

namespace tessarion::balance {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// At 1/60 second a frame this is about 6,667 seconds of game time; a game still open after that
// counts as lost.
constexpr int kMaxFrames = 400000;
constexpr int kLives = 3;

// The two searching bots differ only in the weight of spirit stones, 4.0 against 0.3. The hint
// bot's zeros go unused, since chooseSwap returns before it needs a taste.
Taste tasteOf(Bot bot)
{
    switch (bot) {
    case Bot::Spirit:
        return {4.0, 1.5, 3.0, 4.0};
    case Bot::Lookahead:
        return {0.3, 1.5, 3.0, 4.0};
    case Bot::Hint:
        break;
    }
    return {};
}

// The order of the two cells does not matter: (1,2) with (2,2) is the same pair as (2,2) with
// (1,2).
bool samePair(const Swap& a, const Swap& b)
{
    return (a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2) ||
           (a.x1 == b.x2 && a.y1 == b.y2 && a.x2 == b.x1 && a.y2 == b.y1);
}

template <class Body> Swap chooseSwap(Body& body, Bot bot, const KPuzzleAnyShape_Abstract* shape, const Swap& last)
{
    // Built anew for every choice, because the model is a copy and the board has changed since the
    // last swap.
    const BoardModel model(body.m_PuzzleData, shape);
    auto swaps = model.legalSwaps();
    // Swapping the last pair back only undoes a move; a bot that did would rock between two boards for ever.
    if (swaps.size() > 1)
        std::erase_if(swaps, [&](const Swap& s) { return samePair(s, last); });
    if (bot == Bot::Hint) {
        stHintArray hint;
        if (body.MakeHint(hint) && hint.count > 0)
            return {hint.entry[0].x1, hint.entry[0].y1, hint.entry[0].x2, hint.entry[0].y2};
        // Without a hint the move count picks the swap, so no random number is drawn and the
        // choice can be repeated: move 7 with 5 swaps takes index 2.
        return swaps.empty() ? Swap{} : swaps[static_cast<std::size_t>(body.m_nMoveCount) % swaps.size()];
    }
    return model.best(swaps, tasteOf(bot), 2);
}

/// Runs the body frame by frame, ending every screen wait at once, until the level is won or lost.
template <class Body, class ShapeOf> Outcome playOut(Body& body, Bot bot, bool timed, ShapeOf currentShape)
{
    // No cell has the coordinate -1, so the first choice is not restricted.
    Swap last{-1, -1, -1, -1};
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        g_MsgManager.Reset(); // nothing is shown, so every message has been seen
        if (body.m_sState == PZSTATE_LEVELCHANGE)
            return {true, body.m_nMoveCount};
        if (body.m_sState == PZSTATE_RETRYWAIT || body.m_sState == PZSTATE_GAMEOVERWAIT || body.m_sResultState >= 4)
            return {false, body.m_nMoveCount};
        body.m_fChangeTime = kChangeWait;
        body.m_fCrashTime = kCrashWait;
        body.m_fDropTime = kDropWait;
        if (body.m_sState == PZSTATE_IDLE && !(body.m_nFlags & PZBODY_LOCKED)) {
            // In a time stage about 120 frames (2 seconds at 1/60) pass before each swap, so
            // thinking costs game time. They do not count towards kMaxFrames, and they end early
            // if the body leaves the idle state.
            if (timed)
                for (float t = 0; t < kSecondsPerMove && body.m_sState == PZSTATE_IDLE; t += kFrame)
                    body.GD__ACT_Match(kFrame);
            // The thinking frames may have ended the game or locked the board, so the state is
            // tested again before a swap is sent.
            if (body.m_sState != PZSTATE_IDLE || (body.m_nFlags & PZBODY_LOCKED))
                continue;
            // The shape is asked for at each choice, because the current goal can change during a
            // game.
            const Swap s = chooseSwap(body, bot, currentShape(), last);
            last = s;
            body.CTRL_SelectRune(static_cast<unsigned short>(s.x1), static_cast<unsigned short>(s.y1));
            body.CTRL_SelectRune(static_cast<unsigned short>(s.x2), static_cast<unsigned short>(s.y2));
        }
        body.GD__ACT_Match(kFrame);
    }
    return {false, body.m_nMoveCount};
}

} // namespace

Outcome StagePlayer::playClassicLevel(int mode, int stage, int level, Bot bot, std::uint32_t seed)
{
    ReadyGameInfo& ready = *ReadyGameInfo::sharedInstance();
    ready.selectMissionStage(static_cast<GameMode>(mode), stage - 1);
    ready.clearChooseItems();
    // Selecting the stage starts at its first level, so level 3 takes two steps.
    for (int l = 1; l < level; ++l)
        ready.gotoNextLevel();
    g_Data.ChanceSetNum(0);
    g_MsgManager.Reset();
    auto body = std::make_unique<KPuzzleBody_SinglePlay>();
    // The size must match BoardModel's kWidth and kHeight, on which the bots search.
    body->M__Init(5, 7);
    body->m_nPlayType = 1;
    body->M__PrepareForGame(seed, seed);
    body->StartGame_EnterStage();
    body->M__StartGame();
    return playOut(*body, bot, false, [] { return static_cast<const KPuzzleAnyShape_Abstract*>(nullptr); });
}

Outcome StagePlayer::playClassicStage(int mode, int stage, Bot bot, std::uint32_t seed)
{
    const int levels = mode == GAMEMODE_HARD ? 1 : ReadyGameInfo::kLevelsPerStage;
    int lives = kLives;
    Outcome stageOutcome{true, 0};
    for (int level = 1, attempt = 0; level <= levels; ++attempt) {
        // Each attempt gets its own seed, so a lost level is not replayed on the same one: seed 2
        // gives 262, 263 and so on, while seed 3 starts at 393.
        const Outcome o = playClassicLevel(mode, stage, level, bot, seed * 131u + static_cast<std::uint32_t>(attempt));
        stageOutcome.moves += o.moves;
        // A win moves on and a loss repeats the level. The third loss ends the stage, in hard mode
        // the first; the moves of lost attempts stay in the sum.
        if (o)
            ++level;
        else if (--lives == 0 || mode == GAMEMODE_HARD)
            return {false, stageOutcome.moves};
    }
    return stageOutcome;
}

Outcome StagePlayer::playQuestStage(int stage, Bot bot, std::uint32_t seed)
{
    ReadyGameInfo& ready = *ReadyGameInfo::sharedInstance();
    ready.selectMissionStage(GAMEMODE_QUEST, stage - 1);
    ready.clearChooseItems();
    const MissionInfo* info = MissionInfo::getMissionInfo(GAMEMODE_QUEST, stage - 1);
    g_Data.ChanceSetNum(0);
    g_MsgManager.Reset();
    KQuestLevelData* level = g_Data._questLevelManager.gameStart(info);
    auto body = std::make_unique<KPuzzleBody_Quest>();
    body->M__Init(5, 7);
    // The level data goes in before the body is prepared, and the goal shapes are attached before
    // the stage is entered.
    body->m_pLevelData = level;
    body->M__PrepareForGame(seed, seed);
    body->AttachGoalShapes();
    body->StartGame_EnterStage();
    body->m_bPlaying = 1;
    body->M__StartGame();
    KPuzzleBody_Quest& b = *body;
    return playOut(b, bot, info->getLimitMode() == LIMIT_TIME,
                   [&b]() -> const KPuzzleAnyShape_Abstract* { return b.GetShapeMatcher().current(); });
}

} // namespace tessarion::balance
