#pragma once

#include "Classes/services/ProtocolBase.h"

/// "SyncPurchaseInfo": has the server confirm a store purchase and credit it; the reply's statistics replace the
/// player's.
class ProtocolBuyItem : public ProtocolBase
{
public:
    static ProtocolBuyItem* create(engine::Node* parent)
    {
        return createCommand<ProtocolBuyItem>("SyncPurchaseInfo", parent);
    }
    void setPurchase(std::string orderId, std::string itemId, std::string signedData, std::string signature);

    void setProtocolParams(QXHttpRequest* request) override;
    bool checkProtocolResult() const override;
    void handleProtocolResult() override;

private:
    std::string m_orderId;
    std::string m_itemId;
    std::string m_signedData;
    std::string m_signature;
};
