/*
 * Prepares, restarts, saves and restores a classic game, and supplies the numbers its end-of-move
 * code works with. The level's target comes from the mission data, or is a fixed value while a
 * tutorial runs, and the ice storm's warning move is derived from that target. The storm's cell
 * count, step and offset are set when the game is prepared and kept in the saved record, because
 * later storms build on them. Item slots are found by item id, so uses of one item can be stacked.
 * A tutorial index other than kNoTutorial replaces random spirit stones with the tutorial's own
 * choice.
 */
#include "Classes/rules/KPuzzleBody_SinglePlay.h"

#include "Classes/data/KGlobalData.h"
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/rules/ePZMSG.h"
#include "engine/base/Log.h"

#include <cstdlib>

namespace {
constexpr int kTutorialTarget = 777;
constexpr int kNoTutorial = -1;
} // namespace

void KPuzzleBody_SinglePlay::initBody()
{
    emptySlots(false);
    m_nLife = 3;
    m_fPlayTime = 0;
    m_fLimitTime = 60;
    m_nTutorialIndex = kNoTutorial;
    m_nTutorialStep = kNoTutorial;
}

void KPuzzleBody_SinglePlay::prepareBody()
{
    m_PuzzleData.m_bQuestRuneStore = 0;
    // The storm starts with one cell at a time and five moves between freezes; iceStorm raises the
    // offset by the step each time it strikes.
    m_sIceStormCells = 1;
    m_sIceStormStep = 5;
    m_sIceStormOffset = 0;
    m_fPlayTime = 0;
    m_fLimitTime = 60;
}

// An item already held gains uses in its slot and takes no second one. The sum is capped to fit
// the signed byte: 120 uses plus 10 become 127.
void KPuzzleBody_SinglePlay::enterStageItem(int item, int uses)
{
    for (stItemSlot& slot : m_Item)
        if (slot.m_sID == item) {
            slot.m_cUses = static_cast<std::int8_t>(std::min(slot.m_cUses + uses, static_cast<int>(INT8_MAX)));
            return;
        }
    putInFreeSlot(item, uses, true);
}

int KPuzzleBody_SinglePlay::stageMoves() const
{
    return ReadyGameInfo::sharedInstance()->getLevelMovePoint(false);
}

std::uint16_t KPuzzleBody_SinglePlay::gameStartSub() const
{
    const ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    // Stages count from 0, so this picks the first level of the first four easy stages.
    return ready->getGameMode() == GAMEMODE_EASY && ready->getLevel() == 1 && ready->getStage() >= 0 &&
                   ready->getStage() <= 3
               ? 1
               : 0;
}

void KPuzzleBody_SinglePlay::startGameBody()
{
    m_fPlayTime = 0;
    m_fLimitTime = 60;
    // Only the offset restarts here; the storm's cell count and step keep the values they have.
    m_sIceStormOffset = 0;
}

void KPuzzleBody_SinglePlay::tickClock(float dt, bool idle)
{
    m_fPlayTime += dt;
    // Slots open again on an idle tick, empty ones included.
    if (idle)
        for (stItemSlot& slot : m_Item)
            slot.m_bEnabled = 1;
}

std::uint32_t KPuzzleBody_SinglePlay::changeEndValue() const
{
    const int warning = GetMoveNumForIceStorm();
    // True on one move only. Earlier and later moves give 0, and the logged difference turns
    // negative once the warning has passed.
    if (m_nMoveCount == warning)
        return 1;
    engine::log("iceStorm %i", warning - m_nMoveCount);
    return 0;
}

void KPuzzleBody_SinglePlay::restartLevelCounters()
{
    m_sEffectCount = m_sPointCount = m_sPaintColor = 0;
    m_sMovePoint = static_cast<std::int16_t>(levelStartMoves());
    m_sMoveCap = kMoveCap;
}

// The use is taken from the first slot holding the same item, which need not be the slot asked
// for: with one item in slots 0 and 2, using slot 2 draws on slot 0. The index must be valid, as
// it is not checked.
bool KPuzzleBody_SinglePlay::consumeItem(int slot)
{
    const std::int16_t item = m_Item[static_cast<std::size_t>(slot)].m_sID;
    for (stItemSlot& held : m_Item)
        if (held.m_sID == item) {
            if (--held.m_cUses <= 0) {
                // Id -1 marks the slot as free; its enabled state is kept.
                held = {-1, -1, held.m_bEnabled};
                --m_sItemCount;
            }
            break;
        }
    return true;
}

// Adds a slot and does not stack on a held item, unlike enterStageItem. With all slots filled the
// item is dropped without notice.
void KPuzzleBody_SinglePlay::insertRandomItem(int item)
{
    // The first empty slot: one freed by a used-up item comes before the later ones.
    if (m_sItemCount < kItemSlots)
        putInFreeSlot(item, 1, true);
}

void KPuzzleBody_SinglePlay::saveBody(stPuzzleBody& r) const
{
    r.put16(stPuzzleBody::kOffIceStormCells, static_cast<std::uint16_t>(m_sIceStormCells));
    r.put16(stPuzzleBody::kOffIceStormStep, static_cast<std::uint16_t>(m_sIceStormStep));
    r.put16(stPuzzleBody::kOffIceStormOffset, static_cast<std::uint16_t>(m_sIceStormOffset));
    // Written as 0 because this body looks its target up again; loadBody does not read it back.
    r.put32(stPuzzleBody::kOffTargetScore, 0);
}

void KPuzzleBody_SinglePlay::loadBody(const stPuzzleBody& r)
{
    m_sIceStormCells = r.i16(stPuzzleBody::kOffIceStormCells);
    m_sIceStormStep = r.i16(stPuzzleBody::kOffIceStormStep);
    m_sIceStormOffset = r.i16(stPuzzleBody::kOffIceStormOffset);
}

void KPuzzleBody_SinglePlay::GD__MakeSpiritToCellByRandom(int turns)
{
    if (m_nFlags & PZBODY_GENERATING)
        return;
    if (m_nTutorialIndex != kNoTutorial) {
        // The pair -1, -1 asks for a cell to be chosen, and the turns argument is not used in a
        // tutorial.
        tutorialMakeSpirit(-1, -1);
        return;
    }
    KPuzzleBody_Base::GD__MakeSpiritToCellByRandom(turns);
}

int KPuzzleBody_SinglePlay::GetNeedExpToNextLevel() const
{
    if (m_nTutorialIndex != kNoTutorial)
        return kTutorialTarget;
    const ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    const MissionInfo* info = MissionInfo::getMissionInfo(ready->getGameMode(), ready->getStage());
    return info ? info->getTargetScore(ready->getLevel()) : 0;
}

// A higher level value brings the storm sooner. For value 20 and target 300, 20 / 15 + 1 is 2, so
// the warning comes at move 150, or 160 in easy mode. Values below 6 use move 50 whatever the
// target.
int KPuzzleBody_SinglePlay::GetMoveNumForIceStorm() const
{
    const ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    const int v = ready->getOldLevelValue();
    if (v < 6)
        return 50;
    return GetNeedExpToNextLevel() / (v / 15 + 1) + (ready->getGameMode() == GAMEMODE_EASY ? 10 : 0);
}

// Tries every cell with its eight neighbours, diagonals included, and stops at the first pair that
// can be swapped. iceStorm ends the game when this finds none.
bool KPuzzleBody_SinglePlay::_CheckChangable() const
{
    static constexpr int kOrder[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    const KPuzzleBoard& board = m_PuzzleData.m_Board;
    for (int x = 0; x < board.m_bCols; ++x)
        for (int y = 0; y < board.m_bRows; ++y)
            for (const auto& d : kOrder)
                if (Changable(m_PuzzleData, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                              static_cast<std::int16_t>(x + d[0]), static_cast<std::int16_t>(y + d[1]), 2))
                    return true;
    return false;
}

void KPuzzleBody_SinglePlay::tutorialMakeSpirit(int x, int y)
{
    // Drawn on every call, even when the cell is given, so each call moves the random sequence on.
    const int r = m_Random.getInt(0, 35);
    if (x == -1) {
        if (m_nTutorialIndex == 2 || m_nTutorialIndex == 3) {
            // Splits one number into column and row, five to a row: 17 gives column 2, row 3.
            x = r % 5;
            y = r / 5;
        } else if (m_nTutorialIndex == 1) {
            // Each entry is step, x, y, so step 7 puts the stone at 4, 4. A step not listed leaves
            // x and y unchanged.
            static constexpr int kScripted[][3] = {{3, 3, 1}, {4, 3, 1}, {7, 4, 4}, {8, 4, 4}, {11, 1, 1}, {12, 1, 1}};
            for (const auto& s : kScripted)
                if (s[0] == m_nTutorialStep) {
                    x = s[1];
                    y = s[2];
                }
        }
    }
    KPuzzleCell* cell = m_PuzzleData.m_Board.GetCell(x, y);
    // A cell that already carries a special stone is left as it is, and no message is posted.
    if (!cell || cell->has(PZCELL_SPIRIT | PZCELL_RUNESTORE | PZCELL_ICE | PZCELL_POISON))
        return;
    cell->set(PZCELL_SPIRIT);
    cell->m_bCount = kSpiritTurns;
    post(PZMSG_MAKESPIRIT, kSpiritTurns, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
}

void KPuzzleBody_SinglePlay::tutorialRuneChange(int x1, int y1, int x2, int y2)
{
    const KPuzzleBoard& board = m_PuzzleData.m_Board;
    // Tested while the values are still int; narrowed first, 256 would turn into 0 and pass as a
    // column of the board.
    if (board.contains(x1, y1) && board.contains(x2, y2))
        m_PuzzleData.m_Board.ChangeCell(static_cast<std::uint8_t>(x1), static_cast<std::uint8_t>(y1),
                                        static_cast<std::uint8_t>(x2), static_cast<std::uint8_t>(y2));
}

void KPuzzleBody_SinglePlay::tutorialRegenerate_AllRune(unsigned int seed)
{
    // Both generators are seeded because iceStorm draws from std::rand, apart from the board
    // data's own generator.
    std::srand(seed);
    m_PuzzleData.m_Random.setSeed(seed);
    KPuzzleBoard& board = m_PuzzleData.m_Board;
    for (int y = 0; y < board.m_bRows; ++y)
        for (int x = 0; x < board.m_bCols; ++x)
            GD__CreateNewCell(m_PuzzleData, &board.at(x, y), false);
    MatchShape(m_PuzzleData);
    post(PZMSG_BOARDCHANGED, BOARDCHANGED_GENERATED);
}
