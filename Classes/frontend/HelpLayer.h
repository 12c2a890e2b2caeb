#pragma once

#include "Classes/frontend/SubScreen.h"
#include "Classes/ui/SubLayerType.h"

/// The help menu: six buttons, each of which starts one of the tutorial puzzles on the classic play screen. It
/// remembers which view of the main menu it was opened from and hands that to the tutorial, which returns there
/// with this screen open again.
class HelpLayer : public SubScreen
{
public:
    static constexpr float kTutorialFadeSeconds = 1.0f;

    static HelpLayer* create();
    bool init() override;

    virtual SubLayerType getSubLayerType() const { return m_subLayerType; }
    virtual void setSubLayerType(SubLayerType type) { m_subLayerType = type; }

private:
    void resetReadyGame();
    void addPictures();
    void addTutorialButtons();
    void onTutorialClick(engine::Ref* sender);

    SubLayerType m_subLayerType = SUBLAYER_SELECT_MODE;
};
