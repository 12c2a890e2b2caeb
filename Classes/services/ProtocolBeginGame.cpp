#include "Classes/services/ProtocolBeginGame.h"

#include "Classes/data/LoginInfo.h"
#include "Classes/services/PlayerParams.h"
#include "Classes/services/ProtocolGetMyRanking.h"

void ProtocolBeginGame::setProtocolParams(QXHttpRequest* request)
{
    addPlayerParams(*request);
    request->addPostParam("spirit", "1");
    request->addPostParam("slot", "1");
}

bool ProtocolBeginGame::checkProtocolResult() const
{
    return replyBody().isObject();
}

void ProtocolBeginGame::handleProtocolResult()
{
    LoginInfo::sharedInstance()->updateLoginInfo(replyBody());
    ProtocolGetMyRanking::sendHidden();
}
