#pragma once

#include "Classes/services/ProtocolBase.h"

/// "StartGame": signs the player in with the statistics and reached stages, and takes back the login, the
/// statistics, the messages and the events; then asks for the weekly ranks.
class ProtocolBeginGame : public ProtocolBase
{
public:
    static ProtocolBeginGame* create(engine::Node* parent)
    {
        return createCommand<ProtocolBeginGame>("StartGame", parent);
    }
    void setProtocolParams(QXHttpRequest* request) override;
    bool checkProtocolResult() const override;
    void handleProtocolResult() override;
};
