// The classic body's end of a move: level cleared, moves run out, the ice storm, results and gold.
#include "Classes/data/KGlobalData.h"
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/SecurePref.h"
#include "Classes/rules/KPuzzleBody_SinglePlay.h"
#include "Classes/rules/ePZMSG.h"

#include <cmath>
#include <cstdlib>

// Exactly one ending is taken. The target is tested before the moves, so reaching it with the last
// move clears the level, and the ice storm runs only when the game goes on.
void KPuzzleBody_SinglePlay::M__MatchFailed(KPuzzleData& data)
{
    GD__OneMoveOperation();
    if (m_nPlayType != 1)
        return;
    const int levelValue = ReadyGameInfo::sharedInstance()->getOldLevelValue();
    decayEffects();
    post(PZMSG_MOVERESULT, 0, static_cast<std::uint32_t>(data.m_nMoveMana));
    if (getCurLevelMana() >= GetNeedExpToNextLevel()) {
        GD__LevelUp();
        m_nContinueCount = 0;
        return;
    }
    if (m_sMovePoint <= 0) {
        // A continue is offered only with a chance left and return mode 0. Otherwise the game is
        // lost and the mode is reset.
        if (g_Data.ChanceGetNum() > 0 && m_nReturnMode == 0) {
            m_sResultState = PZRESULT_CONTINUE;
            post(PZMSG_OUTOFSPIRIT);
        } else {
            _GameOver();
            m_nReturnMode = 0;
        }
        return;
    }
    const bool froze = levelValue >= 1 && iceStorm();
    post(PZMSG_ENDOFTURN, 0, froze ? 1 : 0);
}

// Returns false for a cell already frozen, so the caller counts new ice only. A spirit stone loses
// its spirit when it freezes.
bool KPuzzleBody_SinglePlay::freezeCell(KPuzzleCell& cell)
{
    if (cell.has(PZCELL_ICE))
        return false;
    cell.set(PZCELL_ICE);
    cell.clear(PZCELL_SPIRIT);
    return true;
}

// With warning 50 and step 5, move 50 only posts the warning. Move 51 is the first past 50 + 0 and
// freezes, the offset becomes 5, and the next freeze falls on move 56.
bool KPuzzleBody_SinglePlay::iceStorm()
{
    const int warning = GetMoveNumForIceStorm();
    if (m_nMoveCount == warning) {
        post(PZMSG_ICESTORM);
        m_nFlags |= PZBODY_ICESTORM;
    }
    if (m_nMoveCount <= warning + m_sIceStormOffset)
        return false;
    m_sIceStormOffset = static_cast<std::int16_t>(m_sIceStormOffset + m_sIceStormStep);
    // The count grows once, from 1 to 2. With step 5 this needs an offset of 5 * 1 * 10 = 50,
    // reached at the tenth freeze, which already takes two cells.
    if (m_sIceStormCells < 2 && m_sIceStormStep * m_sIceStormCells * 10 <= m_sIceStormOffset)
        ++m_sIceStormCells;
    KPuzzleBoard& board = m_PuzzleData.m_Board;
    const int w = board.m_bCols, cells = w * board.m_bRows;
    int frozen = 0;
    // Random picks may hit ice and still use up an attempt, so there are at most ten. The scan
    // below then fills what is missing, starting from the last row.
    for (int attempt = 0; attempt < 10 && frozen < m_sIceStormCells; ++attempt) {
        const int r = std::rand() % cells;
        frozen += freezeCell(board.at(r % w, r / w)) ? 1 : 0;
    }
    for (int y = board.m_bRows - 1; y >= 0 && frozen < m_sIceStormCells; --y)
        for (int x = 0; x < w && frozen < m_sIceStormCells; ++x)
            frozen += freezeCell(board.at(x, y)) ? 1 : 0;
    // The game is lost when the board has too few unfrozen cells left for this storm, or when the
    // new ice leaves no possible swap.
    if (frozen < m_sIceStormCells || !_CheckChangable())
        _GameOver();
    return frozen > 0;
}

void KPuzzleBody_SinglePlay::_GameOver()
{
    loseLife();
    // Read after loseLife so that the result shows the reduced number of lives.
    g_Data._nLifeLeft = m_nLife;
    _GainGold(false);
    m_nContinueCount = 0;
}

void KPuzzleBody_SinglePlay::GD__LevelUp()
{
    // Repeats the caller's test, so a call from elsewhere before the target is reached does
    // nothing.
    if (getCurLevelMana() < GetNeedExpToNextLevel() || m_nPlayType != 1)
        return;
    m_sState = PZSTATE_LEVELCHANGE;
    m_nFlags |= PZBODY_LOCKED;
    // Must come before setCleared, because _GainGold pays the smaller share once the mission is
    // marked cleared.
    _GainGold(true);
    ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    MissionInfo* info = ready->getMissionInfo();
    if (ready->getGameMode() == GAMEMODE_HARD) {
        const int warning = GetMoveNumForIceStorm();
        // Fewer moves earn more stars, with thirds rounded down. For warning 50, fewer than 16
        // moves give 3 stars, fewer than 33 give 2, and the rest 1.
        int stars = m_nMoveCount < warning / 3 ? 3 : m_nMoveCount < 2 * warning / 3 ? 2 : 1;
        if (info) {
            // A weaker repeat keeps the better star count already stored.
            stars = std::max(stars, info->getStarCount());
            // Stored with the end of the saved game, which the screen's answer to the clear flushes: a kill in
            // between must not find the stage cleared and its game still to resume before the clearing move.
            SecurePref::sharedInstance()->changeUnflushed([info, stars] { info->setCleared(stars); });
        }
        m_nFlags |= PZBODY_CLEARED;
    } else if (ready->getLevel() == ReadyGameInfo::kLevelsPerStage) {
        if (info)
            SecurePref::sharedInstance()->changeUnflushed([info] { info->setCleared(1); });
        m_nFlags |= PZBODY_CLEARED;
    }
    m_sResultState = PZRESULT_CLEARED;
    post(PZMSG_LEVELUP);
}

int KPuzzleBody_SinglePlay::_GainGold(bool won)
{
    writeResults();
    g_Data._nResultBestMove = hundredths(m_fBestMana);
    const ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    const MissionInfo* info = ready->getMissionInfo();
    int gold = 0;
    if (won && info) {
        const GameMode mode = info->getGameMode();
        // Stages are numbered on through the modes. With 20 easy and 15 normal missions, hard
        // stage index 4 becomes 5 + 20 + 15 = 40.
        int stage = ready->getStage() + 1;
        if (mode == GAMEMODE_NORMAL || mode == GAMEMODE_HARD)
            stage += MissionInfo::getAllMissionCount(GAMEMODE_EASY);
        if (mode == GAMEMODE_HARD)
            stage += MissionInfo::getAllMissionCount(GAMEMODE_NORMAL);
        // Applies to hard stages and to the last level of other stages; the levels before it pay
        // in full every time.
        const int share = info->isCleard() ? 10 : 75;
        const int level = ready->getLevel();
        double base;
        int percent = share;
        if (mode == GAMEMODE_HARD) {
            base = stage * 1000.0;
        } else if (level == ReadyGameInfo::kLevelsPerStage) {
            base = stage * 2000.0;
        } else {
            static constexpr double kLevelFactor[] = {1.0, 1.0, 1.5, 2.25, 4.5};
            // Index 0 serves any level outside 1 to 4. Stage 3 at level 3 gives 3 * 25 * 2.25 =
            // 168.75, rounded to 169 below.
            base = stage * 25.0 * kLevelFactor[level >= 1 && level <= 4 ? level : 0];
            percent = 100;
        }
        // Rounded to whole gold before the percentage, and multiplied as long long so that large
        // stage values do not overflow an int.
        gold = static_cast<int>(percent * static_cast<long long>(std::floor(base + 0.5)) / 100);
    }
    g_Data._nResultGold = gold;
    if (won && info && ready->getIsClearBonus())
        g_Data._nResultGem = info->getGem();
    return gold;
}
