#pragma once

#include "Classes/services/ProtocolBase.h"

/// "GetRankings": one of the weekly ranking lists; the rankings screen reads the reply in its delegate.
class ProtocolGetRankings : public ProtocolBase
{
public:
    static ProtocolGetRankings* create(engine::Node* parent)
    {
        return createCommand<ProtocolGetRankings>("GetRankings", parent);
    }
    /// The ranking kind asked for (1, 2 or 3).
    void setRankingType(int type) { m_type = type; }
    /// The reply's body, for the delegate.
    Json::Value getRankingBody() const { return replyBody(); }

    void setProtocolParams(QXHttpRequest* request) override;
    bool checkProtocolResult() const override;
    void handleProtocolResult() override {}

private:
    int m_type = 1;
};
