/*
 * Runs the offer to continue for a gem: it builds a mask, a panel and two buttons, then shows one
 * of two pages. Yes with a gem in hand pays through the subclass hooks and sends PZMSG_CONTINUE;
 * without one it turns to the buying page, where the next Yes opens the shop. From then on update
 * watches the gem count and brings the offer back once a gem arrives, so the player confirms again
 * before paying. m_done lets a single answer through, Yes or No, after which the popup removes
 * itself.
 */
#include "Classes/play/ContinuePopLayerBase.h"

#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/StringUtil.h"
#include "Classes/play/PlayScreenLink.h"
#include "Classes/rules/ePZMSG.h"
#include "Classes/ui/SoundManager.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/LookActions.h"
#include "engine/actions/ScaleRotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using namespace engine;

namespace {
constexpr float kEntranceSeconds = 0.5f;
constexpr float kPanelY = 155.5f;
const Vec2 kMessageAt(160, 176);
const Vec2 kMessageOnBuyPage(160, 158);
const char* const kBuyGemsKey = "No Gems.\nDo you want to buy?";

GameStat* stat()
{
    return LoginInfo::sharedInstance()->getGameStat();
}
} // namespace

// changePop comes last because it writes to the labels made by addPanel. It also asks addsMoves,
// so a subclass must settle its mode before calling this.
bool ContinuePopLayerBase::initPopup()
{
    if (!MenuLayerBase::init())
        return false;
    addMask();
    addPanel();
    addButtons();
    changePop(kPageOffer);
    return true;
}

void ContinuePopLayerBase::addMask()
{
    Menu* mask = createScreenMask(0);
    addChild(mask, 0);
    // Kept so that onEnter can fade the mask to opacity 150 apart from the popup's own scaling.
    m_maskItem = mask->getChildren().front().get();
}

void ContinuePopLayerBase::addPanel()
{
    m_panel = addSprite("common_popup_bg.png", {0.5f, 0}, {160, kPanelY}, 1);
    Node* labels = m_panel ? m_panel : static_cast<Node*>(this);
    // The ribbon lies between the panel and its texts, so it goes in the panel, at its place on the screen.
    const Vec2 origin = m_panel ? Vec2(160 - m_panel->getContentSize().width / 2, kPanelY) : Vec2(0, 0);
    // For a panel 300 wide the origin is (10, 155.5), so the ribbon sits at (150, 99) inside the
    // panel, which is (160, 254.5) on the screen.
    addSprite("common_popup_ribbon.png", {0.5f, 0}, Vec2(160, 254.5f) - origin, 0, labels);
    addSprite(KLocalizedString("txt_continue_pop_layer.png"), {0.5f, 0.5f}, {160, 414}, 3);
    m_messageLabel = addLabelTTF("", 14, Color3B{99, 26, 0}, {0.5f, 0.5f}, kMessageAt, 1, labels);
    m_hintLabel = addLabelTTF("", 14, Color3B{171, 0, 0}, {0.5f, 0.5f}, {160, 135}, 1, labels);
}

// A button that cannot be made stays null and is left out. Yes hangs by its left edge and No by
// its right, so wider localized pictures grow towards the middle.
void ContinuePopLayerBase::addButtons()
{
    const std::string yes = KLocalizedString("common_popup_yes.png");
    const std::string no = KLocalizedString("common_popup_no.png");
    m_yesButton = CreateMenuItemFileName(yes, yes, &ContinuePopLayerBase::clickOK);
    m_noButton = CreateMenuItemFileName(no, no, &ContinuePopLayerBase::clickCancel);
    Menu* menu = Menu::create();
    menu->setPosition({0, 0});
    if (m_yesButton) {
        m_yesButton->setAnchorPoint({0, 0});
        m_yesButton->setPosition({23, 182});
        menu->addChild(m_yesButton);
    }
    if (m_noButton) {
        m_noButton->setAnchorPoint({1, 0});
        m_noButton->setPosition({289, 182});
        menu->addChild(m_noButton);
    }
    addChild(menu, 4);
}

// Both branches set text, place and hint visibility anew, because the popup can go back from
// buying to the offer. The offer text is filled with 7 for moves or 14 for seconds.
void ContinuePopLayerBase::changePop(int page)
{
    m_page = page;
    if (page == kPageBuyGems) {
        m_messageLabel->setString(KLocalizedString(kBuyGemsKey));
        m_messageLabel->setPosition(kMessageOnBuyPage);
        m_hintLabel->setVisible(false);
        return;
    }
    const bool moves = addsMoves();
    const std::string offer =
        moves ? KLocalizedString("continue_spirite_add_%d") : KLocalizedString("continue_time_add_%d");
    m_messageLabel->setString(StringUtil::getFormatString(offer.c_str(), moves ? kContinueMoves : kOfferedSeconds));
    m_messageLabel->setPosition(kMessageAt);
    m_hintLabel->setString(KLocalizedString(moves ? "alert_add_spirit" : "alert_add_time"));
    m_hintLabel->setVisible(true);
}

void ContinuePopLayerBase::onEnter()
{
    // ScaleTo starts from the current scale, so the starting scale has to be set first.
    setScale(entranceScale());
    runAction(EaseElasticOut::create(ScaleTo::create(kEntranceSeconds, 1)));
    if (m_maskItem) {
        m_maskItem->runAction(ScaleTo::create(kEntranceSeconds, 1));
        m_maskItem->runAction(FadeTo::create(kEntranceSeconds, 150));
    }
    MenuLayerBase::onEnter();
}

void ContinuePopLayerBase::clickOK(Ref*)
{
    if (m_done)
        return;
    log("ok");
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    // The gem count is asked before the page: with a gem, Yes continues from either page. With
    // none, the first Yes turns the page and the second opens the shop.
    if (stat()->getGemCount() > 0) {
        onMissionContinueResult(nullptr);
        return;
    }
    if (m_page == kPageOffer) {
        changePop(kPageBuyGems);
        return;
    }
    openShop();
}

void ContinuePopLayerBase::openShop()
{
    // A player who comes back without a gem can press Yes again, so the earlier polling is stopped
    // before it is started anew.
    unscheduleUpdate();
    setReturnMode(kReturnShop);
    if (PlayScreenLink* screen = PlayScreenLink::live())
        screen->openItemShop();
    scheduleUpdate();
}

void ContinuePopLayerBase::update(float)
{
    log("continue popup waits for the shop");
    if (m_page == kPageBuyGems && stat()->getGemCount() >= 1) {
        changePop(kPageOffer);
        unscheduleUpdate();
    }
}

void ContinuePopLayerBase::onMissionContinueResult(Ref*)
{
    if (m_done)
        return;
    m_done = true;
    unscheduleUpdate();
    // The gem goes out with the save of the game going on, which the continue message makes.
    stat()->changeForSavedGame([this] { payAndResume(); });
    // Mode and count are set before the message goes out, so its receivers find them up to date.
    setReturnMode(kReturnContinued);
    countContinue();
    g_MsgManager.Send(PZMSG_CONTINUE, 0, 0, 0);
    // Removal can free the popup, so it has to stay the last step.
    removeFromParent(true);
}

void ContinuePopLayerBase::clickCancel(Ref*)
{
    if (m_done)
        return;
    m_done = true;
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    log("cancel");
    unscheduleUpdate();
    refuse();
    removeFromParent(true);
}

void ContinuePopLayerBase::spendChance()
{
    g_Data.ChanceSetNum(g_Data.ChanceGetNum() - 1);
}

// Does not test for zero itself; clickOK goes on to the payment only with at least one gem.
void ContinuePopLayerBase::spendGem()
{
    stat()->setGemCount(stat()->getGemCount() - 1);
}
