#pragma once

#include "Classes/data/GameMode.h"
#include "Classes/ui/BaseModeLayer.h"
#include "Classes/ui/QXScrollView.h"

#include "engine/base/WeakRef.h"

#include <string>

class MissionInfo;

namespace engine {
class LabelTTF;
class MenuItemSprite;
class Sprite;
class SpriteBatchNode;
} // namespace engine

/// The quest list of the main menu: every quest stage from the first to the next one to play as tiles on a path
/// that climbs from the bottom, three a row, with each cleared stage's stars. A tap on a tile selects that stage and
/// fills the panel with its number, its move or time limit and its goals. The start button takes a heart (offering a
/// refill for gems when none is left) and posts `EVENT_SELECT_ITEM`, on which the main menu opens quest play; quest
/// stages take no items. The header shows the quest progress and the weekly quest rank; the back button returns to
/// the mode selection.
class QuestModeLayer : public BaseModeLayer, public QXScrollViewDelegate
{
public:
    static constexpr float kViewWidth = 320;
    static constexpr float kViewHeight = 219;
    static constexpr float kRowHeight = 80;
    static constexpr float kColumnWidth = 100;
    static constexpr float kFirstColumnX = 30;
    static constexpr float kBottomMargin = 7;

    static QuestModeLayer* create();
    bool init() override;

    void onQXScrollViewTapNode(engine::Node* node) override;
    void onStartButtonClick(engine::Ref* sender);

    /// Highlights a stage, chooses it for the next game and shows it in the panel.
    void selectLevel(int index);
    int getSelectedLevel() const { return m_selected; }
    /// The lower left corner of a stage's tile.
    static engine::Vec2 tileCorner(int index);
    /// The goals of a stage as the panel lists them: "Score(3000), Combo(5)".
    static std::string getMissionString(const MissionInfo& info);
    static std::string getMissionTypeString(int clearType, const std::string& clearData);

private:
    void addHeader();
    void addPanel();
    engine::LabelTTF* addPanelRow(const char* captionKey, float y, engine::Color3B valueColour);
    void addMap();
    void updateQuestList(int next);
    void addTile(int index);
    void addButtons(bool hasStage);
    void updateMissionInfo();
    void showLimit(const MissionInfo* info);
    void chooseHighlighted();
    void startStage();

    GameMode m_mode = GAMEMODE_QUEST;
    engine::WeakRef<engine::Sprite> m_highlight;
    engine::WeakRef<engine::SpriteBatchNode> m_tiles;
    engine::WeakRef<engine::LabelTTF> m_rankLabel;
    engine::WeakRef<engine::LabelTTF> m_progressLabel;
    engine::WeakRef<engine::LabelTTF> m_stageLabel;
    engine::WeakRef<engine::LabelTTF> m_limitLabel;
    engine::WeakRef<engine::LabelTTF> m_missionLabel;
    engine::WeakRef<engine::Sprite> m_spiritIcon;
    engine::WeakRef<QXScrollView> m_scroll;
    /// The highlighted stage, -1 while the table has none; start plays this one whatever chose a stage since.
    int m_selected = -1;
    /// Set once a heart has paid for the start: the stage starts once.
    bool m_started = false;
};
