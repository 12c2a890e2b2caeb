// The mode selection: which rows are open, what a locked one says, and opening the quest for gems.

#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/frontend/SelectModeLayer.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Language.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/frontend/FrontendFixture.h"
#include "tests/frontend/Ink.h"

namespace {

using frontendtest::FrontendTest;

// The rows' centres in view coordinates (y down).
constexpr engine::Vec2 kEasyRow{220, 268}, kNormalRow{220, 325}, kHardRow{220, 382}, kQuestRow{220, 448};

// Fixture that runs the mode selection alone in a scene. There is no main menu to act on its
// announcements, so they stay as entries in `bus`, such as "select_mode:easy", and the layer
// remains in place for the next tap.
class ModeSelect : public FrontendTest
{
protected:
    void show(int easy, int normal, int hard, int quest)
    {
        // All four levels are written before the layer is created, so a case inherits nothing from
        // the one before and the rows are built from the values given.
        MissionInfo::updateMyLevel(GAMEMODE_EASY, easy);
        MissionInfo::updateMyLevel(GAMEMODE_NORMAL, normal);
        MissionInfo::updateMyLevel(GAMEMODE_HARD, hard);
        MissionInfo::updateMyLevel(GAMEMODE_QUEST, quest);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(SelectModeLayer::create());
        d.run(scene);
        d.step(0.2f);
    }
    GameStat& stat() { return *LoginInfo::sharedInstance()->getGameStat(); }
    frontendtest::BusLog bus;
};

TEST_F(ModeSelect, LockedRowsAnswerWithTheirRuleAndOpenOnesAnnounceTheMode)
{
    struct Case
    {
        int easy, normal, hard;
        engine::Vec2 row;
        const char* expected; // the mode announced, or the key of the rule shown
    };
    // The cases sit on both sides of each limit. Normal opens at easy level 10, not 9, or when
    // normal itself has a level; hard follows the same rule with normal's level. Easy level 2 is
    // too low for the quest, while the tests below get its offer at 3.
    const Case cases[] = {
        {0, 0, 0, kEasyRow, "select_mode:easy"},       {9, 0, 0, kNormalRow, "alert_normal_constraint"},
        {10, 0, 0, kNormalRow, "select_mode:normal"},  {0, 1, 0, kNormalRow, "select_mode:normal"},
        {10, 9, 0, kHardRow, "alert_hard_constraint"}, {10, 10, 0, kHardRow, "select_mode:hard"},
        {10, 0, 1, kHardRow, "select_mode:hard"},      {2, 0, 0, kQuestRow, "alert_quest_constraint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The log outlives the scenes, so an earlier case's announcement would otherwise count for
        // this one.
        bus.posted.clear();
        show(c.easy, c.normal, c.hard, 0);
        d.tap(c.row);
        d.step(0.1f);
        const std::string expected = c.expected;
        // The prefix decides which outcome is due, and the other one is ruled out: an open row
        // shows no popup, a locked one announces nothing.
        if (expected.rfind("select_mode:", 0) == 0) {
            EXPECT_EQ(bus.posted, std::vector<std::string>{expected});
            EXPECT_EQ(topPopup(), nullptr);
        } else {
            EXPECT_TRUE(bus.posted.empty());
            EXPECT_TRUE(shows(KLocalizedString(expected)));
        }
    }
}

TEST_F(ModeSelect, QuestOpensOnceForTenGemsAndIsEnteredOnTheNextTap)
{
    stat().setGemCount(12);
    // Easy level 3 meets the quest's rule, but quest level 0 leaves it to be opened, so the tap
    // brings the offer.
    show(3, 0, 0, 0);
    d.tap(kQuestRow);
    d.step(0.1f);
    ASSERT_TRUE(shows(KLocalizedString("alert_open_quest")));
    ASSERT_TRUE(answer(POPUP_RESULT_OK));
    d.step(0.5f);
    // 12 gems less the price of 10. Paying only opens the quest; nothing is announced until the
    // row is tapped again.
    EXPECT_EQ(stat().getGemCount(), 2);
    EXPECT_TRUE(stat().getQuestOpened());
    EXPECT_TRUE(bus.posted.empty());
    d.tap(kQuestRow);
    d.step(0.1f);
    EXPECT_EQ(bus.posted, std::vector<std::string>{"select_mode:quest"});
}

TEST_F(ModeSelect, OpeningTheQuestShortOfGemsSpendsNothingAndOffersTheShop)
{
    // One gem short of the price. The offer is still made, and the shortage comes up only after
    // OK.
    stat().setGemCount(9);
    show(3, 0, 0, 0);
    d.tap(kQuestRow);
    d.step(0.1f);
    ASSERT_TRUE(answer(POPUP_RESULT_OK));
    d.step(0.5f);
    ASSERT_TRUE(shows(KLocalizedString("alert_no_gem")));
    ASSERT_TRUE(answer(POPUP_RESULT_OK));
    d.step(0.5f);
    EXPECT_EQ(stat().getGemCount(), 9);
    EXPECT_FALSE(stat().getQuestOpened());
    // The second OK asks for the shop by an event, the only one posted; the quest stays closed and
    // the 9 gems are untouched.
    EXPECT_EQ(bus.posted, std::vector<std::string>{"shop"});
}

TEST_F(ModeSelect, AClassicChoiceForgetsTheSavedGameInMemoryAndTheQuestKeepsIt)
{
    // Quest level 1 lets the row be entered without paying, so the tap announces the mode at once.
    show(3, 0, 0, 1);
    g_Data._bExistSaveGame = 1;
    // The quest has to be tapped first: the easy row clears the flag, and after that nothing would
    // show whether the quest had kept it.
    d.tap(kQuestRow);
    d.step(0.1f);
    EXPECT_EQ(g_Data._bExistSaveGame, 1);
    d.tap(kEasyRow);
    d.step(0.1f);
    EXPECT_EQ(g_Data._bExistSaveGame, 0);
    EXPECT_EQ(bus.posted, (std::vector<std::string>{"select_mode:quest", "select_mode:easy"}));
}

// Runs the popup check once per language, since the same message differs in length and line breaks
// from one to the next.
class LockedModeLook : public ModeSelect, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        // Before the string table is first read.
        engine::setCurrentLanguage(GetParam());
        ModeSelect::SetUp();
    }
};

TEST_P(LockedModeLook, EachPopupKeepsItsMessageBetweenTheRibbonsSeams)
{
    struct Case
    {
        int easy, normal;
        engine::Vec2 row;
        const char* key;
    };
    // One case for each popup this layer opens at first tap: the three rules of locked rows and
    // the offer to open the quest.
    const Case cases[] = {{0, 0, kNormalRow, "alert_normal_constraint"},
                          {10, 0, kHardRow, "alert_hard_constraint"},
                          {2, 0, kQuestRow, "alert_quest_constraint"},
                          {3, 0, kQuestRow, "alert_open_quest"}};
    // The ribbon's dashed seams run within 11 points of its top and bottom edges; its cloth starts 12 points in.
    constexpr float kSeam = 11, kFold = 12;
    engine::SpriteFrame* ribbonFrame =
        engine::SpriteFrameCache::instance().getSpriteFrameByName("common_popup_ribbon.png");
    // The ribbon is recognised below by this frame, so without it no sprite could be matched.
    ASSERT_NE(ribbonFrame, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        show(c.easy, c.normal, 0, 0);
        d.tap(c.row);
        d.step(0.5f);
        shot(std::string("modeselect_") + c.key + "_" + GetParam() + ".png");
        LayerPopup* popup = topPopup();
        ASSERT_NE(popup, nullptr);
        const engine::LabelTTF* message = nullptr;
        const engine::Sprite* ribbon = nullptr;
        // The popup holds other labels and sprites, so the message is picked by its full text and
        // the ribbon by the frame it displays. Both must turn up before anything is measured.
        for (engine::Node* node : d.nodes(popup)) {
            if (auto* label = dynamic_cast<engine::LabelTTF*>(node);
                label && label->getString() == KLocalizedString(c.key))
                message = label;
            else if (auto* sprite = dynamic_cast<engine::Sprite*>(node);
                     sprite && sprite->isFrameDisplayed(ribbonFrame))
                ribbon = sprite;
        }
        ASSERT_TRUE(message && ribbon);
        // Measures the drawn glyphs, not the label's box, which may be larger than the text in it.
        const auto ink = frontendtest::inkBox(*message);
        ASSERT_TRUE(ink);
        const engine::Rect cloth = ribbon->getBoundingBox();
        // With a cloth from y 100 to 180, the ink has to lie between 111 and 169; sideways the
        // margin is 12 on each side. The box is printed on failure to show by how much the text
        // runs over.
        EXPECT_GE(ink->getMinY(), cloth.getMinY() + kSeam) << frontendtest::describe(*ink);
        EXPECT_LE(ink->getMaxY(), cloth.getMaxY() - kSeam) << frontendtest::describe(*ink);
        EXPECT_GE(ink->getMinX(), cloth.getMinX() + kFold) << frontendtest::describe(*ink);
        EXPECT_LE(ink->getMaxX(), cloth.getMaxX() - kFold) << frontendtest::describe(*ink);
    }
}

// Four languages by four popups give sixteen screenshots, which is why the file name carries both
// the key and the language.
INSTANTIATE_TEST_SUITE_P(Languages, LockedModeLook, ::testing::Values("en", "ja", "ko", "zh"));

} // namespace
