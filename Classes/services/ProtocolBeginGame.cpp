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
    // The reply's balances are stored first, and the ranking request goes out only once they are on disk (a request
    // waits for the write queue): the server keeps what this sign-in granted owed until a later request shows it.
    LoginInfo::sharedInstance()->updateLoginInfo(replyBody());
    ProtocolGetMyRanking::sendHidden();
}
