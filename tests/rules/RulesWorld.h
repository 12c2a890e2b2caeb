#pragma once

#include "Classes/data/GameMode.h"
#include "Classes/data/tagLogicMsg.h"

#include <string>
#include <vector>

namespace rulestest {

/// The world a rule body plays in, for one test: a data folder of its own as the writable folder, stage tables
/// for every mode (classic stages of five levels, quest stages with every kind of goal), three continue
/// chances, no chosen items and an empty message queue.
class RulesWorld
{
public:
    /// Quest stages of the table, by index.
    enum QuestStage
    {
        kQuestShapesAndCombo,  ///< 20 moves, target 30, goal shapes 1 and 15, two combos of 2
        kQuestTimedIce,        ///< 60 seconds, target 20, ice 4 in batches of 2, one tuple of 2
        kQuestPoisonQuestion,  ///< 25 moves, target 10, poison 4 by 2, hidden-colour 4 by 2
        kQuestNoGoals,         ///< 15 moves, no target, no mission
        kQuestTimedShapes,     ///< 45 seconds, goal shapes 70, 33 and 51
        kQuestShapesWithHoles, ///< 30 moves, goal shapes 5, 0, 7 and 99 (0 and 99 name no shape)
        kQuestStages
    };

    RulesWorld();
    ~RulesWorld();
    RulesWorld(const RulesWorld&) = delete;
    RulesWorld& operator=(const RulesWorld&) = delete;

    /// Chooses what is played next, with no items.
    static void choose(GameMode mode, int stage, int level = 1);
    /// Takes every pending message out of the queue, oldest first.
    static std::vector<tagLogicMsg> drain();

private:
    std::string m_path;
};

} // namespace rulestest
