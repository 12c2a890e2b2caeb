/*
 * Fits the continue offer to the quest screen by working on the rule body it is given. The limit
 * of the mission decides whether moves or seconds are sold; that choice drives both the text of
 * the offer and what payAndResume gives back.
 */
#include "Classes/play/ContinuePopLayer_Quest.h"

#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/play/GameResult.h"
#include "Classes/play/PlayScreenLink.h"

ContinuePopLayer_Quest* ContinuePopLayer_Quest::create(KPuzzleBody_Quest* body)
{
    auto* popup = new ContinuePopLayer_Quest();
    if (!popup->init(body)) {
        popup->release();
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool ContinuePopLayer_Quest::init(KPuzzleBody_Quest* body)
{
    if (!body)
        return false;
    // The body is kept as a plain pointer and used by the hooks without a check, so it must
    // outlive the popup.
    m_body = body;
    const ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    const MissionInfo* mission = ready->getMissionInfo();
    // Seconds are offered only for a quest mission whose limit is not LIMIT_SPIRIT; no mission
    // means moves. This must be known before initPopup, which writes the offer text.
    m_bSpiritMode = ready->getGameMode() != GAMEMODE_QUEST || !mission || mission->getLimitMode() == LIMIT_SPIRIT;
    return initPopup();
}

void ContinuePopLayer_Quest::payAndResume()
{
    spendGem();
    spendChance();
    if (m_bSpiritMode || !m_body->m_pLevelData)
        m_body->setMovePoint(kContinueMoves);
    else
        m_body->m_pLevelData->m_fElapsed -= static_cast<float>(kGivenSeconds);
}

void ContinuePopLayer_Quest::refuse()
{
    if (PlayScreenLink* screen = PlayScreenLink::live())
        screen->sendMissionComplete(GAMERESULT_FAILED);
}
