/*
 * Posts the four purchase fields along with the player's parameters and, once the reply's `stats`
 * pass the check, hands them to `LoginInfo` as the new game statistics.
 */
#include "Classes/services/ProtocolBuyItem.h"

#include "Classes/data/GameStat.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/services/PlayerParams.h"

void ProtocolBuyItem::setPurchase(std::string orderId, std::string itemId, std::string signedData,
                                  std::string signature)
{
    m_orderId = std::move(orderId);
    m_itemId = std::move(itemId);
    m_signedData = std::move(signedData);
    m_signature = std::move(signature);
}

// `setPurchase` has to run before the command is executed; otherwise the four purchase parameters
// go out as empty strings.
void ProtocolBuyItem::setProtocolParams(QXHttpRequest* request)
{
    addPlayerParams(*request);
    request->addPostParam("orderId", m_orderId);
    request->addPostParam("itemId", m_itemId);
    request->addPostParam("signedData", m_signedData);
    request->addPostParam("signature", m_signature);
}

bool ProtocolBuyItem::checkProtocolResult() const
{
    // Without usable statistics the purchase would look done and credit nothing.
    return GameStat::isUsableStats(field(replyBody(), "stats"));
}

void ProtocolBuyItem::handleProtocolResult()
{
    LoginInfo::sharedInstance()->updateGameStat(field(replyBody(), "stats"));
}
