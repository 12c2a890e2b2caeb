/*
 * Fetches the player's ranks and stores the reply's `myRanking` in the game statistics; a reply
 * where that is not an object fails the check.
 */
#include "Classes/services/ProtocolGetMyRanking.h"

#include "Classes/data/LoginInfo.h"

void ProtocolGetMyRanking::sendHidden()
{
    ProtocolGetMyRanking* command = create(nullptr);
    command->setHideLoading(true);
    command->execute();
}

bool ProtocolGetMyRanking::checkProtocolResult() const
{
    return field(replyBody(), "myRanking").isObject();
}

void ProtocolGetMyRanking::handleProtocolResult()
{
    LoginInfo::sharedInstance()->getGameStat()->updateGameRank(field(replyBody(), "myRanking"));
}
