#pragma once

#include "Classes/services/ProtocolBase.h"

/// "GetMyRanking": the player's weekly rank in each mode. Sent with no parent layer and no overlay, so it fails
/// silently.
class ProtocolGetMyRanking : public ProtocolBase
{
public:
    static ProtocolGetMyRanking* create(engine::Node* parent)
    {
        return createCommand<ProtocolGetMyRanking>("GetMyRanking", parent);
    }
    /// Sends one with no parent layer and hidden loading.
    static void sendHidden();
    bool checkProtocolResult() const override;
    void handleProtocolResult() override;
};
