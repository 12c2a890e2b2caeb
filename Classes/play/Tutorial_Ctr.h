#pragma once

#include "Classes/ui/SubLayerType.h"
#include "engine/scene/Layer.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class LabelTTF;
class Menu;
class MenuItemSprite;
class Node;
class Sprite;
} // namespace engine

class PuzzleLayer;

/// The scripted lessons played on the classic screen: titles, explanations, a pointing finger, pulsing arrows
/// and a bobbing marker over the one cell the player may touch. The controller selects the touched cells on
/// the classic rule body itself, so every swap plays the body's real move cycle while the next step shows.
/// The last step leads back to the main menu with the help screen open.
class Tutorial_Ctr : public engine::Layer
{
public:
    enum Kind : int
    {
        TUTORIAL_MOVE = 0,
        TUTORIAL_MATCH = 1,
        TUTORIAL_TUPLE = 2,
        TUTORIAL_COMBO = 3,
        TUTORIAL_ITEM = 4,
        TUTORIAL_INTERFACE = 5,
    };
    // What a step waits for once its text has appeared.
    static constexpr short STEP_LAST = 0;
    static constexpr short STEP_EXPLAIN = 2;
    static constexpr short STEP_TRY = 3;
    static constexpr int kInterfaceButtons = 7;
    static constexpr int TAG_INTERFACE_BUTTON = 300;
    static constexpr int TAG_POINT_BOX = 777;

    /// Plain construction: the screen calls `init(kind)` itself.
    static Tutorial_Ctr* create();

    virtual SubLayerType getReturnLayerType() const { return m_returnType; }
    virtual void setReturnLayerType(SubLayerType type) { m_returnType = type; }

    using engine::Layer::init;
    bool init(int kind);
    /// The board's reveal is over: the lessons begin.
    void start();

    void callNext(engine::Ref* sender = nullptr);
    void callBack(engine::Ref* sender = nullptr);
    void callUIbutton(engine::Ref* sender);
    /// The bar's item slot was tapped in the item lesson.
    void itemUsed();

    void onEnter() override;
    void onExit() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;

    int kind() const { return m_nKind; }
    int step() const { return m_nStep; }
    /// The step type of the current step of this kind; 0 past the script.
    short stepType() const;
    /// The cell this step waits to be touched, packed row × 65536 + column, or -1.
    int expectedCell() const;
    engine::MenuItemSprite* exitButton() const { return m_exitButton; }
    engine::MenuItemSprite* nextButton() const { return m_nextButton; }
    engine::MenuItemSprite* interfaceButton(int index) const { return m_uiButtons[static_cast<std::size_t>(index)]; }
    engine::LabelTTF* titleLabel() const { return m_titleLabel; }
    engine::LabelTTF* stepLabel() const { return m_stepLabel; }
    engine::LabelTTF* pointLabel() const { return m_pointLabel; }
    engine::Sprite* hintMarker() const { return m_hintMarker; }
    engine::Sprite* finger() const { return m_finger; }

    static int stepCount(int kind);
    static short stepType(int kind, int step);
    static std::string stepTextKey(int kind, int step);
    /// Cell under a view location (top left origin, y down), truncated toward zero as the lessons count.
    static void cellOfView(float x, float y, int& column, int& row);
    static std::uint32_t packCell(int column, int row) { return static_cast<std::uint32_t>(row) * 65536u + column; }

private:
    // Layout (Tutorial_Ctr.cpp).
    void addBackPanel();
    void addLabels();
    void addPointers();
    void addExitAndNext();
    void addInterfaceButtons();
    void placeInterfaceLayout();

    // The step loops (Tutorial_Ctr_Scripts.cpp).
    bool takeStep();
    /// A touch lesson at the step's cell, or a clearing and the step's text.
    void plainStep();
    void moveLoop(float dt);
    void matchLoop(float dt);
    void tupleLoop(float dt);
    void comboLoop(float dt);
    void itemLoop(float dt);
    void interfaceLoop(float dt);
    void touchLesson(int column, int row, const char* helpKey = "tutorial_Help_touch");
    void markerAt(engine::Vec2 position);
    void titleWith(const std::string& second, const std::string& third = {});
    void placeTexts(bool lowered);
    void rebuildBoard(unsigned seed);
    void buildTripleBoard();
    void advanceStep();

    // Shared actions (Tutorial_Ctr_Actions.cpp).
    void act_TutorialTitle();
    void act_TutorialTitleEnd();
    void act_stepText(int step, float hold);
    void act_stepTextEnd();
    void setVisibleButton(short type);
    void spriteInit();
    void fingerAtc(int column, int row, float delay, float hold, bool drag);
    void moveSprite(engine::Node* node, std::uint32_t cell);
    void pointAct();
    void setSubTextPos();
    engine::Vec2 cellPosition(int column, int row) const;

    PuzzleLayer* screen() const;
    void setScreenTouches(bool on);

    engine::LabelTTF* m_titleLabel = nullptr;
    engine::LabelTTF* m_stepLabel = nullptr;
    engine::LabelTTF* m_pointLabel = nullptr;
    engine::MenuItemSprite* m_exitButton = nullptr;
    engine::MenuItemSprite* m_nextButton = nullptr;
    std::array<engine::MenuItemSprite*, kInterfaceButtons> m_uiButtons{};
    engine::Sprite* m_backPanel = nullptr;
    engine::Sprite* m_finger = nullptr;
    engine::Sprite* m_arrows = nullptr;
    engine::Sprite* m_hintMarker = nullptr;
    std::uint8_t m_bStepReady = 0;
    std::int32_t m_nKind = 0;
    std::int32_t m_nStep = 0;
    std::int32_t m_bDragReady = 0;
    std::int32_t m_nWidthFactor = 1;
    SubLayerType m_returnType = SUBLAYER_EASY;
    bool m_bLeaving = false;
};
