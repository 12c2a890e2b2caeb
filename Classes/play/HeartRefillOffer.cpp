/*
 * Leads the player from an empty heart count to a refill or to the shop through up to two
 * questions. offerHeartRefill chains the steps: a Yes tries refillHearts, and only when the gems
 * fall short does the second question follow. Each path runs at most one of the caller's handlers.
 */
#include "Classes/play/HeartRefillOffer.h"

#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/services/Analytics.h"
#include "Classes/ui/LayerPopup.h"

namespace {

constexpr int kPopupZ = 100;
const char* const kTitle = "txt_tessarion.png";

// An empty handler is skipped, since calling an empty std::function throws.
void run(const std::function<void()>& handler)
{
    if (handler)
        handler();
}

LayerPopup* ask(engine::Node& parent, const char* key)
{
    LayerPopup* popup = LayerPopup::createOKCancel(kTitle, KLocalizedString(key));
    parent.addChild(popup, kPopupZ);
    return popup;
}

} // namespace

LayerPopup* askHeartRefill(engine::Node& parent)
{
    countlySendCustom("no_potion");
    return ask(parent, "popup_no_potion");
}

bool refillHearts()
{
    GameStat* stat = LoginInfo::sharedInstance()->getGameStat();
    if (stat->getGemCount() < kHeartRefillGems)
        return false;
    stat->setGemCount(stat->getGemCount() - kHeartRefillGems);
    // Hearts are set, not added: a player with 5 gems and 2 hearts ends with 2 gems and 6 hearts.
    stat->setRemainHeart(kHeartRefillHearts);
    countlySendCustom("charge_potion");
    return true;
}

LayerPopup* askToBuyGems(engine::Node& parent)
{
    return ask(parent, "alert_no_gem");
}

void offerHeartRefill(engine::Node& parent, HeartRefillHandlers handlers)
{
    // The parent may be gone by the time the answer comes; then no handler runs and no gems are
    // taken.
    engine::WeakRef<engine::Node> weakParent(&parent);
    askHeartRefill(parent)->setPopupHandler([weakParent, handlers = std::move(handlers)](LayerPopup* answered) {
        engine::Node* where = weakParent.get();
        if (!where)
            return;
        if (answered->getPopupResult() != POPUP_RESULT_OK) {
            run(handlers.declined);
            return;
        }
        if (refillHearts()) {
            run(handlers.refilled);
            return;
        }
        // The handlers are copied into the second popup's callback, which outlasts this one.
        askToBuyGems(*where)->setPopupHandler([handlers](LayerPopup* gems) {
            run(gems->getPopupResult() == POPUP_RESULT_OK ? handlers.toShop : handlers.declined);
        });
    });
}
