#pragma once

#include "Classes/data/tagLogicMsg.h"

#include <cstdint>
#include <memory>

/// The process-wide first-in-first-out queue of rules messages.
///
/// All storage is made once, by the constructor: a pool of slots, a stack of free slot numbers and a ring of
/// pointers to the pending slots. Posting and draining only move slot numbers and pointers, so nothing is
/// allocated while a game runs. One ring entry always stays free: with a ring of n entries at most n - 1
/// messages are pending, and a message posted to a full ring is silently dropped.
class KMsgSystem_Manager
{
public:
    static constexpr uint16_t kPoolSize = 1024;

    KMsgSystem_Manager();
    ~KMsgSystem_Manager();
    KMsgSystem_Manager(const KMsgSystem_Manager&) = delete;
    KMsgSystem_Manager& operator=(const KMsgSystem_Manager&) = delete;

    /// Makes the storage for n slots; called once, by the constructor.
    void Init(uint16_t n);

    /// Drops every pending message and refills the free stack so that slot 0 is taken first.
    void Reset()
    {
        m_nWrite = 0;
        m_nRead = 0;
        for (uint32_t i = 0; i < m_nCapacity; ++i)
            m_pFree[i] = static_cast<uint16_t>(m_nCapacity - 1 - i);
        m_sFreeTop = static_cast<uint16_t>(m_nCapacity);
    }

    /// Posts one message; the sender never learns whether a full ring dropped it.
    void Send(uint16_t op, uint16_t sub, uint32_t p1, uint32_t p2)
    {
        --m_sFreeTop;
        const uint16_t slot = m_pFree[m_sFreeTop];
        m_pSlot[slot] = tagLogicMsg{op, sub, p1, p2};
        const uint32_t next = (m_nWrite + 1) % m_nRingSize;
        if (next == m_nRead) {
            m_pFree[m_sFreeTop++] = slot;
            return;
        }
        m_ppRing[m_nWrite] = &m_pSlot[slot];
        m_nWrite = next;
    }

    bool IsEmpty() const { return m_nWrite == m_nRead; }

    /// A copy of the oldest pending message, or one with op kLogicMsgNone when the queue is empty.
    tagLogicMsg Peek() const
    {
        if (IsEmpty())
            return tagLogicMsg{kLogicMsgNone, 0, 0, 0};
        return *m_ppRing[m_nRead];
    }

    /// Removes the oldest pending message, if any, and gives its slot back.
    void Pop()
    {
        if (IsEmpty())
            return;
        const tagLogicMsg* msg = m_ppRing[m_nRead];
        m_nRead = (m_nRead + 1) % m_nRingSize;
        m_pFree[m_sFreeTop++] = static_cast<uint16_t>(msg - m_pSlot.get());
    }

    // Read-only views for the screens' diagnostics and the tests.
    uint16_t freeTop() const { return m_sFreeTop; }
    uint32_t readIndex() const { return m_nRead; }
    uint32_t writeIndex() const { return m_nWrite; }
    uint16_t nextFreeSlot() const { return m_sFreeTop ? m_pFree[m_sFreeTop - 1] : kLogicMsgNone; }
    /// Slot number holding the pending message at position i (0 = oldest); i must be below the pending count.
    uint16_t pendingSlot(uint32_t i) const
    {
        return static_cast<uint16_t>(m_ppRing[(m_nRead + i) % m_nRingSize] - m_pSlot.get());
    }

private:
    std::unique_ptr<tagLogicMsg[]> m_pSlot;
    std::unique_ptr<uint16_t[]> m_pFree;
    uint16_t m_sPoolSize = 0;
    uint16_t m_sFreeTop = 0;
    uint32_t m_nCapacity = 0;
    uint32_t m_nWrite = 0;
    uint32_t m_nRead = 0;
    uint32_t m_nRingSize = 0;
    std::unique_ptr<tagLogicMsg*[]> m_ppRing;
    bool m_bInit = false;
};

/// The one rules message queue of the process.
extern KMsgSystem_Manager g_MsgManager;
