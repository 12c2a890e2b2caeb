#pragma once

#include "Classes/play/MenuLayerOnGameBase.h"

/// The bar of the quest screen. An item slot whose count has run out stays, greyed and still; the bar also
/// opens the quest help pages.
class MenuLayerOnGame_Quest : public MenuLayerOnGameBase
{
public:
    static constexpr int kQuestMainMenu = 3;

    static MenuLayerOnGame_Quest* create();
    /// Puts the bar below the screen again, for a restarted stage.
    void initDownBar();
    void popupHelp();

protected:
    void enableForScreen() override;
    int returnLayerType() const override { return kQuestMainMenu; }
    void showSlotCount(engine::MenuItemSprite* slot, int imageId, int count) override;
};
