#include "Classes/play/HeartRefillOffer.h"

#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/services/Analytics.h"
#include "Classes/ui/LayerPopup.h"

#include <memory>

namespace {

constexpr int kPopupZ = 100;
const char* const kTitle = "txt_tessarion.png";

void run(const std::function<void()>& handler)
{
    if (handler)
        handler();
}

void askToBuyGems(engine::Node& parent, const HeartRefillHandlers& handlers)
{
    LayerPopup* popup = LayerPopup::createOKCancel(kTitle, KLocalizedString("alert_no_gem"));
    popup->setPopupHandler([handlers](LayerPopup* answered) {
        run(answered->getPopupResult() == POPUP_RESULT_OK ? handlers.toShop : handlers.declined);
    });
    parent.addChild(popup, kPopupZ);
}

} // namespace

void offerHeartRefill(engine::Node& parent, HeartRefillHandlers handlers)
{
    countlySendCustom("no_potion");
    LayerPopup* popup = LayerPopup::createOKCancel(kTitle, KLocalizedString("popup_no_potion"));
    engine::WeakRef<engine::Node> weakParent(&parent);
    popup->setPopupHandler([weakParent, handlers = std::move(handlers)](LayerPopup* answered) {
        engine::Node* where = weakParent.get();
        if (!where)
            return;
        if (answered->getPopupResult() != POPUP_RESULT_OK) {
            run(handlers.declined);
            return;
        }
        GameStat* stat = LoginInfo::sharedInstance()->getGameStat();
        if (stat->getGemCount() < kHeartRefillGems) {
            askToBuyGems(*where, handlers);
            return;
        }
        stat->setGemCount(stat->getGemCount() - kHeartRefillGems);
        stat->setRemainHeart(kHeartRefillHearts);
        countlySendCustom("charge_potion");
        run(handlers.refilled);
    });
    parent.addChild(popup, kPopupZ);
}
