#pragma once

#include "Classes/ui/MenuLayerBase.h"

#include <array>

namespace engine {
class LabelTTF;
class Menu;
class Sprite;
} // namespace engine

/// The line of a stage's score goal reads as this clear type, after the clear types of the stage tables.
inline constexpr int CLEARTYPE_SCORE = 99;

/// The popup that lists a quest stage's limit and goals after the start reveal. A tap anywhere sends it away
/// and starts play.
class MissionInfoLayer : public MenuLayerBase
{
public:
    static constexpr int kInfoLines = 3;

    bool init() override;
    void onEnter() override;
    void btn_click(engine::Ref* sender);
    void btn_clickEnd(float dt);
    void ACT_init(bool in);
    static void setFadeIn(engine::Node* node);
    static void setFadeOut(engine::Node* node, float duration);

    engine::LabelTTF* getLimitLabel() const { return _pLimitLabel; }
    engine::Sprite* getLimitIcon() const { return _pLimitIcon; }
    engine::LabelTTF* getInfoLabel(int line) const { return _pInfoLabel.at(static_cast<std::size_t>(line)); }

private:
    void showLimit();
    void showGoals();

    engine::Sprite* _pDimmer = nullptr;
    engine::Menu* _pTapMenu = nullptr;
    engine::Sprite* _pInfoTop = nullptr;
    engine::Sprite* _pInfoCenter = nullptr;
    engine::Sprite* _pLimitIcon = nullptr;
    engine::LabelTTF* _pLimitLabel = nullptr;
    std::array<engine::LabelTTF*, kInfoLines> _pInfoLabel{};
    bool m_dismissed = false;
};
