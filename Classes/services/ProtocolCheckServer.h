#pragma once

#include "Classes/services/ProtocolBase.h"

/// "CheckServer": only its success matters; the shop starts a purchase from its delegate.
class ProtocolCheckServer : public ProtocolBase
{
public:
    static ProtocolCheckServer* create(engine::Node* parent)
    {
        return createCommand<ProtocolCheckServer>("CheckServer", parent);
    }
    void handleProtocolResult() override {}
};
