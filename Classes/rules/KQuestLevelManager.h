#pragma once

#include "Classes/rules/Random.h"

#include <memory>
#include <string>

class KQuestLevelData;
class MissionInfo;

/// Turns a quest stage's row of the stage table into the stage object being played, and keeps it.
///
/// Lives inside the global game data for the whole run and holds one current stage at a time; the
/// quest body and screens hold plain pointers to it, taken again after each gameStart.
class KQuestLevelManager
{
public:
    KQuestLevelManager();
    ~KQuestLevelManager();
    KQuestLevelManager(const KQuestLevelManager&) = delete;
    KQuestLevelManager& operator=(const KQuestLevelManager&) = delete;

    void createAllLevel() {}
    /// Builds the current stage from the row: limit, target, missions and goal shapes.
    KQuestLevelData* gameStart(const MissionInfo* row);
    /// The current stage (the argument is not used).
    KQuestLevelData* getLevel(int = 0) const { return m_pCurrent.get(); }
    /// On resuming, rebuilds the goal shapes of the current stage from its saved arguments.
    void loadShapeMission(const MissionInfo* row);

    static int getMissionTypeConvert(int clearType, const std::string& clearData);
    /// Fills mission `index` (or the goal shapes) of the stage; returns the next free mission index.
    int addLevelDataMission(int index, KQuestLevelData* stage, int kind, const std::string& clearData);

    int m_nValue1 = -1;
    int m_nValue2 = -1;

private:
    bool m_bRebuild = false;
    Random m_Random;
    std::unique_ptr<KQuestLevelData> m_pCurrent;
};
