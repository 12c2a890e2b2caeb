#pragma once

#include "Classes/data/GameMode.h"
#include "Classes/ui/BaseModeLayer.h"
#include "Classes/ui/QXScrollView.h"
#include "Classes/ui/SubLayerType.h"

#include "engine/base/WeakRef.h"

namespace engine {
class LabelTTF;
class SpriteBatchNode;
} // namespace engine

/// The level list of one classic difficulty: every stage of it as a stone on a path that winds down the map,
/// three stones a row, in a vertical scroll view. The stages up to the next one to play are open and the rest carry
/// a lock; on hard each stone also shows its stars. A tap on an open stone chooses the stage and posts
/// `EVENT_SELECT_ITEM`, on which the main menu starts it. The header names the difficulty with the player's
/// progress as a Roman numeral and shows the weekly rank; the back button returns to the mode selection.
class ClassicModeLayer : public BaseModeLayer, public QXScrollViewDelegate
{
public:
    static constexpr float kViewWidth = 320;
    static constexpr float kViewHeight = 311.5f;
    static constexpr float kColumnWidth = 100;
    static constexpr float kFirstColumnX = 30;
    static constexpr float kBottomMargin = 7;

    /// The look of a difficulty.
    struct Look
    {
        const char* icon;
        const char* stone;
        engine::Color3B headerColour;
        const char* nameKey;
        float rowHeight;
        float stoneRaise;
        float scrollStart;
        bool stars;
    };
    static const Look& lookOf(GameMode mode);

    static ClassicModeLayer* create(SubLayerType type);
    using MenuLayerBase::init;
    bool init(SubLayerType type);

    void onQXScrollViewTapNode(engine::Node* node) override;

    /// The lower left corner of a stage's stone in the map for a difficulty of `count` stages.
    static engine::Vec2 stoneCorner(GameMode mode, int count, int index);
    GameMode getGameMode() const { return m_mode; }

private:
    void addHeader();
    void addHeaderLabel();
    void addMap();
    void updateLevelList();
    void addStone(int index, int count, int reached);
    void addStars(int index, engine::Vec2 corner);
    void addPathDot(int index, int reached, engine::Vec2 corner);

    GameMode m_mode = GAMEMODE_EASY;
    engine::WeakRef<QXScrollView> m_scroll;
    SubLayerType m_type = SUBLAYER_EASY;
    engine::WeakRef<engine::LabelTTF> m_rankLabel;
    // The map's three layers, in drawing order.
    engine::WeakRef<engine::SpriteBatchNode> m_stones;
    engine::WeakRef<engine::SpriteBatchNode> m_numbers;
    engine::WeakRef<engine::SpriteBatchNode> m_locks;
};
