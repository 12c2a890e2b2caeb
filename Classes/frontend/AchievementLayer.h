#pragma once

#include "Classes/frontend/SubScreen.h"

#include "engine/base/WeakRef.h"

#include <string>
#include <vector>

class QXScrollView;

/// Every achievement of the game with its badge, title, description and score, the progress of those not yet
/// complete, and one styled line above the list that sums up the player's standing. The badge sheet is loaded
/// while the screen is in the scene. Rows take no taps.
///
/// The texts of a row are drawn only once the row comes near the window: the badges and lines of every row go in
/// at once, but the list's labels, which cost a texture each, follow the scrolling.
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
    void update(float dt) override;

    /// The status line's markup: the localised format with the nickname kept as plain text and the three
    /// numbers in the language's order.
    static std::string statusMarkup(const std::string& nickname, int completed, int total, int completedScore);

private:
    void addList();
    void updateAchievement();
    /// The badge and the dot line of row i, at its base y.
    void addRowPictures(int index, float y);
    /// The title, description, score and percentage of row i.
    void addRowTexts(int index);
    /// Writes the texts of the rows within a row of the window that have none yet.
    void addTextsNearWindow();

    engine::WeakRef<QXScrollView> m_scrollView;
    std::vector<bool> m_rowTexts;
};
