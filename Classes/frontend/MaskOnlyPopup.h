#pragma once

#include "Classes/ui/LayerPopup.h"

/// A popup with no panel or ribbon of its own: only the modal mask lies under the content that the popup draws
/// itself, such as a full-screen banner or the daily reward board.
class MaskOnlyPopup : public LayerPopup
{
protected:
    void addBGImage() override {}
    /// Adds the popup's own button menu where the popup placed it. A popup whose buttons are all missing is left
    /// without, and then answers a tap anywhere as the back key would.
    void addOwnButtons(engine::Node* menu, int zOrder = 0);
};
