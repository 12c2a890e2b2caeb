#include "Classes/play/ContinuePopLayer.h"

#include "Classes/play/GameResult.h"
#include "Classes/play/PlayScreenLink.h"

ContinuePopLayer* ContinuePopLayer::create(KPuzzleBody_SinglePlay* body)
{
    auto* popup = new ContinuePopLayer();
    if (!popup->init(body)) {
        popup->release();
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool ContinuePopLayer::init(KPuzzleBody_SinglePlay* body)
{
    if (!body)
        return false;
    m_body = body;
    return initPopup();
}

void ContinuePopLayer::payAndResume()
{
    spendChance();
    spendGem();
    m_body->setMovePoint(kContinueMoves);
}

void ContinuePopLayer::refuse()
{
    PlayScreenLink* screen = PlayScreenLink::live();
    if (!screen)
        return;
    // On the last life the refusal ends the game; otherwise it fails the level and a life goes.
    if (m_body->m_nLife < 2)
        screen->sendMissionComplete(GAMERESULT_FAILED);
    else
        screen->continueLevelFailed();
}
