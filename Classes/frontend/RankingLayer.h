#pragma once

#include "Classes/frontend/SubScreen.h"

#include "engine/base/WeakRef.h"
#include "engine/ui/TableView.h"

#include <json/value.h>

#include <array>
#include <string>

class ProtocolBase;

namespace engine {
class LabelTTF;
class MenuItemSprite;
} // namespace engine

/// The game server's weekly rankings in three tabs (level, score, best single move). Each tab asks the server
/// with "GetRankings" and shows the player's own line above a list of the ranked players with their rank,
/// nickname, value and nation flag; the server's first entry is the top row, and equal values share a rank.
class RankingLayer : public SubScreen, public engine::TableViewDataSource
{
public:
    enum Tab : int
    {
        kNoTab = -1,
        kTabLevel = 0,
        kTabScore = 1,
        kTabTurn = 2,
    };
    /// The "type" that "GetRankings" is sent with for each tab, in the tabs' order.
    enum RankingType : int
    {
        RANKING_TYPE_LEVEL = 1,
        RANKING_TYPE_SCORE = 2,
        RANKING_TYPE_TURN = 3,
    };
    static constexpr int kOwnLineTag = 100;
    static constexpr int kCellContentTag = -7777;
    static constexpr float kCellWidth = 320;
    static constexpr float kCellHeight = 23.5f;

    static RankingLayer* create();
    bool init() override;

    /// Switches tab and asks the server; the tab already shown asks nothing.
    void selectTab(int tab);
    int getCurrentTab() const { return m_currentTab; }

    int numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int idx) override;

    /// Shows a "GetRankings" reply body: the own line, the dates and the list. Members that are missing or of
    /// another type read as 0 or empty.
    void updateRanking(const Json::Value& body);

    /// Ranks for a list in the server's order: k from 1, or the previous entry's rank when the value repeats.
    static void assignRanks(Json::Value& list);

private:
    void addTabs();
    void addTable();
    void onTabClick(engine::Ref* sender);
    void showTabImages();
    void onRankingResult(ProtocolBase* command);
    void addOwnLine(const Json::Value& body);
    void addDateLine(const Json::Value& body);
    std::string valueText(int value) const;

    std::array<engine::WeakRef<engine::MenuItemSprite>, 3> m_tabButtons;
    int m_currentTab = kNoTab;
    engine::WeakRef<engine::TableView> m_table;
    engine::WeakRef<engine::LabelTTF> m_dateLine;
    Json::Value m_rankList{Json::arrayValue};
};
