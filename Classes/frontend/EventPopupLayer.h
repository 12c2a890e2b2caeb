#pragma once

#include "Classes/data/ServerEvent.h"
#include "Classes/frontend/MaskOnlyPopup.h"

#include <cstdint>

/// The server's event notices, one after another, each a full-screen banner downloaded at sign-in with a link
/// button when the event has an address. The back button pages on and, after the last event, reports
/// `POPUP_RESULT_OK`; the back key closes at once with the default `POPUP_RESULT_CANCEL`.
class EventPopupLayer : public MaskOnlyPopup
{
public:
    /// The children that belong to the event shown carry this tag.
    static constexpr int kEventTag = 100;

    /// The event that the next popup (or the next page) shows; the title sets 0 before each new popup.
    static void setCurrnetEventIndex(std::int32_t index);

    static EventPopupLayer* create();
    using LayerPopup::init;
    bool init() override;

    const ServerEvent& getShownEvent() const { return m_event; }

private:
    void addBackButton();
    void showNextEvent();
    void addBanner();
    void addLinkButton();
    void onBack(engine::Ref* sender);
    void onLink(engine::Ref* sender);

    ServerEvent m_event;
};
