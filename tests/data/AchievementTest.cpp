/*
 * Drives the achievement hooks with lists built in memory and watches three results: progress in
 * the list, progress in the preference file and the banners asked for. A hook raises the entries
 * whose ids match, saves them, and passes the description of a completed one to
 * NewAchievementManager. The manager shows one text at a time through its Presenter and moves on
 * when onShowCompleted is called. The tests make that call themselves, so no scene or timing is
 * involved.
 */
#include "Classes/data/AchievementData.h"
#include "Classes/data/NewAchievementManager.h"
#include "Classes/data/SecurePref.h"
#include "DataFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// Records the banners it is asked to show; the test ends each one.
struct RecordingBanner : NewAchievementManager::Presenter
{
    void present(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

// Builds the list file in the order given, so a test may index getAchievements() by position.
// Numbers are written as strings, which the reader has to convert. Ids go in unescaped and must
// not hold XML characters such as an ampersand.
std::string plist(const std::vector<std::pair<std::string, int>>& achievements)
{
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
                      R"(<key>achievements</key><array>)";
    for (const auto& [id, target] : achievements) {
        xml += "<dict><key>aid</key><string>" + id;
        xml += "</string><key>name</key><string>T " + id;
        xml += "</string><key>desc</key><string>Done " + id;
        xml += "</string><key>score</key><string>5</string><key>target</key><string>" + std::to_string(target);
        xml += "</string></dict>";
    }
    return xml + "</array></dict></plist>";
}

struct DataAchievements : ::testing::Test
{
    DataFolder folder;
    RecordingBanner banner;
    // The manager outlives each test, so the presenter it had is remembered here. The banner is
    // declared above and therefore exists before its address is handed over.
    NewAchievementManager::Presenter* previous = NewAchievementManager::sharedInstance()->setPresenter(&banner);
    // The destructor's body runs before the members are destroyed, so the manager lets go of the
    // banner while it still exists.
    ~DataAchievements() override { NewAchievementManager::sharedInstance()->setPresenter(previous); }

    int progress(const std::string& id)
    {
        for (const AchievementData& a : AchievementData::getAchievements())
            if (a.getAchievementId() == id)
                return a.getCurrent();
        // Tells an id that is not in the list from one whose progress is 0.
        return -1;
    }
    int stored(const std::string& id)
    {
        // Opens a separate store on the folder, so only flushed progress is seen. The result is -1
        // when the key was never written.
        return SecurePref(folder.path(), FileOps::standard()).getIntegerForKey("Achievement_" + id, -1);
    }
};

TEST_F(DataAchievements, HooksRaiseTheMatchingAchievements)
{
    AchievementData::initAchievementsFromXml(plist({{"combo_1", 9},
                                                    {"combo_3", 9},
                                                    {"combo_7", 9},
                                                    {"tuple_6", 9},
                                                    {"spirit_50", 9},
                                                    {"spirit_100", 9},
                                                    {"spirit_150", 9},
                                                    {"turn_score_5000", 9},
                                                    {"turn_score_10000", 9},
                                                    {"turn_score_20000", 9},
                                                    {"turn_score_40000", 9},
                                                    {"ice_turn_50", 9},
                                                    {"ice_turn_100", 9},
                                                    {"level_10", 10},
                                                    {"level_20", 20}}));
    // A combo counts only for the highest step it reaches: 4 for combo_3, 9 for combo_7, 2 for
    // combo_1 and 0 for none. If lower steps were raised too, combo_1 would end at 3.
    AchievementData::checkAchievement_Combo(4);
    AchievementData::checkAchievement_Combo(9);
    AchievementData::checkAchievement_Combo(2);
    AchievementData::checkAchievement_Combo(0);
    EXPECT_EQ(progress("combo_3"), 1);
    EXPECT_EQ(progress("combo_7"), 1);
    EXPECT_EQ(progress("combo_1"), 1);
    AchievementData::checkAchievement_Tuple(8);
    AchievementData::checkAchievement_Tuple(1);
    EXPECT_EQ(progress("tuple_6"), 1);
    // Spirits count once for each full multiple: 149 holds 50 twice, 100 once and 150 not at all.
    AchievementData::checkAchievement_Spirit(149);
    EXPECT_EQ(progress("spirit_50"), 2);
    EXPECT_EQ(progress("spirit_100"), 1);
    EXPECT_EQ(progress("spirit_150"), 0);
    // A score raises every step it reaches, unlike a combo, so 20000 counts for turn_score_5000
    // too. 4999 is one short of the lowest step and adds nothing.
    AchievementData::checkAchievement_Score(20000);
    AchievementData::checkAchievement_Score(4999);
    EXPECT_EQ(progress("turn_score_5000"), 1);
    EXPECT_EQ(progress("turn_score_20000"), 1);
    EXPECT_EQ(progress("turn_score_40000"), 0);
    // Ice milestones match exactly: 100 does not raise ice_turn_50 again, and 105 raises nothing.
    for (int milestone : {50, 100, 105, 200})
        AchievementData::checkAchievement_IceSurvive(milestone);
    EXPECT_EQ(progress("ice_turn_50"), 1);
    EXPECT_EQ(progress("ice_turn_100"), 1) << "ice_turn_200 is not in the list and is skipped";
    // Quest progress is set to the level itself and held to the target, so 15 completes level_10
    // at 10 and leaves level_20 at 15.
    AchievementData::checkAchievement_QuestLevel(15);
    EXPECT_EQ(progress("level_10"), 10);
    EXPECT_EQ(progress("level_20"), 15);
    AchievementData::checkAchievement_QuestLevel(3);
    EXPECT_EQ(progress("level_20"), 15) << "progress only rises";
    EXPECT_EQ(stored("level_20"), 15) << "the hooks leave the store flushed";
    EXPECT_EQ(stored("spirit_50"), 2);
    EXPECT_EQ(banner.shown, std::vector<std::string>{"Done level_10"});
}

TEST_F(DataAchievements, TargetsBoundProgressAndBannersQueueInOrder)
{
    AchievementData::initAchievementsFromXml(plist({{"level_10", 10}, {"level_20", 10}, {"combo_1", 0}}));
    AchievementData::checkAchievement_Combo(2);
    EXPECT_EQ(progress("combo_1"), 0);
    // A target of 0 can be neither raised nor completed, and the percentage must come out as 0
    // instead of dividing by the target.
    EXPECT_EQ(AchievementData::getAchievements()[2].getCompletePercent(), 0);
    AchievementData::checkAchievement_QuestLevel(12); // completes two at once
    // Both entries are already at their targets, so a higher level must not queue their banners
    // again. The two onShowCompleted calls below would otherwise not empty the queue.
    AchievementData::checkAchievement_QuestLevel(30);
    EXPECT_EQ(banner.shown, std::vector<std::string>{"Done level_10"}) << "one banner at a time";
    NewAchievementManager::sharedInstance()->onShowCompleted();
    EXPECT_EQ(banner.shown, (std::vector<std::string>{"Done level_10", "Done level_20"}));
    NewAchievementManager::sharedInstance()->onShowCompleted();
    EXPECT_FALSE(NewAchievementManager::sharedInstance()->isShowing());
    EXPECT_EQ(AchievementData::getAchievements()[0].getCompletePercent(), 100);
}

TEST_F(DataAchievements, ProgressIsReadBackAndUnreadableFilesGiveNoList)
{
    AchievementData::initAchievementsFromXml(plist({{"tuple_2", 4}}));
    AchievementData::checkAchievement_Tuple(2);
    // Loading the list again builds new entries, so the progress of 1 can only come from the
    // store.
    AchievementData::initAchievementsFromXml(plist({{"tuple_2", 4}}));
    EXPECT_EQ(progress("tuple_2"), 1);
    EXPECT_EQ(AchievementData::getAchievements()[0].getScore(), 5);
    EXPECT_EQ(AchievementData::getAchievements()[0].getTitle(), "T tuple_2");
    // An empty text, a missing achievements key, broken XML and a value that is no array must each
    // leave an empty list, not the list loaded before.
    for (const char* bad : {"", "<plist><dict><key>other</key><array/></dict></plist>", "<<<",
                            "<plist><dict><key>achievements</key><string>x</string></dict></plist>"}) {
        AchievementData::initAchievementsFromXml(bad);
        EXPECT_TRUE(AchievementData::getAchievements().empty()) << bad;
    }
    AchievementData::checkAchievement_Tuple(2); // nothing to raise, nothing to break
}

} // namespace
