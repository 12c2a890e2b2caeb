#pragma once

#include "Classes/frontend/SubScreen.h"

#include "engine/base/WeakRef.h"

#include <string>

class QXScrollView;

/// Every achievement of the game with its badge, title, description and score, the progress of those not yet
/// complete, and one styled line above the list that sums up the player's standing. The badge sheet is loaded
/// while the screen is in the scene. Rows take no taps.
class AchievementLayer : public SubScreen
{
public:
    static constexpr const char* kBadgeSheet = "AT_Achievement.plist";
    static constexpr float kRowHeight = 65.5f;
    static constexpr float kListMargin = 7.5f;
    static constexpr int kStatusTag = 100;

    static AchievementLayer* create();
    bool init() override;
    void onExit() override;

    /// The status line's markup: the localised format with the nickname kept as plain text and the three
    /// numbers in the language's order.
    static std::string statusMarkup(const std::string& nickname, int completed, int total, int completedScore);

private:
    void addList();
    void updateAchievement();

    engine::WeakRef<QXScrollView> m_scrollView;
};
