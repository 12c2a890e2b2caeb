#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessarion::server {

/// What a quest goal asks for; the values are the clear types the game reads from a stage row.
enum class GoalKind : int
{
    None = 0,
    Shape = 1,
    Combo = 2,
    Tuple = 3,
    Ice = 4,
    Poison = 5,
    Question = 6
};

/// One goal of a quest stage: its kind and its numbers (shape ids; or combo size and count; or tuple size and count;
/// or stones in all and stones at a time).
struct StageGoal
{
    GoalKind kind = GoalKind::None;
    std::vector<int> values;
};

/// One classic stage: easy and normal have five levels, hard one. Targets are mana x 100. The game reckons classic
/// gold itself, from the stage's place.
struct ClassicStage
{
    int mode = 0; // 0 easy, 1 normal, 2 hard
    int stage = 0;
    int moves = 0;
    std::vector<int> targets;
    int gem = 0;
};

/// One quest stage. `timeLimited` stages give `limit` seconds, the others `limit` moves; `stars3` and `stars2` are
/// the moves or seconds left at the clear that earn three and two stars. The target is mana x 100, 0 for none.
struct QuestStage
{
    int stage = 0;
    bool timeLimited = false;
    int limit = 0;
    int stars3 = 0;
    int stars2 = 0;
    StageGoal goal1;
    StageGoal goal2;
    int target = 0;
    int gem = 0;
    int gold = 0;
};

enum class RewardKind : int
{
    Gold = 1,
    Gem = 2
};

struct DailyReward
{
    int day = 0;
    RewardKind kind = RewardKind::Gold;
    int amount = 0;
};

/// A table that cannot be used; the message names the file and line.
class TableError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// The stage and reward tables of a stages folder (classic.tsv, quest.tsv, rewards.tsv), checked, with the rows as
/// the game reads them and a data version that changes whenever their content does.
class StageTables
{
public:
    /// Reads and checks the folder; throws TableError at the first fault.
    static StageTables load(const std::string& folder);

    const std::vector<ClassicStage>& classic() const { return m_classic; }
    const std::vector<QuestStage>& quest() const { return m_quest; }
    const std::vector<DailyReward>& rewards() const { return m_rewards; }

    /// The stage rows in the game's text form, classic stages first, then quest.
    const std::vector<std::string>& missionRows() const { return m_missionRows; }
    const std::vector<std::string>& rewardRows() const { return m_rewardRows; }
    std::int64_t dataVersion() const { return m_dataVersion; }

    /// The reward of a login day counted from 1; the table repeats.
    const DailyReward& rewardOfDay(std::int64_t day) const;

private:
    void buildRows();

    std::vector<ClassicStage> m_classic;
    std::vector<QuestStage> m_quest;
    std::vector<DailyReward> m_rewards;
    std::vector<std::string> m_missionRows;
    std::vector<std::string> m_rewardRows;
    std::int64_t m_dataVersion = 0;
};

/// Highest quest target in mana: the game keeps a stage's score in 16 bits.
inline constexpr int kQuestTargetMaxMana = 32766;
/// Number of shapes in the game's catalogue, ids 1 to 81.
inline constexpr int kShapeCount = 81;

} // namespace tessarion::server
