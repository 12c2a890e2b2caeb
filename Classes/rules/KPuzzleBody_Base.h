#pragma once

#include "Classes/rules/KPuzzleData.h"
#include "Classes/rules/KPuzzleLogic_CrossGather.h"
#include "Classes/rules/KPuzzleLogic_Quest.h"
#include "Classes/rules/PuzzleBodyTypes.h"
#include "Classes/rules/Random.h"
#include "Classes/rules/stPuzzleBody.h"

#include <array>
#include <cstdint>

/// What the classic and the quest rule bodies share: the fields the screens read and write, touches and
/// swaps, the frame-by-frame move cycle, scoring of a step, spirit stones, items, hints and the saved
/// record. Logic is the matcher the body plays with (lines only, or goal shapes before lines); the two
/// bodies add only their differences through the protected hooks.
///
/// The body never calls a screen: it posts rules messages into g_MsgManager, and the screen ends each
/// animation wait by writing its threshold into m_fChangeTime, m_fCrashTime or m_fDropTime.
template <class Logic> class KPuzzleBody_Base : public Logic
{
public:
    KPuzzleBody_Base() = default;
    KPuzzleBody_Base(const KPuzzleBody_Base&) = delete;
    KPuzzleBody_Base& operator=(const KPuzzleBody_Base&) = delete;

    // Play, in the order the screens call it.
    void M__Init(unsigned short width, unsigned short height);
    void M__PrepareForGame(unsigned int seed1, unsigned int seed2);
    void StartGame_EnterStage();
    void M__StartGame();
    /// One frame of the move cycle; called only while the message queue is empty.
    void GD__ACT_Match(float dt);
    /// A touch on cell (x, y); false when refused.
    bool CTRL_SelectRune(unsigned short x, unsigned short y);
    bool CheckSelectable(short x, short y) const;
    int getMovePoint() const { return m_sMovePoint; }
    void setMovePoint(int moves);
    int getCurLevelMana() const { return static_cast<int>(m_fCurLevelMana); }
    void setCurLevelMana(int mana) { m_fCurLevelMana = static_cast<float>(mana < 0 ? 0 : mana); }
    /// A timed effect of this item is active.
    bool CheckEffect(short item) const { return effectIndex(item) >= 0; }

    // Items and hints.
    int tryUseItem(int slot) const;
    void doUseItem(int slot);
    int CTRL_PaintPoint(short x, short y);
    int CTRL_CrashPoint(short x, short y);
    void GD__DoPaint();
    void GD__DoCrash();
    void GD__MakeItemByRandom();
    bool MakeHint(stHintArray& hint);

    // The saved record.
    void Save(stPuzzleBody& record) const;
    void Load(const stPuzzleBody& record);

    // Rules the screens and the tests reach directly.
    virtual void First_Generate_AllRune();
    void GD__ManaIncome(float mana, int colour);
    void GD__OneMoveOperation();
    virtual void GD__MakeSpiritToCellByRandom(int turns);
    void _GatherSpirit();
    void _GatherSpiritByItem();
    void _WindOfChange();
    void _CreateSpirit(int count);

    // Hooks of the matcher and the gravity.
    void GD__CreateNewCell(KPuzzleData& data, KPuzzleCell* cell, bool fromTop) override;
    void GD__StartFall(std::uint16_t colour, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                       std::int16_t y2) override;
    void M__CrashOperation(KPuzzleData&, KPuzzleCell&, std::int16_t, std::int16_t, std::int16_t, std::int16_t) override
    {
    }
    void M__GatherOperation_Step1(KPuzzleData& data, KPuzzleCell& first, std::int16_t x, std::int16_t y,
                                  std::int16_t length, std::int16_t kind) override;
    /// The end of a line step: spirits gathered, colours scored, then the step's tuples and combo posted.
    void M__GatherOperation_StepFinal(KPuzzleData& data) override;

    std::uint32_t m_nFlags = 0;
    float m_fChangeTime = 0;
    float m_fCrashTime = 0;
    float m_fDropTime = 0;
    float m_fShowTime = 0;
    std::int16_t m_sMovePoint = 0;
    std::int16_t m_sMoveCap = 0; ///< 9999 once a level has started; kept with the saved record
    std::int16_t m_sState = 0;
    std::int16_t m_sResultState = 0;
    std::int16_t m_sShowIndex = 0;
    float m_fCurLevelMana = 0;
    float m_fBestMana = 0;
    std::int32_t m_nMoveCount = 0;
    std::int32_t m_nLineTotal = 0;
    std::int32_t m_nTupleCount = 0;
    std::int32_t m_nComboCount = 0;
    std::int32_t m_nMaxCombo = 0;
    std::int32_t m_nSpiritGain = 0;
    std::int32_t m_nPlayType = 0;
    std::int32_t m_nLife = 0;
    std::array<stItemSlot, kItemSlots> m_Item{};
    std::int16_t m_sItemCount = 0;
    std::array<stItemEffect, kMaxEffects> m_Effect{};
    std::int16_t m_sEffectCount = 0;
    std::int16_t m_sPointCount = 0;
    std::int16_t m_sPaintColor = 0;
    std::array<stPathPoint, kMaxPathPoints> m_Point{};
    std::int16_t m_sSelectX = 0;
    std::int16_t m_sSelectY = 0;
    std::int16_t m_sChangeX1 = 0;
    std::int16_t m_sChangeY1 = 0;
    std::int16_t m_sChangeX2 = 0;
    std::int16_t m_sChangeY2 = 0;
    KPuzzleData m_PuzzleData;
    KPuzzleData m_HintPuzzleData;
    Random m_Random;
    std::int32_t m_nReturnMode = 0;
    std::int32_t m_nContinueCount = 0;

protected:
    /// The states whose wait only a screen animation ends.
    static bool isWaitingForScreen(int state)
    {
        return state == PZSTATE_SWAPWAIT || state == PZSTATE_CRASHWAIT || state == PZSTATE_FALLWAIT ||
               state == PZSTATE_ITEMWAIT;
    }
    void releaseWaits();
    void post(std::uint16_t op, std::uint16_t sub = 0, std::uint32_t p1 = 0, std::uint32_t p2 = 0) const;
    /// Scores every colour of the step; true when any colour scored.
    bool scoreColours(KPuzzleData& data);
    void postCombo(const KPuzzleData& data);
    /// PZMSG_TUPLE for every colour with two or more lines in the step.
    void postTuples(const KPuzzleData& data);
    /// A life taken: the retry wait while one is left, else the game-over wait.
    void loseLife();
    /// A value times 100 in whole numbers, held inside 32 bits.
    static std::int32_t hundredths(float value);
    /// Score, moves, tuples and combos of the level into the global data.
    void writeResults() const;
    void addMoves(int moves);
    int effectIndex(int item) const;
    void addEffectTurns(int item, int turns);
    /// Takes turns off one effect and removes it below 1.
    void takeEffectTurns(int item, int turns);
    /// Every effect loses a turn; those at 0 or below go, the others keep their order.
    void decayEffects();
    void emptySlots(bool enable);
    /// The first empty slot takes the item; false when all four are filled.
    bool putInFreeSlot(int item, int uses, bool keepEnabled);
    int levelStartMoves() const;
    bool isFreeForSpirit(const KPuzzleCell& cell) const;
    bool findHintSwap(stHintArray::Entry& out);

    // What differs between the two bodies.
    virtual void initBody() = 0;
    virtual bool slotsEnabledWhenEmptied() const { return false; }
    virtual void prepareBody() = 0;
    virtual void enterStageItem(int item, int uses) = 0;
    virtual int stageMoves() const = 0;
    virtual void enterStageBody() {}
    virtual std::uint16_t gameStartSub() const { return 0; }
    virtual void startGameBody() = 0;
    virtual bool swapTakesMove() const { return true; }
    virtual void tickClock(float dt, bool idle) = 0;
    virtual void beforeSwap() {}
    virtual std::uint32_t changeEndValue() const { return 0; }
    virtual void restartLevelCounters() = 0;
    virtual void afterFrame() {}
    virtual bool consumeItem(int slot) = 0;
    virtual void insertRandomItem(int item) = 0;
    virtual void rewardSpirit(int amount) = 0;
    virtual void countMoveCombos() {}
    /// What a scored line step posts for its colours of two or more lines.
    virtual void postStepTuples(KPuzzleData& data) { postTuples(data); }
    virtual void onScoreChanged() {}
    virtual void saveBody(stPuzzleBody& record) const = 0;
    virtual void loadBody(const stPuzzleBody& record) = 0;
};

extern template class KPuzzleBody_Base<KPuzzleLogic_CrossGather>;
extern template class KPuzzleBody_Base<KPuzzleLogic_Quest>;
