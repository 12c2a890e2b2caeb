#pragma once

#include "Classes/data/KGlobalData.h"
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/rules/KPuzzleBody_Quest.h"
#include "Classes/rules/KPuzzleBody_SinglePlay.h"
#include "Classes/rules/ePZMSG.h"

#include <cstdint>
#include <type_traits>
#include <vector>

namespace rulestest {

/// Plays a rule body as its play screen would, without a screen.
///
/// After every frame it takes the posted messages, clears the fall flags of the landed cells and, as the
/// screen does when its animations end, writes the threshold of the wait the body is in. Its own choices
/// (which swap, which item, whether to buy a continue) come from its own seeded generator, never from
/// rand(), which belongs to the game.
///
///     RulesBot<KPuzzleBody_SinglePlay> bot(body, 7);
///     bot.startClassic(seed);
///     while (!bot.finished()) bot.playTurn();
template <class Body> class RulesBot
{
public:
    static constexpr bool kQuest = std::is_same_v<Body, KPuzzleBody_Quest>;
    static constexpr float kStep = kShowRecordTime; ///< one frame of an animation phase
    static constexpr int kMaxFrames = 20000;

    RulesBot(Body& body, std::uint32_t seed) : m_body(body), m_rng(seed | 1) {}

    /// Keep every message (for comparisons) instead of only counting them.
    bool keepLog = false;
    std::vector<tagLogicMsg> log;
    std::uint64_t messages = 0;
    std::uint64_t digest = 1469598103934665603ull; ///< FNV-1a over every message
    bool hung = false;
    int moves = 0;
    int levels = 0;

    std::uint32_t next(std::uint32_t n)
    {
        m_rng ^= m_rng << 13;
        m_rng ^= m_rng >> 17;
        m_rng ^= m_rng << 5;
        return n ? m_rng % n : 0;
    }

    /// The messages of the last frame, then what the screen does when its animations end.
    void pump()
    {
        while (!g_MsgManager.IsEmpty()) {
            const tagLogicMsg msg = g_MsgManager.Peek();
            g_MsgManager.Pop();
            record(msg);
        }
        KPuzzleBoard& board = m_body.m_PuzzleData.m_Board;
        for (int y = 0; y < board.m_bRows; ++y)
            for (int x = 0; x < board.m_bCols; ++x)
                board.at(x, y).clear(PZCELL_FALL);
        switch (m_body.m_sState) {
        case PZSTATE_SWAPWAIT:
        case PZSTATE_ITEMWAIT:
            m_body.m_fChangeTime = kChangeWait;
            break;
        case PZSTATE_CRASHWAIT:
            m_body.m_fCrashTime = kCrashWait;
            break;
        case PZSTATE_FALLWAIT:
            m_body.m_fDropTime = kDropWait;
            break;
        default:
            break;
        }
        if constexpr (kQuest)
            if (m_body.m_pLevelData && m_body.GetShapeMatcher().current())
                m_body.m_pLevelData->m_sFirstShapeId =
                    static_cast<std::int16_t>(m_body.GetShapeMatcher().current()->getID());
    }

    void tick(float dt = kStep)
    {
        pump();
        m_body.GD__ACT_Match(dt);
        pump();
    }

    bool waitingForPlayer() const
    {
        return (m_body.m_sState == PZSTATE_IDLE || m_body.m_sState == PZSTATE_SELECTED) &&
               (m_body.m_nFlags & PZBODY_LOCKED) == 0 && m_body.m_sResultState != PZRESULT_CONTINUE;
    }
    bool waitingForDecision() const
    {
        const int s = m_body.m_sState;
        return s == PZSTATE_LEVELCHANGE || s == PZSTATE_RETRYWAIT || s == PZSTATE_GAMEOVERWAIT ||
               m_body.m_sResultState == PZRESULT_CONTINUE;
    }

    /// Frames until the body waits for the player or for a decision of the screen.
    bool settle()
    {
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            if (waitingForPlayer() || waitingForDecision())
                return true;
            tick();
        }
        hung = true;
        return false;
    }

    /// Two touches; true when they started a swap.
    bool swap(int x1, int y1, int x2, int y2)
    {
        if (m_body.m_nFlags & PZBODY_SELECTED) // a touch on the selection takes it back
            m_body.CTRL_SelectRune(static_cast<unsigned short>(m_body.m_sSelectX),
                                   static_cast<unsigned short>(m_body.m_sSelectY));
        m_body.CTRL_SelectRune(static_cast<unsigned short>(x1), static_cast<unsigned short>(y1));
        pump();
        const bool started = m_body.CTRL_SelectRune(static_cast<unsigned short>(x2), static_cast<unsigned short>(y2)) &&
                             m_body.m_sState == PZSTATE_SWAPWAIT;
        pump();
        return started;
    }

    /// Chooses up to four items for the next game and, sometimes, the instant item.
    void chooseItems()
    {
        ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
        ready->clearChooseItems();
        for (std::uint32_t n = next(5); n > 0; --n)
            ready->addChooseItem(static_cast<int>(next(kItemIds)));
        g_Data._nInstantItem =
            static_cast<int>(next(4)) - 2 < 0 ? KGlobalData::kNoInstantItem : static_cast<int>(next(2));
    }

    void startClassic(std::uint32_t seed)
    {
        m_body.M__Init(5, 7);
        m_body.m_nPlayType = 1;
        m_body.M__PrepareForGame(seed, seed ^ 0x5EED);
        chooseItems();
        m_body.StartGame_EnterStage();
        m_body.M__StartGame();
        pump();
    }

    void startQuest(std::uint32_t seed, KQuestLevelData* stage)
    {
        m_body.M__Init(5, 7);
        m_body.m_pLevelData = stage;
        m_body.M__PrepareForGame(seed, seed ^ 0x5EED);
        if constexpr (kQuest)
            m_body.AttachGoalShapes();
        chooseItems();
        m_body.StartGame_EnterStage();
        m_body.M__StartGame();
        pump();
    }

    /// The game is over: lost, or its stage (classic: its last level) cleared.
    bool finished() const
    {
        if (hung || m_body.m_sState == PZSTATE_GAMEOVERWAIT)
            return true;
        if (m_body.m_sState != PZSTATE_LEVELCHANGE)
            return false;
        const ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
        return kQuest || ready->isOneStageMode() || ready->getLevel() >= ReadyGameInfo::kLevelsPerStage;
    }

    /// One turn of the player, or the screen's answer to what the body waits for.
    void playTurn()
    {
        if (!settle())
            return;
        if (waitingForDecision()) {
            decide();
            settle();
            return;
        }
        if (next(6) == 0) {
            useSomeItem();
        } else {
            think();
            playSwap();
        }
        settle();
    }

private:
    void record(const tagLogicMsg& msg)
    {
        ++messages;
        for (std::uint32_t v : {std::uint32_t{msg.op}, std::uint32_t{msg.sub}, msg.p1, msg.p2})
            digest = (digest ^ v) * 1099511628211ull;
        if (keepLog)
            log.push_back(msg);
    }

    /// Time passes while the player looks at the board (the quest clock runs).
    void think()
    {
        for (std::uint32_t n = next(4); n > 0; --n)
            tick(0.25f * static_cast<float>(1 + next(8)));
    }

    void playSwap()
    {
        stHintArray hint;
        if (next(3) == 0 && m_body.MakeHint(hint)) {
            if (swap(hint.entry[0].x1, hint.entry[0].y1, hint.entry[0].x2, hint.entry[0].y2))
                ++moves;
            return;
        }
        for (int attempt = 0; attempt < 20; ++attempt) {
            const int x = static_cast<int>(next(5)), y = static_cast<int>(next(7));
            const int dx = static_cast<int>(next(3)) - 1, dy = static_cast<int>(next(3)) - 1;
            if (swap(x, y, x + dx, y + dy)) {
                ++moves;
                return;
            }
        }
    }

    void useSomeItem()
    {
        if (next(10) == 0)
            m_body.GD__MakeItemByRandom();
        const bool free = next(8) == 0;
        g_Data._bFreeItemUse = free ? 1 : 0;
        const int slot = static_cast<int>(free ? next(kItemIds) : next(kItemSlots));
        const int item = free ? slot : m_body.m_Item[static_cast<std::size_t>(slot)].m_sID;
        if (m_body.tryUseItem(slot) == USEITEM_OK) {
            m_body.doUseItem(slot);
            if (item == ITEM_PAINT)
                paintPath();
            else if (item == ITEM_CRASH)
                crashPath();
        }
        g_Data._bFreeItemUse = 0;
        pump();
    }

    void paintPath()
    {
        int x = static_cast<int>(next(5)), y = static_cast<int>(next(7));
        m_body.CTRL_PaintPoint(static_cast<short>(x), static_cast<short>(y));
        for (std::uint32_t n = 1 + next(6); n > 0; --n) {
            x += static_cast<int>(next(3)) - 1;
            y += static_cast<int>(next(3)) - 1;
            m_body.CTRL_PaintPoint(static_cast<short>(x), static_cast<short>(y));
        }
        m_body.GD__DoPaint();
    }

    void crashPath()
    {
        for (std::uint32_t n = 1 + next(6); n > 0; --n)
            m_body.CTRL_CrashPoint(static_cast<short>(next(5)), static_cast<short>(next(7)));
        m_body.GD__DoCrash();
    }

    /// The screen's part: a continue bought or refused, the next level, a retry.
    void decide()
    {
        if (m_body.m_sResultState == PZRESULT_CONTINUE) {
            const int chances = g_Data.ChanceGetNum();
            if (chances > 0 && next(2) == 0) {
                g_Data.ChanceSetNum(chances - 1);
                if (kQuest && isTimed())
                    addSeconds(-15);
                else
                    m_body.setMovePoint(7);
                m_body.m_nReturnMode = 3;
                ++m_body.m_nContinueCount;
                g_MsgManager.Send(PZMSG_CONTINUE, 0, 0, 0);
                m_body.m_sResultState = PZRESULT_PLAYING;
                m_body.m_nFlags &= ~PZBODY_LOCKED;
                m_body.m_nReturnMode = 0;
            } else {
                m_body.m_sState = PZSTATE_MATCH;
                m_body.m_nReturnMode = 2;
            }
            pump();
            return;
        }
        if (finished())
            return;
        if (m_body.m_sState == PZSTATE_LEVELCHANGE) {
            ++levels;
            m_body.m_nFlags |= PZBODY_NEXTLEVEL | PZBODY_PAGEREADY;
        } else {
            m_body.m_nFlags |= PZBODY_RETRY;
        }
        tick();
        m_body.M__StartGame();
        pump();
    }

    bool isTimed() const
    {
        if constexpr (kQuest)
            return m_body.m_pLevelData && !m_body.m_pLevelData->isMoveLimited();
        return false;
    }
    void addSeconds(float s)
    {
        if constexpr (kQuest)
            m_body.m_pLevelData->m_fElapsed += s;
    }

    Body& m_body;
    std::uint32_t m_rng;
};

} // namespace rulestest
