#pragma once

#include "Classes/services/ProtocolBase.h"

/// "RegisterMember": registers the entered nickname and signs the player in under the member id of the reply. A
/// reply without a member id is a failure.
class ProtocolRegisterMember : public ProtocolBase
{
public:
    static ProtocolRegisterMember* create(engine::Node* parent)
    {
        return createCommand<ProtocolRegisterMember>("RegisterMember", parent);
    }
    void setNickname(std::string nickname) { m_nickname = std::move(nickname); }
    const std::string& getNickname() const { return m_nickname; }

    void setProtocolParams(QXHttpRequest* request) override;
    bool checkProtocolResult() const override;
    void handleProtocolResult() override;

private:
    std::string m_nickname;
};
