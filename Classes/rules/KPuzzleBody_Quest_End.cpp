// The quest body's end of a move and of a stage: stone missions, goals, the limits, poison, results.
#include "Classes/data/KGlobalData.h"
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/SecurePref.h"
#include "Classes/rules/KPuzzleBody_Quest.h"
#include "Classes/rules/ePZMSG.h"
#include "engine/base/Log.h"

#include <algorithm>

// Passes on whether the shape matcher still holds a goal shape, so a shape left unmatched can keep
// the stage open. Without level data the goals never count as met.
bool KPuzzleBody_Quest::goalsMet() const
{
    return m_pLevelData && m_pLevelData->goalsMet(m_ShapeMatcher.current() != nullptr);
}

// The two limits are tested differently: moves are used up at 0, but time must be strictly past
// the limit. With a limit of 60, an elapsed time of exactly 60 is still in time. Without level
// data the moves decide.
bool KPuzzleBody_Quest::limitReached() const
{
    if (!m_pLevelData)
        return m_sMovePoint <= 0;
    return m_pLevelData->isMoveLimited() ? m_sMovePoint <= 0 : m_pLevelData->m_fElapsed > m_pLevelData->m_fLimit;
}

// Ends a timed stage between moves. A stage limited by moves ends in M__MatchFailed instead, and
// met goals stop the clock from ending anything.
void KPuzzleBody_Quest::afterFrame()
{
    if (m_bGameOver || !isTimeLimited() || goalsMet())
        return;
    // A move that has begun is played out; its own end tests the limit.
    if (m_sState != PZSTATE_IDLE && m_sState != PZSTATE_SELECTED)
        return;
    if (!(m_pLevelData->m_fElapsed > m_pLevelData->m_fLimit))
        return;
    // Held at the limit so that the overshoot of a long frame does not stay in the elapsed time.
    m_pLevelData->m_fElapsed = m_pLevelData->m_fLimit;
    // With no chance left there is nothing to offer, so mode 2 is forced and the stage is lost
    // below. Otherwise mode 0 becomes 4, which neither branch takes, so the continue offer is
    // posted once and not on every frame.
    if (g_Data.ChanceGetNum() < 1)
        m_nReturnMode = 2;
    if (m_nReturnMode == 0) {
        m_nReturnMode = 4;
        m_sResultState = PZRESULT_CONTINUE;
        m_nFlags |= PZBODY_LOCKED;
        post(PZMSG_OUTOFSPIRIT);
    } else if (m_nReturnMode == 2) {
        m_bGameOver = 1;
        _GameOver();
    }
}

// Broken stones are not reported but worked out as released minus on the board minus still
// pending. With a batch of 4 released, 3 on the board and none pending, 1 has been destroyed. This
// holds only if the pending counter falls as its stones reach the board.
bool KPuzzleBody_Quest::updateStoneMissions()
{
    if (!m_pLevelData || m_nLineTotal < 1)
        return false;
    int onBoard[3] = {};
    const KPuzzleBoard& board = m_PuzzleData.m_Board;
    for (int y = 0; y < board.m_bRows; ++y)
        for (int x = 0; x < board.m_bCols; ++x) {
            const KPuzzleCell& cell = board.at(x, y);
            onBoard[0] += cell.has(PZCELL_ICE);
            onBoard[1] += cell.has(PZCELL_RUNESTORE);
            onBoard[2] += cell.has(PZCELL_POISON);
        }
    bool poisonReleased = false;
    for (stQuestMission& m : m_pLevelData->m_Mission) {
        // A finished mission is skipped, so it gets no further batches and its count stays as it
        // is.
        if (!m.isStone() || m.m_sCurrent >= m.m_sTarget)
            continue;
        const int stone = m.m_nKind == QMISSION_ICE ? 0 : m.m_nKind == QMISSION_RUNESTORE ? 1 : 2;
        std::uint8_t& pending = stone == 0   ? m_PuzzleData.m_bQuestIce
                                : stone == 1 ? m_PuzzleData.m_bQuestRuneStore
                                             : m_PuzzleData.m_bQuestPoison;
        const int destroyed = m.m_sReleased - onBoard[stone] - pending;
        // Progress only rises; stones added to the board by other means can lower the computed
        // number but not the stored count.
        if (destroyed > m.m_sCurrent)
            m.m_sCurrent = static_cast<std::int16_t>(destroyed);
        // The next batch waits until the last one is gone from both board and counter. Batches are
        // not cut to fit the target: with target 10 and batch 4 the releases run 4, 8, 12.
        if (onBoard[stone] == 0 && pending == 0 && m.m_sReleased < m.m_sTarget) {
            pending = static_cast<std::uint8_t>(std::clamp<int>(m.m_sBatch, 0, UINT8_MAX));
            m.m_sReleased = static_cast<std::int16_t>(m.m_sReleased + pending);
            poisonReleased = poisonReleased || stone == 2;
        }
    }
    return poisonReleased;
}

// The order decides close endings. Stones are counted before the goals are tested, so one broken
// by this move can win, and goals come before the limit, so a win on the last move is a win.
void KPuzzleBody_Quest::M__MatchFailed(KPuzzleData& data)
{
    GD__OneMoveOperation();
    if (m_nPlayType != 1)
        return;
    decayEffects();
    post(PZMSG_MOVERESULT, 0, static_cast<std::uint32_t>(data.m_nMoveMana));
    const bool poisonReleased = updateStoneMissions();
    if (goalsMet()) {
        GD__LevelComplete();
        m_nContinueCount = 0;
    } else if (limitReached()) {
        // The offer needs a chance left and return mode 0; in any other case the stage is lost and
        // the mode goes back to 0 for the next use.
        if (g_Data.ChanceGetNum() < 1 || m_nReturnMode != 0) {
            _GameOver();
            m_nReturnMode = 0;
        } else {
            m_nReturnMode = 4;
            m_sResultState = PZRESULT_CONTINUE;
            m_nFlags |= PZBODY_LOCKED;
            post(PZMSG_OUTOFSPIRIT);
        }
    } else if (!poisonReleased) {
        // Skipped on the move that releases a poison batch, so a new batch does no harm in the
        // turn it is announced.
        GD__PoisonPuzzleBoardCheck();
    }
    post(PZMSG_ENDOFTURN, 0, 0);
}

// Each poison stone costs one hit, less the fresh ones. With 3 stones and a fresh count of 1, two
// hits land: 2 moves, or 4 seconds on a timed stage.
void KPuzzleBody_Quest::GD__PoisonPuzzleBoardCheck()
{
    engine::log("GD__PoisonAttack");
    if (m_sResultState == PZRESULT_GAMEOVER)
        return;
    const KPuzzleBoard& board = m_PuzzleData.m_Board;
    for (int y = board.m_bRows - 1; y >= 0; --y)
        for (int x = 0; x < board.m_bCols; ++x) {
            if (!board.at(x, y).has(PZCELL_POISON))
                continue;
            // Only the number of fresh stones is known, not which ones they are, so the first
            // stones met in the scan are spared. beforeSwap sets the count back to 0.
            if (m_nFreshPoison > 0) {
                --m_nFreshPoison; // a stone made since the last swap spares the board once
                continue;
            }
            post(PZMSG_POISONHIT, 0, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
            if (isTimeLimited()) {
                m_pLevelData->m_fElapsed += 2;
                if (m_pLevelData->m_fElapsed > m_pLevelData->m_fLimit) {
                    // The clock stops exactly at the limit, which does not yet count as reached;
                    // afterFrame acts once it has moved past.
                    m_pLevelData->m_fElapsed = m_pLevelData->m_fLimit;
                    return;
                }
            } else {
                setMovePoint(m_sMovePoint - 1);
                // The first hit that uses up the last move ends the stage, and the remaining
                // stones are not processed.
                if (m_sMovePoint <= 0) {
                    _GameOver();
                    return;
                }
            }
        }
}

// Tests mana, goal shape and play type itself, so a call made too early changes nothing.
void KPuzzleBody_Quest::GD__LevelComplete()
{
    if (getCurLevelMana() < m_nTargetScore || m_ShapeMatcher.current() || m_nPlayType != 1)
        return;
    _GatherSpiritByItem();
    m_sState = PZSTATE_LEVELCHANGE;
    m_nFlags |= PZBODY_LOCKED;
    // The gold is worked out before setCleared below, while the mission still has its earlier
    // state.
    _GainGold(true);
    const ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    // The clear is stored by the screen's answer to PZMSG_LEVELUP, in one flush with its gold and the end of the
    // saved game; flushed here, a game killed in between would resume before the clearing move on a stage that
    // is already marked cleared, and pay it again as a repeat clear.
    if (MissionInfo* info = MissionInfo::getMissionInfo(ready->getGameMode(), ready->getStage()))
        SecurePref::sharedInstance()->changeUnflushed([info, this] { info->setCleared(m_nStar); });
    m_sResultState = PZRESULT_CLEARED;
    m_nFlags |= PZBODY_CLEARED;
    post(PZMSG_LEVELUP);
}

void KPuzzleBody_Quest::_GameOver()
{
    // Keeps a second call in the same stage from taking another life, since both the limit and
    // poison can lead here.
    if (m_nGameOverDone)
        return;
    writeResults();
    g_Data._nResultGold = g_Data._nResultGem = g_Data._nResultBestMove = 0;
    loseLife();
    m_nGameOverDone = 1;
    // Copied after loseLife so that the global data holds the reduced number.
    g_Data._nLifeLeft = m_nLife;
    m_nContinueCount = 0;
}

int KPuzzleBody_Quest::_GainGold(bool won)
{
    writeResults();
    // Zeroed before the early returns, so a loss or a missing mission leaves no gold, gem or best
    // move from an earlier result.
    g_Data._nResultGold = g_Data._nResultGem = g_Data._nResultBestMove = 0;
    if (!won)
        return 0;
    const ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    const MissionInfo* info = MissionInfo::getMissionInfo(ready->getGameMode(), ready->getStage());
    if (!info)
        return 0;
    // Full pay for a stage at or beyond the player's level, a tenth for one below it. Integer
    // division drops the rest: 255 gold at 10 percent gives 25.
    const int share = MissionInfo::getMyLevel(ready->getGameMode()) <= ready->getStage() ? 100 : 10;
    const int gold = share * info->getGold() / 100;
    g_Data._nResultGold = gold;
    if (ready->getIsClearBonus())
        g_Data._nResultGem = info->getGem();
    g_Data._nResultBestMove = hundredths(m_fBestMana);
    engine::log("_GainGold gold(%d), per(%d), _goldResult(%d)", info->getGold(), share, gold);
    return gold;
}
