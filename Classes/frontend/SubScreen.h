#pragma once

#include "Classes/ui/MenuLayerBase.h"

#include <string>

/// The one frame of the full-screen sub-screens of the main menu (shop, rankings, achievements, help): an inert
/// full-screen picture that swallows the touches no control above takes, the title bar with the screen's title,
/// a back button that drops in from above, and the screen's body panel. The back button and the back key close
/// the screen; the button plays the tap sound first.
///
///     bool RankingLayer::init()
///     {
///         if (!SubScreen::init(KLocalizedString("txt_ranking.png"), "ranking_bg.png"))
///             return false;
///         ...
///     }
class SubScreen : public MenuLayerBase
{
public:
    static constexpr float kBackDropDelay = 0.3f;
    static constexpr float kBackDropSeconds = 1.0f;
    static constexpr float kBackDropPeriod = 0.25f;
    static constexpr engine::Vec2 kBackStart{3.5f, 632};
    static constexpr engine::Vec2 kBackRest{3.5f, 568};
    static constexpr engine::Vec2 kTitlePosition{160, 532};

    using MenuLayerBase::init;
    /// Builds the frame; `titleFile` is the picture's own (already localised) name, `bodyFile` the panel under the
    /// title bar (none when empty).
    bool init(const std::string& titleFile, const std::string& bodyFile);

    bool handleBackButton() override { return true; }
    /// The back button: the tap sound, then `closeLayer()`.
    virtual void onBackButtonClick(engine::Ref* sender);

private:
    void addBackground();
    void addTitleBar(const std::string& titleFile);
    void addBackButton();
};
