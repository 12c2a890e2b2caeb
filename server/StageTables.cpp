/*
 * Turns three tables into checked records, then into the slash-separated rows the game reads.
 * StageTables::load runs one loader per table; each walks the rows of a TsvFile, parses cells by
 * position and calls fail on a bad one, which throws and so ends the whole load. buildRows must
 * come after the loaders, since it makes the rows from their records and hashes those rows into
 * the data version. rewardOfDay then only looks up, relying on the loader's refusal of an empty
 * reward table.
 */
#include "server/StageTables.h"

#include "server/Sha256.h"
#include "server/TsvFile.h"

#include <set>

namespace tessarion::server {
namespace {

constexpr int kMaxMoves = 999;
constexpr int kMaxSeconds = 999;
constexpr int kMaxGem = 100;
constexpr int kMaxGold = 1000000;
constexpr int kMaxClassicTarget = 100000000;
constexpr int kLimitMoves = 1;
constexpr int kLimitTime = 2;
constexpr int kKindClassic = 1;
constexpr int kKindQuest = 2;

// The loaders address cells by their index in these lists, such as 5 for the quest target, so a
// column moved here needs its index changed there too.
const std::vector<std::string> kClassicColumns = {"mode", "stage", "moves", "targets", "gem"};
const std::vector<std::string> kQuestColumns = {"stage", "limit", "stars", "goal1", "goal2", "target", "gem", "gold"};
const std::vector<std::string> kRewardColumns = {"day", "reward", "amount"};

struct GoalSpec
{
    const char* name;
    GoalKind kind;
};
constexpr GoalSpec kGoalNames[] = {{"shape", GoalKind::Shape},   {"combo", GoalKind::Combo},
                                   {"tuple", GoalKind::Tuple},   {"ice", GoalKind::Ice},
                                   {"poison", GoalKind::Poison}, {"question", GoalKind::Question}};

std::string joined(const std::vector<int>& values, const char* separator = ",")
{
    std::string text;
    for (int v : values)
        text += (text.empty() ? "" : separator) + std::to_string(v);
    return text;
}

int targetOf(const TsvFile& file, const TsvFile::Row& row, int value)
{
    if (value % 100 != 0)
        file.fail(row.line, "targets are mana x 100, so they end in 00: " + std::to_string(value));
    return value;
}

// Splits the cell at its first space into a kind and its numbers: "shape 4,7" gives
// GoalKind::Shape with the values 4 and 7. "none" gives a goal with no values.
StageGoal parseGoal(const TsvFile& file, const TsvFile::Row& row, std::size_t column)
{
    const std::string& text = row.cells[column];
    if (text == "none")
        return {};
    const auto space = text.find(' ');
    const std::string name = text.substr(0, space);
    StageGoal goal;
    // None is not in the name table, so an unknown name leaves the kind at None and fails the
    // check below, as does a known name with no space after it.
    for (const auto& spec : kGoalNames)
        if (name == spec.name)
            goal.kind = spec.kind;
    if (goal.kind == GoalKind::None || space == std::string::npos)
        file.fail(row.line, "a goal is \"none\" or one of shape, combo, tuple, ice, poison, question followed by its "
                            "numbers, not \"" +
                                text + "\"");
    // The copy keeps the line and the column index, so a fault in the numbers is still reported at
    // its place, while TsvFile::numbers sees only the text after the kind.
    TsvFile::Row numbers{row.line, row.cells};
    numbers.cells[column] = text.substr(space + 1);
    switch (goal.kind) {
    case GoalKind::Shape: {
        goal.values = file.numbers(numbers, column, 1, 8, 1, kShapeCount);
        if (std::set<int>(goal.values.begin(), goal.values.end()).size() != goal.values.size())
            file.fail(row.line, "a shape is listed twice; a resumed game finds its place by shape id");
        break;
    }
    case GoalKind::Combo:
        goal.values = file.numbers(numbers, column, 2, 2, 1, 999);
        if (goal.values[0] > 5)
            file.fail(row.line, "a combo goal counts moves of 1 to 5 combos");
        break;
    case GoalKind::Tuple:
        goal.values = file.numbers(numbers, column, 2, 2, 1, 999);
        if (goal.values[0] < 2 || goal.values[0] > 6)
            file.fail(row.line, "a tuple goal counts tuples of 2 to 6 lines");
        break;
    default:
        // Ice, poison and question share this form: "ice 10,3" asks for ten stones, three at a
        // time, and "ice 3,10" is refused.
        goal.values = file.numbers(numbers, column, 2, 2, 1, 99);
        if (goal.values[1] > goal.values[0])
            file.fail(row.line, "stones come at most as many at a time as the goal asks for");
        break;
    }
    return goal;
}

// Modes must not go back, and stages count up from 1 within each mode: easy 1, easy 2, normal 1 is
// accepted; easy 1, easy 3 is not.
std::vector<ClassicStage> loadClassic(const std::string& path)
{
    TsvFile file(path, kClassicColumns);
    std::vector<ClassicStage> stages;
    int lastMode = -1;
    int nextStage = 1;
    for (const auto& row : file.rows()) {
        ClassicStage s;
        const std::string& mode = row.cells[0];
        s.mode = mode == "easy" ? 0 : mode == "normal" ? 1 : mode == "hard" ? 2 : -1;
        if (s.mode < 0)
            file.fail(row.line, "the mode is easy, normal or hard, not \"" + mode + "\"");
        if (s.mode < lastMode)
            file.fail(row.line, "stages are listed easy first, then normal, then hard");
        if (s.mode != lastMode)
            nextStage = 1;
        lastMode = s.mode;
        s.stage = file.number(row, 1, 1, 999);
        // The increment happens even when the comparison fails, so the message subtracts 1 to name
        // the stage that was expected.
        if (s.stage != nextStage++)
            file.fail(row.line, "stage " + std::to_string(nextStage - 1) + " of " + mode + " is expected here");
        s.moves = file.number(row, 2, 1, kMaxMoves);
        const std::size_t levels = s.mode == 2 ? 1 : 5;
        s.targets = file.numbers(row, 3, levels, levels, 100, kMaxClassicTarget);
        for (int& t : s.targets)
            t = targetOf(file, row, t);
        s.gem = file.number(row, 4, 0, kMaxGem);
        stages.push_back(std::move(s));
    }
    return stages;
}

// The kind is settled first because the range depends on it: "time 5" is refused, as seconds start
// at 10, while "moves 5" is accepted.
void parseLimit(const TsvFile& file, const TsvFile::Row& row, QuestStage& s)
{
    const std::string& text = row.cells[1];
    const auto space = text.find(' ');
    const std::string kind = text.substr(0, space);
    if ((kind != "moves" && kind != "time") || space == std::string::npos)
        file.fail(row.line, "the limit is \"moves N\" or \"time N\" (seconds), not \"" + text + "\"");
    s.timeLimited = kind == "time";
    TsvFile::Row value{row.line, row.cells};
    value.cells[1] = text.substr(space + 1);
    s.limit = file.number(value, 1, s.timeLimited ? 10 : 1, s.timeLimited ? kMaxSeconds : kMaxMoves);
}

std::vector<QuestStage> loadQuest(const std::string& path)
{
    TsvFile file(path, kQuestColumns);
    std::vector<QuestStage> stages;
    for (const auto& row : file.rows()) {
        QuestStage s;
        s.stage = file.number(row, 0, 1, 9999);
        if (s.stage != static_cast<int>(stages.size()) + 1)
            file.fail(row.line, "stage " + std::to_string(stages.size() + 1) + " is expected here");
        parseLimit(file, row, s);
        const auto stars = file.numbers(row, 2, 2, 2, 0, 999);
        s.stars3 = stars[0];
        s.stars2 = stars[1];
        // Three stars need at least 1 left, and strictly more than two stars do: "5,0" passes,
        // "5,5" and "0,0" do not.
        if (s.stars3 < 1 || s.stars2 >= s.stars3)
            file.fail(row.line,
                      "the stars are the moves or seconds left for three stars, then for two: more for three");
        s.goal1 = parseGoal(file, row, 3);
        s.goal2 = parseGoal(file, row, 4);
        s.target = targetOf(file, row, file.number(row, 5, 0, kQuestTargetMaxMana * 100));
        s.gem = file.number(row, 6, 0, kMaxGem);
        s.gold = file.number(row, 7, 0, kMaxGold);
        // Once this has passed, a goal1 of None means the stage has no goal at all, which the
        // target check below relies on.
        if (s.goal1.kind == GoalKind::None && s.goal2.kind != GoalKind::None)
            file.fail(row.line, "fill goal1 before goal2");
        if (s.goal1.kind == GoalKind::Shape && s.goal2.kind == GoalKind::Shape)
            file.fail(row.line, "one goal at most lists shapes");
        if (s.goal1.kind == GoalKind::None && s.target == 0)
            file.fail(row.line, "a stage needs a target or a goal");
        stages.push_back(std::move(s));
    }
    return stages;
}

std::vector<DailyReward> loadRewards(const std::string& path)
{
    TsvFile file(path, kRewardColumns);
    std::vector<DailyReward> rewards;
    for (const auto& row : file.rows()) {
        DailyReward r;
        r.day = file.number(row, 0, 1, 99);
        if (r.day != static_cast<int>(rewards.size()) + 1)
            file.fail(row.line, "day " + std::to_string(rewards.size() + 1) + " is expected here");
        if (row.cells[1] != "gold" && row.cells[1] != "gem")
            file.fail(row.line, "the reward is gold or gem, not \"" + row.cells[1] + "\"");
        r.kind = row.cells[1] == "gold" ? RewardKind::Gold : RewardKind::Gem;
        r.amount = file.number(row, 2, 1, r.kind == RewardKind::Gold ? kMaxGold : kMaxGem);
        rewards.push_back(r);
    }
    // rewardOfDay takes a remainder by the number of rewards, so an empty table must not get
    // through.
    if (rewards.empty())
        throw TableError("rewards.tsv: lists no reward");
    return rewards;
}

std::string clearData(const StageGoal& goal)
{
    return goal.values.empty() ? "0" : joined(goal.values);
}

} // namespace

StageTables StageTables::load(const std::string& folder)
{
    StageTables tables;
    tables.m_classic = loadClassic(folder + "/classic.tsv");
    tables.m_quest = loadQuest(folder + "/quest.tsv");
    tables.m_rewards = loadRewards(folder + "/rewards.tsv");
    // buildRows appends to the row vectors, so it runs once on a fresh object; a second call would
    // double the rows.
    tables.buildRows();
    return tables;
}

// Both kinds of stage give 15 fields; classic rows hold fixed zeros where quest rows have stars
// and goals. Quest stage 3 as row 12, with 1 gem, 60 seconds, stars 20,10, the goal "shape 4,7",
// no target and 50 gold, gives "12/2/1/3/1/2/60/20,10/0/1/4,7/0/0/0/50".
void StageTables::buildRows()
{
    // Runs on from the classic into the quest stages, so one more classic stage shifts the number
    // of each quest stage.
    int number = 1;
    for (const auto& s : m_classic)
        m_missionRows.push_back(
            joined({number++, kKindClassic, s.mode + 1, s.stage, s.gem, kLimitMoves, s.moves}, "/") +
            "/0,0/0/0/0/0/0/" + joined(s.targets) + "/0");
    for (const auto& s : m_quest)
        m_missionRows.push_back(
            joined({number++, kKindQuest, 1, s.stage, s.gem, s.timeLimited ? kLimitTime : kLimitMoves, s.limit}, "/") +
            "/" + joined({s.stars3, s.stars2}) + "/0/" + std::to_string(static_cast<int>(s.goal1.kind)) + "/" +
            clearData(s.goal1) + "/" + std::to_string(static_cast<int>(s.goal2.kind)) + "/" + clearData(s.goal2) + "/" +
            std::to_string(s.target) + "/" + std::to_string(s.gold));
    for (const auto& r : m_rewards)
        m_rewardRows.push_back(joined({r.day, static_cast<int>(r.kind), r.amount}, "/"));

    // The hash covers the finished rows, not the files, so an edited comment line leaves the
    // version as it was. The "--" line marks where mission rows end and reward rows begin.
    std::string all;
    for (const auto& row : m_missionRows)
        all += row + "\n";
    all += "--\n";
    for (const auto& row : m_rewardRows)
        all += row + "\n";
    // Seven hex digits fit the game's 32-bit version and are never 0, which the game reads as "nothing cached".
    m_dataVersion = std::stoll(sha256Hex(all).substr(0, 7), nullptr, 16) + 1;
}

// With 7 rewards, day 7 gives index 6 and day 8 wraps to index 0. Adding the size keeps the index
// in range below day 1, where the C++ remainder is negative or zero: day 0 gives -1, then 6. The
// reference points into this object.
const DailyReward& StageTables::rewardOfDay(std::int64_t day) const
{
    const auto size = static_cast<std::int64_t>(m_rewards.size());
    return m_rewards[static_cast<std::size_t>(((day - 1) % size + size) % size)];
}

} // namespace tessarion::server
