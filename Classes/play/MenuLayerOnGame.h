#pragma once

#include "Classes/play/MenuLayerOnGameBase.h"

/// The bar of the classic screen. It also answers the back key with the quit question, and in a tutorial
/// hands item taps to the tutorial controller and keeps the chance and exit buttons still.
class MenuLayerOnGame : public MenuLayerOnGameBase
{
public:
    static constexpr int kTutorialInterface = 5;
    static constexpr std::uint8_t kTutorialDimmed = 100;

    static MenuLayerOnGame* create();
    bool init() override;
    void onBackKey() override { menuOption(nullptr); }
    /// The tutorial leaves one slot to tap: the chance and exit buttons and the other slots are disabled.
    void setTutorialButtonsOFF(int slot);

protected:
    bool takesMenuTaps() const override { return !inTutorial(); }
    void onItemTap() override;
    bool itemTapNeedsTouches() const override { return !inTutorial(); }
    void enableForScreen() override;
    int returnLayerType() const override;

private:
    static bool inTutorial();
};
