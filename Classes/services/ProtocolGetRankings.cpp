/*
 * Posts the chosen list type and accepts a reply whose body is an object.
 */
#include "Classes/services/ProtocolGetRankings.h"

void ProtocolGetRankings::setProtocolParams(QXHttpRequest* request)
{
    request->addPostParam("type", std::to_string(m_type));
}

bool ProtocolGetRankings::checkProtocolResult() const
{
    return replyBody().isObject();
}
