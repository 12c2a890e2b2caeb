#pragma once

#include "Classes/rules/KPuzzleBody_Base.h"

/// The classic rule body, which the classic play screen and the tutorial drive.
///
/// Levels rise as the level's mana reaches its target; moves run out, a continue may be offered, and
/// lives are lost; from a level-dependent move on, an ice storm freezes cells.
class KPuzzleBody_SinglePlay : public KPuzzleBody_Base<KPuzzleLogic_CrossGather>
{
public:
    /// The end of a move: spirit stones, effects, level end, continue offer or the ice storm.
    void M__MatchFailed(KPuzzleData& data) override;
    void GD__MakeSpiritToCellByRandom(int turns) override;

    /// The level's target mana.
    int GetNeedExpToNextLevel() const;
    /// The ice storm's warning move.
    int GetMoveNumForIceStorm() const;
    /// Some pair of neighbouring cells can still be swapped.
    bool _CheckChangable() const;
    void GD__LevelUp();
    void _GameOver();
    /// Writes the level's results into the global data and returns the gold won.
    int _GainGold(bool won);

    // The tutorial's own operations.
    void tutorialMakeSpirit(int x, int y);
    void tutorialRuneChange(int x1, int y1, int x2, int y2);
    void tutorialRegenerate_AllRune(unsigned int seed);

    std::int16_t m_sIceStormCells = 0;
    std::int16_t m_sIceStormStep = 0;
    std::int16_t m_sIceStormOffset = 0;
    float m_fPlayTime = 0;
    float m_fLimitTime = 0;
    std::int32_t m_nTutorialIndex = 0;
    std::int32_t m_nTutorialStep = 0;

protected:
    void initBody() override;
    void prepareBody() override;
    void enterStageItem(int item, int uses) override;
    int stageMoves() const override;
    std::uint16_t gameStartSub() const override;
    void startGameBody() override;
    void tickClock(float dt, bool idle) override;
    std::uint32_t changeEndValue() const override;
    void restartLevelCounters() override;
    bool consumeItem(int slot) override;
    void insertRandomItem(int item) override;
    void rewardSpirit(int amount) override { addMoves(amount); }
    void saveBody(stPuzzleBody& record) const override;
    void loadBody(const stPuzzleBody& record) override;

private:
    /// Freezes the cells due on this move; returns whether any froze. May end the level.
    bool iceStorm();
    bool freezeCell(KPuzzleCell& cell);
};
