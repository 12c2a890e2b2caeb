#pragma once

#include <cstdint>

// Flag bits of a rule body's m_nFlags.
inline constexpr std::uint32_t PZBODY_LOCKED = 0x1;
inline constexpr std::uint32_t PZBODY_SELECTED = 0x2;
inline constexpr std::uint32_t PZBODY_GENERATING = 0x4;
inline constexpr std::uint32_t PZBODY_PAGEREADY = 0x40;
inline constexpr std::uint32_t PZBODY_NEXTLEVEL = 0x80;
inline constexpr std::uint32_t PZBODY_RETRY = 0x100;
inline constexpr std::uint32_t PZBODY_TURN = 0x400;
inline constexpr std::uint32_t PZBODY_CLEARED = 0x800;
inline constexpr std::uint32_t PZBODY_ICESTORM = 0x1000;
inline constexpr std::uint32_t PZBODY_CLOCKPAUSE = 0x10000;
inline constexpr std::uint32_t PZBODY_ICE51 = 0x10000;
inline constexpr std::uint32_t PZBODY_ICE101 = 0x20000;
inline constexpr std::uint32_t PZBODY_ICE201 = 0x40000;

// States of a rule body's frame machine (m_sState).
inline constexpr std::int16_t PZSTATE_PREPARING = 0;
inline constexpr std::int16_t PZSTATE_IDLE = 1;
inline constexpr std::int16_t PZSTATE_SELECTED = 2;
inline constexpr std::int16_t PZSTATE_MATCH = 3;
inline constexpr std::int16_t PZSTATE_DROP = 4;
inline constexpr std::int16_t PZSTATE_SWAPWAIT = 5;
inline constexpr std::int16_t PZSTATE_CRASHWAIT = 6;
inline constexpr std::int16_t PZSTATE_FALLWAIT = 7;
inline constexpr std::int16_t PZSTATE_SHOWRECORDS = 8;
inline constexpr std::int16_t PZSTATE_LEVELCHANGE = 9;
inline constexpr std::int16_t PZSTATE_RETRYWAIT = 11;
inline constexpr std::int16_t PZSTATE_GAMEOVERWAIT = 12;
inline constexpr std::int16_t PZSTATE_ITEMWAIT = 13;
inline constexpr std::int16_t PZSTATE_ITEMCRASH = 14;
inline constexpr std::int16_t PZSTATE_LAST = 14;

// Play phases of m_sResultState.
inline constexpr std::int16_t PZRESULT_NONE = 0;
inline constexpr std::int16_t PZRESULT_PREPARED = 1;
inline constexpr std::int16_t PZRESULT_PLAYING = 2;
inline constexpr std::int16_t PZRESULT_CLEARED = 3;
inline constexpr std::int16_t PZRESULT_LEVELFAIL = 4;
inline constexpr std::int16_t PZRESULT_GAMEOVER = 5;
inline constexpr std::int16_t PZRESULT_CONTINUE = 6;

// The thresholds that end the waits; the screens write them into the wait fields.
inline constexpr float kChangeWait = 0.16f;
inline constexpr float kCrashWait = 0.35f;
inline constexpr float kDropWait = 0.1f;
inline constexpr float kShowRecordTime = 0.15f;

// Item ids.
inline constexpr int ITEM_DOUBLESPIRIT = 0;
inline constexpr int ITEM_DOUBLEMANA = 1;
inline constexpr int ITEM_PAINT = 2;
inline constexpr int ITEM_GATHERSPIRIT = 3;
inline constexpr int ITEM_WINDOFCHANGE = 4;
inline constexpr int ITEM_MANAPLUS5 = 5;
inline constexpr int ITEM_MAKESPIRIT = 6;
inline constexpr int ITEM_MANAPLUS1 = 7;
inline constexpr int ITEM_CRASH = 8;
inline constexpr int ITEM_JUMPSWAP = 9;
inline constexpr int kItemIds = 10;

// Results of tryUseItem.
inline constexpr int USEITEM_OK = 0;
inline constexpr int USEITEM_NOITEM = 1;
inline constexpr int USEITEM_LOCKED = 2;
inline constexpr int USEITEM_PAINTACTIVE = 3;
inline constexpr int USEITEM_CRASHACTIVE = 4;
inline constexpr int USEITEM_JUMPACTIVE = 5;
inline constexpr int USEITEM_ALREADYACTIVE = 6;

inline constexpr int kItemSlots = 4;
inline constexpr int kMaxEffects = 10;
inline constexpr int kMaxPathPoints = 5;
inline constexpr int kPathFull = 100;
inline constexpr int kMoveCap = 9999;
inline constexpr int kSpiritTurns = 5;

/// One of the four item slots of a body.
struct stItemSlot
{
    std::int16_t m_sID = -1;
    std::int8_t m_cUses = -1;
    std::uint8_t m_bEnabled = 0;
};

/// One timed item effect: the item and the moves it still lasts.
struct stItemEffect
{
    std::int16_t m_sID = 0;
    std::int16_t m_sTurns = 0;
};

/// A cell of the paint or crash path.
struct stPathPoint
{
    std::int16_t x = 0;
    std::int16_t y = 0;
};

/// The result of the hint search: up to two swaps, each with the angle of its arrow.
struct stHintArray
{
    struct Entry
    {
        std::uint8_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        std::int32_t angle = 0;
    };
    std::int32_t count = 0;
    Entry entry[2];
};
