/*
 * Pages through the server's events inside a single popup, replacing the page's contents instead
 * of opening a new popup for each event. A counter shared by all popups holds the index of the
 * next event, and both `init` and the back button advance it through `showNextEvent`. Whatever
 * belongs to one event carries `kEventTag`, so turning the page removes the banner and link but
 * leaves the back button.
 */
#include "Classes/frontend/EventPopupLayer.h"

#include "Classes/data/KDataBase.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/services/Platform.h"
#include "Classes/services/QXHttpRequest.h"
#include "Classes/ui/SoundManager.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleRotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>
#include <cctype>

using namespace engine;

namespace {

constexpr Vec2 kBannerCentre{160, 284};
constexpr float kScreenWidth = 320, kScreenHeight = 568;

/// Only a web address is handed to the platform to open; anything else the server sends gets no button.
bool isWebAddress(const std::string& url)
{
    std::string scheme = url.substr(0, url.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return url.find(':') != std::string::npos && (scheme == "http" || scheme == "https");
}

// The index lives outside any popup, so it can be set before the popup that will use it exists.
std::int32_t& currentEvent()
{
    static std::int32_t index = 0;
    return index;
}

} // namespace

void EventPopupLayer::setCurrnetEventIndex(std::int32_t index)
{
    currentEvent() = index;
}

EventPopupLayer* EventPopupLayer::create()
{
    return engine::create<EventPopupLayer>();
}

bool EventPopupLayer::init()
{
    if (!LayerPopup::init(static_cast<Node*>(nullptr), nullptr, nullptr))
        return false;
    addBackButton();
    showNextEvent();
    return true;
}

void EventPopupLayer::addBackButton()
{
    MenuItemSprite* back =
        createMenuItemSprite("common_back_button.png", &EventPopupLayer::onBack, {0, 1}, {3.5f, 632});
    if (!back)
        return;
    // The button waits 0.3 seconds, then drops from y 632 to 568, the top edge of the screen.
    back->runAction(
        Sequence::create(DelayTime::create(0.3f), EaseElasticOut::create(MoveTo::create(1.0f, {3.5f, 568}), 0.25f)));
    addOwnButtons(createMenu(back), 1);
}

void EventPopupLayer::showNextEvent()
{
    // The counter moves on as it is read, so while event 0 is shown it already holds 1. The page
    // therefore keeps its own copy of the event, and an index without an event gives an empty
    // page.
    const std::int32_t index = currentEvent()++;
    const ServerEvent* event = LoginInfo::sharedInstance()->getEventItem(index);
    m_event = event ? *event : ServerEvent{};
    removeChildrenWithTag(kEventTag);
    addBanner();
    addLinkButton();
}

/// The downloaded banner; a page without one when the file is missing or is no picture. A picture larger than the
/// screen is shown whole.
void EventPopupLayer::addBanner()
{
    if (m_event.getBannerUrl().empty())
        return;
    Sprite* banner = addSprite(QXHttpRequest::getFilenameFromUrl(m_event.getBannerUrl()), {0.5f, 0.5f}, kBannerCentre,
                               0, nullptr, kEventTag);
    if (!banner)
        return;
    const Size size = banner->getContentSize();
    // One factor for both sides keeps the proportions: a 640 by 568 picture gets min(0.5, 1) = 0.5
    // and is drawn 320 by 284.
    if (size.width > kScreenWidth || size.height > kScreenHeight)
        banner->setScale(std::min(kScreenWidth / size.width, kScreenHeight / size.height));
}

void EventPopupLayer::addLinkButton()
{
    if (!isWebAddress(m_event.getLinkUrl()))
        return;
    MenuItemSprite* link =
        createMenuItemSprite(KLocalizedString("event_link_button.png"), &EventPopupLayer::onLink, {1, 0}, {310, 10});
    if (link)
        addChild(createMenu(link), 0, kEventTag);
}

void EventPopupLayer::onBack(Ref*)
{
    // The counter already names the following event. With three events, the third page leaves it
    // at 3, so 3 < 3 fails and the popup reports its result.
    if (currentEvent() < LoginInfo::sharedInstance()->getEventCount()) {
        showNextEvent();
        return;
    }
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    firePopupResult(POPUP_RESULT_OK);
}

void EventPopupLayer::onLink(Ref*)
{
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    externalOpenUrl(m_event.getLinkUrl());
}
