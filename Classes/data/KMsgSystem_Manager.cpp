/*
 * Builds the queue's storage for 1024 slots when the global instance is constructed.
 */
#include "Classes/data/KMsgSystem_Manager.h"

KMsgSystem_Manager g_MsgManager;

KMsgSystem_Manager::KMsgSystem_Manager()
{
    Init(kPoolSize);
    Reset();
}

KMsgSystem_Manager::~KMsgSystem_Manager()
{
    Reset();
}

void KMsgSystem_Manager::Init(uint16_t n)
{
    m_bInit = true;
    m_ppRing = std::make_unique<tagLogicMsg*[]>(n);
    m_pSlot = std::make_unique<tagLogicMsg[]>(n);
    m_pFree = std::make_unique<uint16_t[]>(n);
    m_sPoolSize = n;
    m_nCapacity = n;
    m_nRingSize = n;
    // Needs m_nCapacity and m_pFree set first, as it fills the free stack.
    Reset();
}
