// The shipped stage tables, and how a faulty table stops the server.

#include "server/StageTables.h"
#include "ServerHarness.h"

#include <filesystem>
#include <set>

namespace tessarion::server::test {
namespace {

// Kinds of demand a quest stage can make. Score and Time come from the stage's own fields, the
// other six from the kind of its goals, and the tests compare sets of them to see when a kind
// first turns up.
enum class Idea
{
    Score,
    Shape,
    Combo,
    Tuple,
    Ice,
    Question,
    Poison,
    Time
};

// Collects the ideas of one stage from its target, its time flag and both goal slots. The result
// is a set, so two goals of the same kind count once. A timed stage with a target of 500 and no
// goals gives {Score, Time}.
std::set<Idea> ideasOf(const QuestStage& s)
{
    std::set<Idea> ideas;
    if (s.target > 0)
        ideas.insert(Idea::Score);
    if (s.timeLimited)
        ideas.insert(Idea::Time);
    for (const StageGoal* g : {&s.goal1, &s.goal2}) {
        switch (g->kind) {
        case GoalKind::Shape:
            ideas.insert(Idea::Shape);
            break;
        case GoalKind::Combo:
            ideas.insert(Idea::Combo);
            break;
        case GoalKind::Tuple:
            ideas.insert(Idea::Tuple);
            break;
        case GoalKind::Ice:
            ideas.insert(Idea::Ice);
            break;
        case GoalKind::Question:
            ideas.insert(Idea::Question);
            break;
        case GoalKind::Poison:
            ideas.insert(Idea::Poison);
            break;
        case GoalKind::None:
            break;
        }
    }
    return ideas;
}

/// The goal panel layout the quest screen picks: one goal 0; two with a score 1; two without 2; three 3.
int layoutOf(const QuestStage& s)
{
    // The comparisons add up as 0 or 1. A target with one goal makes 2, which is layout 1 because
    // the target is set; two goals without a target also make 2, which is layout 2.
    const int goals = (s.target > 0) + (s.goal1.kind != GoalKind::None) + (s.goal2.kind != GoalKind::None);
    return goals == 1 ? 0 : goals == 3 ? 3 : s.target > 0 ? 1 : 2;
}

TEST(ServerTables, ShippedTablesHoldTheWholeRoad)
{
    const StageTables tables = StageTables::load(TESSARION_STAGES_DIR);
    std::array<int, 3> classicCounts{};
    // The mode is used as an index, so it must be 0, 1 or 2. The three counts add up to 33, the
    // number of rows that stand before the quest rows in the next test.
    for (const auto& s : tables.classic())
        ++classicCounts[s.mode];
    EXPECT_EQ(classicCounts, (std::array<int, 3>{10, 10, 13}));
    // An ASSERT, because the last loop of this test indexes stages 176 to 179 and would read past
    // the end of a shorter table.
    ASSERT_EQ(tables.quest().size(), 180u);
    EXPECT_EQ(tables.rewards().size(), 5u);

    std::set<int> shapes;
    std::set<int> layouts;
    for (const auto& s : tables.quest()) {
        // Both goal slots can ask for shapes, and one goal can list several. Shape numbers run
        // from 1 to 81, so 81 distinct values mean that none is left out.
        for (const StageGoal* g : {&s.goal1, &s.goal2})
            if (g->kind == GoalKind::Shape)
                shapes.insert(g->values.begin(), g->values.end());
        layouts.insert(layoutOf(s));
    }
    EXPECT_EQ(shapes.size(), 81u) << "every catalogue shape is asked for somewhere";
    EXPECT_EQ(layouts, (std::set<int>{0, 1, 2, 3}));

    // Each idea arrives alone, in this order, before any stage mixes it with another.
    const std::vector<Idea> order = {Idea::Score, Idea::Shape,    Idea::Combo,  Idea::Tuple,
                                     Idea::Ice,   Idea::Question, Idea::Poison, Idea::Time};
    // `known` holds the ideas introduced so far and `next` is the place in `order` of the one due
    // now.
    std::set<Idea> known;
    std::size_t next = 0;
    for (const auto& s : tables.quest()) {
        std::set<Idea> ideas = ideasOf(s);
        std::set<Idea> fresh;
        for (Idea i : ideas)
            if (!known.count(i))
                fresh.insert(i);
        // A stage made up of known ideas may mix them freely; the checks below are for stages that
        // bring in something new.
        if (fresh.empty())
            continue;
        // Stops the test here, since `order[next]` would be read past its end if another new idea
        // came after the eighth.
        ASSERT_LT(next, order.size()) << "stage " << s.stage;
        // Comparing with a set of one fails both when two ideas arrive together and when one
        // arrives out of turn.
        EXPECT_EQ(fresh, std::set<Idea>{order[next]}) << "stage " << s.stage << " brings in more than one idea";
        // Time may arrive beside a score, as a time limit by itself gives the player nothing to
        // reach. With Score known, a stage of {Score, Time} has {Time} as its fresh set and
        // passes.
        const bool timeWithScore = order[next] == Idea::Time && ideas == std::set<Idea>{Idea::Time, Idea::Score};
        EXPECT_TRUE(ideas.size() == 1 || timeWithScore) << "stage " << s.stage << " mixes a new idea at once";
        known.insert(order[next++]);
    }
    // Fails when the road ends before all eight ideas have been introduced.
    EXPECT_EQ(next, order.size());

    // The road ends on the largest named shapes.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(tables.quest()[176 + k].goal1.values, std::vector<int>{78 + k});
}

TEST(ServerTables, RowsReadAsTheGameReadsThem)
{
    const StageTables tables = StageTables::load(TESSARION_STAGES_DIR);
    // Classic rows come first, then quest rows, 213 in all. Index 33 is read below, so a wrong
    // count ends the test here.
    ASSERT_EQ(tables.missionRows().size(), 33u + 180u);
    for (const auto& row : tables.missionRows()) {
        // The game takes fields by position among the non-empty pieces between '/', so all 15 must be there.
        int pieces = 0;
        std::size_t start = 0;
        // The loop has no condition of its own: it leaves from inside once no slash is left, after
        // the text behind the last slash has been counted too.
        for (std::size_t slash = row.find('/');; slash = row.find('/', start)) {
            // Adds 1 when the piece from `start` up to the slash, or to the end of the row, is not
            // empty. In "a//b/" the pieces are "a", "", "b" and "", which makes 2.
            pieces += (slash == std::string::npos ? row.size() : slash) > start;
            if (slash == std::string::npos)
                break;
            start = slash + 1;
        }
        EXPECT_EQ(pieces, 15) << row;
    }
    // Indices start at 0 and row numbers at 1, so index 33 holds row 34.
    EXPECT_EQ(tables.missionRows()[33].substr(0, 9), "34/2/1/1/") << "quest stage 1 follows the classic ones";
    EXPECT_EQ(tables.rewardRows()[0].substr(0, 4), "1/1/") << "day 1 gives gold";
    // With five rewards, day 6 wraps round to the entry of day 1.
    EXPECT_EQ(tables.rewardOfDay(6).day, 1) << "the reward table repeats";
}

// One faulty table: the shipped file it replaces, its whole new content, and the part of the error
// text that must be found.
struct BrokenTable
{
    std::string file;
    std::string content;
    std::string named;
};

const std::string kQuestHeader = "stage\tlimit\tstars\tgoal1\tgoal2\ttarget\tgem\tgold\n";

class ServerBrokenTables : public ::testing::TestWithParam<BrokenTable>
{
};

TEST_P(ServerBrokenTables, StopTheStartAndNameTheLine)
{
    const BrokenTable& c = GetParam();
    TempFolder stages;
    // The shipped tables are copied first and one is then overwritten, so the fault under test is
    // the one difference from a set that loads.
    for (const auto& entry : std::filesystem::directory_iterator(TESSARION_STAGES_DIR))
        std::filesystem::copy(entry.path(), stages.file(entry.path().filename().string()));
    stages.write(c.file, c.content);
    TempFolder data;

    StandInServer server({0, data.file("server.db"), stages.path(), "", {}});
    EXPECT_FALSE(server.start());
    EXPECT_NE(server.error().find(c.named), std::string::npos) << server.error();
    EXPECT_FALSE(std::filesystem::exists(data.file("server.db"))) << "nothing is opened before the tables are sound";
}

const std::vector<BrokenTable> kBrokenTables = {
    BrokenTable{"quest.tsv", "# one\nstage\tlimit\n", "quest.tsv line 2: the columns must be"},
    BrokenTable{"quest.tsv", kQuestHeader + "1\tmoves 9\t5,2\tshape 4,9,4\tnone\t0\t0\t100\n",
                "quest.tsv line 2: a shape is listed twice"},
    BrokenTable{"quest.tsv", kQuestHeader + "\n1\tmoves 9\t5,2\tshape 82\tnone\t0\t0\t100\n",
                "quest.tsv line 3: \"goal1\" must be a whole number from 1 to 81"},
    BrokenTable{"quest.tsv", kQuestHeader + "1\tmoves 9\t5,2\tnone\tnone\t3276700\t0\t100\n",
                "quest.tsv line 2: \"target\" must be a whole number from 0 to 3276600"},
    BrokenTable{"quest.tsv", kQuestHeader + "1\tmoves 9\t5,2\tnone\tnone\t1050\t0\t100\n",
                "quest.tsv line 2: targets are mana x 100"},
    BrokenTable{"quest.tsv", kQuestHeader + "1\tmoves 9\t5,2\tspin 3\tnone\t0\t0\t100\n",
                "quest.tsv line 2: a goal is \"none\" or one of"},
    BrokenTable{"quest.tsv", kQuestHeader + "1\tmoves 9\t5,2\tnone\tnone\t0\t0\t100\n",
                "quest.tsv line 2: a stage needs a target or a goal"},
    BrokenTable{"quest.tsv", kQuestHeader + "1\tmoves 9\t5,2\tcombo 3\tnone\t0\t0\t100\n",
                "quest.tsv line 2: \"goal1\" must list 2 numbers"},
    BrokenTable{"quest.tsv", kQuestHeader + "1\tmoves 9\t5,2\tnone\tnone\t100\t0\n",
                "quest.tsv line 2: expected 8 cells"},
    BrokenTable{"quest.tsv", kQuestHeader + "2\tmoves 9\t5,2\tnone\tnone\t100\t0\t100\n",
                "quest.tsv line 2: stage 1 is expected here"},
    BrokenTable{"quest.tsv", kQuestHeader + "1\tsteps 9\t5,2\tnone\tnone\t100\t0\t100\n",
                "quest.tsv line 2: the limit is"},
    BrokenTable{"classic.tsv", "mode\tstage\tmoves\ttargets\tgem\neasy\t2\t3\t1,2,3,4,5\t1\n",
                "classic.tsv line 2: stage 1 of easy is expected here"},
    BrokenTable{"classic.tsv", "mode\tstage\tmoves\ttargets\tgem\nnormal\t1\t3\t100,200,300,400\t1\n",
                "classic.tsv line 2: \"targets\" must list 5 numbers"},
    BrokenTable{"rewards.tsv", "day\treward\tamount\n1\tgems\t5\n", "rewards.tsv line 2: the reward is gold or gem"},
    BrokenTable{"rewards.tsv", "day\treward\tamount\n", "rewards.tsv: lists no reward"}};

INSTANTIATE_TEST_SUITE_P(Faults, ServerBrokenTables, ::testing::ValuesIn(kBrokenTables),
                         [](const ::testing::TestParamInfo<BrokenTable>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them unique, so the index is used and not the file
                             // name with its full stop.
                             return "Case" + std::to_string(info.index);
                         });

TEST_F(ServerTest, MalformedEventsStopTheStart)
{
    TempFolder events;
    events.write("events.tsv", "id\ttype\tbanner\tlink\n1\t0\t../server.db\t-\n");
    // The fixture's own server is stopped before a second one is set up on `server.db` in the same
    // folder.
    stopServer();
    StandInServer server({0, m_folder.file("server.db"), TESSARION_STAGES_DIR, events.path(), {}});
    EXPECT_FALSE(server.start());
    EXPECT_NE(server.error().find("events.tsv line 2: the banner is a file name"), std::string::npos) << server.error();
}

} // namespace
} // namespace tessarion::server::test
