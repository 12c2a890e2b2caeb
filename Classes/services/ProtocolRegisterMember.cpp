/*
 * Posts the nickname and logs in with the reply's `memberUid`, which must be a positive integer:
 * 0, or a string such as "12", fails the check.
 */
#include "Classes/services/ProtocolRegisterMember.h"

#include "Classes/data/LoginInfo.h"

void ProtocolRegisterMember::setProtocolParams(QXHttpRequest* request)
{
    request->addPostParam("nickname", m_nickname);
}

bool ProtocolRegisterMember::checkProtocolResult() const
{
    const Json::Value& uid = field(replyBody(), "memberUid");
    return uid.isInt() && uid.asInt() > 0;
}

void ProtocolRegisterMember::handleProtocolResult()
{
    LoginInfo::sharedInstance()->login(field(replyBody(), "memberUid").asInt());
}
