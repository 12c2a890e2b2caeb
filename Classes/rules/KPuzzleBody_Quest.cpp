/*
 * Adds the quest rules to the shared body through its hooks: a limit on moves or time, mission
 * counting, goal shapes and specially flagged new cells. The stage object behind m_pLevelData
 * carries the score, elapsed time and mission counts, and it may be null. Since initBody clears
 * that pointer, a stage has to be attached after it and before AttachGoalShapes, StartGame_OnStage
 * or a load of the saved record.
 */
#include "Classes/rules/KPuzzleBody_Quest.h"

#include "Classes/data/KGlobalData.h"
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/rules/ePZMSG.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace {
constexpr int kBonusMoves = 7;
} // namespace

void KPuzzleBody_Quest::initBody()
{
    emptySlots(true);
    m_nLife = 1;
    m_nTargetScore = 0;
    m_bPlaying = m_bGameOver = 0;
    m_pLevelData = nullptr;
    m_nStar = 1;
}

void KPuzzleBody_Quest::prepareBody()
{
    // These count the flagged cells still to be handed out; clearing them keeps leftovers of an
    // earlier level out of this one.
    m_PuzzleData.m_bQuestRuneStore = m_PuzzleData.m_bQuestIce = m_PuzzleData.m_bQuestPoison = 0;
    m_nGameOverDone = 0;
    m_nReturnMode = 0;
}

int KPuzzleBody_Quest::stageMoves() const
{
    if (!m_pLevelData)
        return 0;
    // A move-limited stage listing 20 moves starts with 20 + 7 = 27; other stages use their number
    // unchanged.
    return m_pLevelData->isMoveLimited() ? m_pLevelData->m_nMoves + kBonusMoves : m_pLevelData->m_nMoves;
}

void KPuzzleBody_Quest::enterStageBody()
{
    m_nPlayType = 1;
    m_nTargetScore = m_pLevelData ? m_pLevelData->m_sTargetScore : 0;
}

bool KPuzzleBody_Quest::swapTakesMove() const
{
    // A swap costs nothing without a stage, on a stage with no move limit, or while the
    // ITEM_JUMPSWAP effect is active.
    return m_pLevelData && m_pLevelData->isMoveLimited() && !CheckEffect(ITEM_JUMPSWAP);
}

void KPuzzleBody_Quest::tickClock(float dt, bool)
{
    // Time also runs while the board is busy, as the idle argument is ignored; only
    // PZBODY_CLOCKPAUSE holds it.
    if (m_pLevelData && (m_nFlags & PZBODY_CLOCKPAUSE) == 0)
        m_pLevelData->m_fElapsed += dt;
}

void KPuzzleBody_Quest::rewardSpirit(int amount)
{
    // Elapsed time counts up, so subtracting gives time back: a reward of 5 at 40 leaves 35.
    if (isTimeLimited())
        m_pLevelData->m_fElapsed -= static_cast<float>(amount);
    else
        addMoves(amount);
}

bool KPuzzleBody_Quest::consumeItem(int slot)
{
    stItemSlot& chosen = m_Item[static_cast<std::size_t>(slot)];
    // The uses stop at 0, and the item stays in its slot even then.
    chosen.m_cUses = static_cast<std::int8_t>(std::max(0, chosen.m_cUses - 1));
    return true;
}

int KPuzzleBody_Quest::InsertItem(short item, short uses)
{
    // The count is tested before putInFreeSlot, so an insert refused for a full count touches no
    // slot and posts nothing.
    if (m_sItemCount >= kItemSlots || !putInFreeSlot(item, uses, true))
        return -1;
    post(PZMSG_INSERTITEM, 0, static_cast<std::uint32_t>(m_sItemCount));
    return 0;
}

void KPuzzleBody_Quest::_ClearAllItem()
{
    emptySlots(true);
    m_sItemCount = 0;
}

void KPuzzleBody_Quest::AttachGoalShapes()
{
    // Clearing first keeps a repeated call from adding the shapes twice, and leaves the matcher
    // without goal shapes when there is no stage.
    m_ShapeMatcher.clear();
    if (!m_pLevelData)
        return;
    m_pLevelData->m_sShapeCount = static_cast<std::int16_t>(m_pLevelData->shapeCount());
    // Only the places of the shapes handed over are written: the others keep what the stage object holds, 0 for a
    // new stage and -1 once a resumed stage's list has been rebuilt.
    for (std::size_t i = 0; i < m_pLevelData->shapeCount(); ++i) {
        m_ShapeMatcher.AddShape(m_pLevelData->shape(i));
        m_pLevelData->m_sShapeId[i] = static_cast<std::int16_t>(m_pLevelData->shape(i)->getID());
    }
}

void KPuzzleBody_Quest::StartGame_OnStage()
{
    m_sEffectCount = m_sPointCount = m_sPaintColor = 0;
    m_nPlayType = 1;
    if (m_pLevelData) {
        m_nTargetScore = m_pLevelData->m_sTargetScore;
        // Only a stage without a move limit has its score, time and missions restarted here; a
        // move-limited one keeps what its object holds.
        if (!m_pLevelData->isMoveLimited()) {
            m_pLevelData->m_sScore = 0;
            m_pLevelData->m_fElapsed = 0;
            for (stQuestMission& mission : m_pLevelData->m_Mission)
                mission.m_sCurrent = mission.m_sReleased = 0;
        }
    }
    m_sMovePoint = static_cast<std::int16_t>(levelStartMoves());
    m_sMoveCap = kMoveCap;
}

void KPuzzleBody_Quest::GD__CreateNewCell(KPuzzleData& data, KPuzzleCell* cell, bool fromTop)
{
    KPuzzleBody_Base::GD__CreateNewCell(data, cell, fromTop);
    // The three draws are independent, so one cell can take several flags. A draw is made only
    // while its count is above 0, so the counts also affect how far the random sequence advances.
    if (data.m_bQuestRuneStore > 0 && data.m_Random.getInt(0, 100) < 50) {
        cell->set(PZCELL_RUNESTORE);
        // The decrement sits inside the log argument, here and in the two blocks below; dropping
        // the log call would also stop the count from running down.
        engine::log("m_bQuestRuneStore=%d", --data.m_bQuestRuneStore);
    }
    if (data.m_bQuestIce > 0 && data.m_Random.getInt(0, 100) < 33) {
        cell->set(PZCELL_ICE);
        engine::log("m_bQuestIce=%d", --data.m_bQuestIce);
    }
    if (data.m_bQuestPoison > 0 && data.m_Random.getInt(0, 100) < 33) {
        cell->set(PZCELL_POISON);
        ++m_nFreshPoison;
        engine::log("m_bQuestPoison=%d", --data.m_bQuestPoison);
    }
}

void KPuzzleBody_Quest::First_Generate_AllRune()
{
    // With the counts at 0, cells made through GD__CreateNewCell during the base fill get no quest
    // flag.
    m_PuzzleData.m_bQuestRuneStore = m_PuzzleData.m_bQuestIce = m_PuzzleData.m_bQuestPoison = 0;
    KPuzzleBody_Base::First_Generate_AllRune();
}

void KPuzzleBody_Quest::GD__CrossMatchCheck(KPuzzleData& data)
{
    postTuples(data);
    if (!m_pLevelData)
        return;
    // Each colour counts by itself, and a larger tuple also counts for the smaller kinds: 2 lines
    // reach kind 7, 3 lines kind 8, up to QMISSION_TUPLE6.
    for (std::uint8_t lines : data.m_bLineCount)
        if (lines >= 2)
            for (int kind = QMISSION_TUPLE2; kind <= std::min(lines + 5, QMISSION_TUPLE6); ++kind)
                m_pLevelData->setMissionIncrease(static_cast<std::int16_t>(kind), 1);
}

void KPuzzleBody_Quest::M__GatherOperation_Shape(KPuzzleData& data)
{
    // Shapes matched while the board is being generated give no spirits, score or combo message.
    if (m_nFlags & PZBODY_GENERATING)
        return;
    _GatherSpirit();
    if (scoreColours(data))
        postCombo(data);
}

void KPuzzleBody_Quest::countMoveCombos()
{
    if (!m_pLevelData)
        return;
    // The combo count is compared directly with the kind numbers: a count of 4 raises every kind
    // from QMISSION_COMBO2 through 4.
    for (int kind = QMISSION_COMBO2; kind <= std::min<int>(m_PuzzleData.m_bCombo, QMISSION_COMBO6); ++kind)
        m_pLevelData->setMissionIncrease(static_cast<std::int16_t>(kind), 1);
}

void KPuzzleBody_Quest::onScoreChanged()
{
    if (!m_pLevelData)
        return;
    // Held at the largest 16-bit score rather than cut to its low bits: a score past 32,767 would wrap to a
    // negative one, and a score goal already met would turn unmet again.
    m_pLevelData->m_sScore = static_cast<std::int16_t>(std::min(getCurLevelMana(), static_cast<int>(INT16_MAX)));
}

void KPuzzleBody_Quest::saveBody(stPuzzleBody& r) const
{
    r.put32(stPuzzleBody::kOffTargetScore, static_cast<std::uint32_t>(m_nTargetScore));
    // Without a stage the quest part of the record is left as the caller passed it.
    if (!m_pLevelData)
        return;
    stQuestSaved quest;
    m_pLevelData->Save(quest);
    r.place(stPuzzleBody::kOffQuest, quest);
}

void KPuzzleBody_Quest::loadBody(const stPuzzleBody& r)
{
    m_nTargetScore = r.i32(stPuzzleBody::kOffTargetScore);
    if (m_pLevelData)
        m_pLevelData->Load(r.slice<stQuestSaved::kSize>(stPuzzleBody::kOffQuest));
}
