#pragma once

#include "Classes/rules/KPuzzleBody_Base.h"
#include "Classes/rules/KQuestLevelData.h"

/// The quest rule body: one stage with a move or time limit, a target score, up to two missions and
/// goal shapes that are matched before lines. Special stones come in batches for the missions that
/// ask for them; poison costs a move (or two seconds) at the end of every move.
class KPuzzleBody_Quest : public KPuzzleBody_Base<KPuzzleLogic_Quest>
{
public:
    void GD__CreateNewCell(KPuzzleData& data, KPuzzleCell* cell, bool fromTop) override;
    void First_Generate_AllRune() override;
    void M__GatherOperation_Shape(KPuzzleData& data) override;
    /// The end of a move: stone missions, goals, limit, poison.
    void M__MatchFailed(KPuzzleData& data) override;

    /// Restarts the stage's counters (states 9, 11 and 12).
    void StartGame_OnStage();
    /// Clears the stage when it is won.
    void GD__LevelComplete();
    /// Ends the stage as lost, once a stage.
    void _GameOver();
    int _GainGold(bool won);
    void GD__PoisonPuzzleBoardCheck();
    /// Posts the step's tuples and counts the tuple missions.
    void GD__CrossMatchCheck(KPuzzleData& data);
    /// The next free slot takes the item; 0, or -1 when all four are filled.
    int InsertItem(short item, short uses);
    void _ClearAllItem();
    /// Hands the stage's goal shapes to the shape matcher in goal order and writes their ids.
    void AttachGoalShapes();

    KQuestLevelData* m_pLevelData = nullptr;
    std::int32_t m_nTargetScore = 0;
    std::uint8_t m_bPlaying = 0;
    std::uint8_t m_bGameOver = 0;
    std::int32_t m_nStar = 0;
    std::int32_t m_nGameOverDone = 0;
    std::int32_t m_nFreshPoison = 0;

protected:
    void initBody() override;
    bool slotsEnabledWhenEmptied() const override { return true; }
    void prepareBody() override;
    void enterStageItem(int item, int uses) override { InsertItem(static_cast<short>(item), static_cast<short>(uses)); }
    int stageMoves() const override;
    void enterStageBody() override;
    void startGameBody() override { m_PuzzleData.m_bQuestRuneStore = 0; }
    bool swapTakesMove() const override;
    void tickClock(float dt, bool idle) override;
    void beforeSwap() override { m_nFreshPoison = 0; }
    void restartLevelCounters() override { StartGame_OnStage(); }
    void afterFrame() override;
    bool consumeItem(int slot) override;
    void insertRandomItem(int item) override { InsertItem(static_cast<short>(item), 1); }
    void rewardSpirit(int amount) override;
    void countMoveCombos() override;
    void postStepTuples(KPuzzleData& data) override { GD__CrossMatchCheck(data); }
    void onScoreChanged() override;
    void saveBody(stPuzzleBody& record) const override;
    void loadBody(const stPuzzleBody& record) override;

private:
    bool isTimeLimited() const { return m_pLevelData && !m_pLevelData->isMoveLimited(); }
    bool goalsMet() const;
    bool limitReached() const;
    /// Counts and releases the stone missions; true when a poison batch was released.
    bool updateStoneMissions();
};
