#pragma once

#include <string>
#include <string_view>
#include <vector>

/// One achievement of the fixed list read at start, with its progress kept in the preference store under
/// "Achievement_<id>". Progress only rises and stops at the target; reaching the target queues the description
/// on the banner. The static hooks turn game events into progress.
class AchievementData
{
public:
    const std::string& getAchievementId() const { return m_id; }
    void setAchievementId(std::string id) { m_id = std::move(id); }
    int getScore() const { return m_score; }
    void setScore(int score) { m_score = score; }
    const std::string& getTitle() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }
    const std::string& getDescription() const { return m_description; }
    void setDescription(std::string description) { m_description = std::move(description); }
    int getTarget() const { return m_target; }
    void setTarget(int target) { m_target = target; }
    int getCurrent() const { return m_current; }

    /// Raises the progress to `value` (capped at the target; never lowers it); stores it, flushing when asked.
    void setCurrent(int value, bool flush);
    /// current × 100 / target in whole numbers; 0 for a target of 0.
    int getCompletePercent() const;

    /// Reads the list from the localised achievements file; a missing file or array leaves it empty.
    static void initAchievements();
    /// Reads the list from the text of a property list; anything unreadable leaves it empty.
    static void initAchievementsFromXml(std::string_view xml);
    static std::vector<AchievementData>& getAchievements();

    static void checkAchievement_QuestLevel(int stage);
    static void checkAchievement_Tuple(int lines);
    static void checkAchievement_Combo(int combos);
    static void checkAchievement_Spirit(int spiritGain);
    static void checkAchievement_Score(int score);
    static void checkAchievement_IceSurvive(int milestone);

private:
    static AchievementData* find(const std::string& id);
    /// Adds one to the progress of an achievement, if the list has it; true when it changed.
    static bool raiseByOne(const std::string& id);
    static bool raiseTo(const std::string& id, int value);

    std::string m_id;
    int m_score = 0;
    std::string m_title;
    std::string m_description;
    int m_target = 0;
    int m_current = 0;
};
