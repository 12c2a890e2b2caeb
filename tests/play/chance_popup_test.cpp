/*
 * Tests the chance popup, where the player picks a column and pays gold or a gem to use up one of
 * a few chances. ChanceStage sets the balances and opens a ChanceLayer over a PopupScreen;
 * choose() taps a column, and the use button completes the purchase. The tests then compare
 * GameStat, the chance count and the screen's ordered list of calls, which shows both what was
 * charged and what was asked of the game. Funds and chances are shared state, so open() writes all
 * three anew.
 */
#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/StringUtil.h"
#include "Classes/play/ChanceLayer.h"
#include "PlayWorld.h"
#include "PopupScreen.h"
#include "engine/label/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"

#include <gtest/gtest.h>
#include <json/json.h>

using playtest::PlayWorld;
using playtest::PopupScreen;

namespace {

GameStat* stat()
{
    return LoginInfo::sharedInstance()->getGameStat();
}

/// One world a test; each `open` puts a new chance popup over a fresh stand-in screen.
struct ChanceStage
{
    ChanceStage(int gold, int gems, int chances) { open(gold, gems, chances); }
    // The balances go in before the layer is made, because the popup fixes its price colours as it
    // opens. A new screen each time also means that the list of calls starts empty.
    void open(int gold, int gems, int chances)
    {
        stat()->setGoldCount(gold);
        stat()->setGemCount(gems);
        g_Data.ChanceSetNum(chances);
        screen = PopupScreen::create();
        world.driver().run(PopupScreen::sceneWith(screen));
        auto* layer = new ChanceLayer();
        layer->init();
        layer->autorelease();
        popup.reset(layer); // kept past its closing, so the test can ask whether it is gone
        screen->addChild(layer);
        world.driver().step(0.3f);
    }
    // Returns void because ASSERT_TRUE needs it. A failed tap ends only this helper, and the
    // calling test runs on.
    void choose(int tag)
    {
        ASSERT_TRUE(world.driver().tap(popup->getColumnButton(tag)));
        world.driver().step(0.3f);
    }
    bool useShown() const { return testsupport::Driver::isShown(popup->getUseButton()); }
    // Empty when the label is not shown, so one comparison covers both whether there is a refusal
    // and what it says.
    std::string refusal() const
    {
        return testsupport::Driver::isShown(popup->getRefusalLabel()) ? popup->getRefusalLabel()->getString() : "";
    }
    // Declared first, so it is ready before the constructor body calls open() and is destroyed
    // only after the popup reference has been let go.
    PlayWorld world;
    PopupScreen* screen = nullptr;
    engine::RefPtr<ChanceLayer> popup;
};

// The alert texts run over several lines, and the panel shows only the first.
std::string firstLine(const std::string& key)
{
    return StringUtil::getStringTok(KLocalizedString(key), "\n", 0);
}

} // namespace

TEST(ChancePopup, PanelOffersTheUseButtonOnlyWhenAChanceIsLeftAndThePlayerCanPay)
{
    ChanceStage s(0, 0, 0);
    // Built after the stage, so the texts are looked up with the world already running. Crash
    // costs 2000 gold and paint 10000, hence the refusals at 1999 and 9999; the bonus takes a gem,
    // so 100000 gold does not buy it. With no chance left that refusal comes first, however rich
    // the player is.
    const struct
    {
        int gold, gems, chances, tag;
        std::string refusal;
    } cases[] = {
        {100000, 9, 0, ChanceLayer::kTagCrash, KLocalizedString("txt_chanceError")},
        {2000, 0, 1, ChanceLayer::kTagCrash, ""},
        {1999, 0, 1, ChanceLayer::kTagCrash, firstLine("alert_no_gold")},
        {9999, 0, 1, ChanceLayer::kTagPaint, firstLine("alert_no_gold")},
        {0, 1, 1, ChanceLayer::kTagBonus, ""},
        {100000, 0, 3, ChanceLayer::kTagBonus, firstLine("alert_no_gem")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.gold) + " gold, " + std::to_string(c.gems) + " gems, " +
                     std::to_string(c.chances) + " chances, option " + std::to_string(c.tag));
        s.open(c.gold, c.gems, c.chances);
        s.choose(c.tag);
        EXPECT_EQ(s.refusal(), c.refusal);
        EXPECT_EQ(s.useShown(), c.refusal.empty());
    }
}

TEST(ChancePopup, EachChoiceSlidesThePanelInOverAFifthOfASecond)
{
    ChanceStage s(2000, 0, 1);
    s.choose(ChanceLayer::kTagCrash);
    // Measured in world space, because it is the panel that slides while the button keeps its
    // place within it.
    const auto useX = [&] { return s.popup->getUseButton()->convertToWorldSpace({0, 0}).x; };
    const float home = useX();
    ASSERT_TRUE(s.world.driver().tap(s.popup->getColumnButton(ChanceLayer::kTagScore)));
    EXPECT_LT(useX(), home) << "the panel starts left of its place";
    int frames = 0;
    // The exact comparison relies on the slide ending precisely at its place. The limit of 60
    // frames ends the loop if it never does.
    while (useX() != home && frames < 60) {
        s.world.driver().frames(1);
        ++frames;
    }
    // 12 frames of 1/60 s, less the one the tap ended with; the base layer's 0.15 s slide would take 9.
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 13);
}

// The price equals the balance, so this also covers the edge where paying leaves exactly 0.
TEST(ChancePopup, ItemBoughtWithExactGoldIsUsedFreeAndCostsOneChance)
{
    ChanceStage s(2000, 0, 2);
    s.choose(ChanceLayer::kTagCrash);
    ASSERT_TRUE(s.world.driver().tap(s.popup->getUseButton()));
    s.world.driver().frames(2);
    EXPECT_EQ(stat()->getGoldCount(), 0);
    EXPECT_EQ(g_Data.ChanceGetNum(), 1);
    EXPECT_EQ(g_Data._bFreeItemUse, 1) << "the banner clears it when the item is applied";
    EXPECT_EQ(s.screen->calls, (std::vector<std::string>{"tryUseItem 8 free", "chanceEnd 0 spent"}));
    EXPECT_EQ(s.popup->getParent(), nullptr);
}

// Same path as the purchase above, but the screen turns the item down: gold and chances stay as
// they were, and chanceEnd gets 1 where an accepted item gives 0.
TEST(ChancePopup, ItemTheRuleBodyRefusesCostsNeitherGoldNorAChance)
{
    ChanceStage s(5000, 0, 2);
    s.screen->refuseItems = true;
    s.choose(ChanceLayer::kTagScore);
    ASSERT_TRUE(s.world.driver().tap(s.popup->getUseButton()));
    s.world.driver().frames(2);
    EXPECT_EQ(stat()->getGoldCount(), 5000);
    EXPECT_EQ(g_Data.ChanceGetNum(), 2);
    EXPECT_EQ(g_Data._bFreeItemUse, 0) << "the next item from the bar is an ordinary one";
    EXPECT_EQ(s.screen->calls, (std::vector<std::string>{"tryUseItem 1 free", "chanceEnd 1 spent"}));
}

TEST(ChancePopup, BonusTakesOneGemForSevenMovesOrFourteenSecondsOnATimedStage)
{
    ChanceStage s(0, 0, 0);
    const struct
    {
        const char* what;
        const char* stage; ///< a quest stage record, or null for a classic game
        const char* buttonText;
        const char* call;
    } cases[] = {{"classic", nullptr, "+7", "bonus 1 7"},
                 {"timed quest stage", "1/2/1/1/3/2/60/900,600/x/1/1,15/0/0/3000/150", "+14s", "bonus 2 14"},
                 {"move-limited quest stage", "1/2/1/1/3/1/20/900,600/x/1/1,15/0/0/3000/150", "+7", "bonus 1 7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.stage) {
            Json::Value raws(Json::arrayValue);
            Json::Value stage;
            stage["data"] = c.stage;
            raws.append(stage);
            MissionInfo::parseMissionInfo(raws);
            // Chosen before open(), since the text on the bonus button already depends on the
            // stage.
            PlayWorld::choose(GAMEMODE_QUEST, 0);
        }
        s.open(0, 3, 1);
        EXPECT_NE(s.world.driver().findLabel(c.buttonText, s.popup->getColumnButton(ChanceLayer::kTagBonus)), nullptr);
        s.choose(ChanceLayer::kTagBonus);
        ASSERT_TRUE(s.world.driver().tap(s.popup->getUseButton()));
        s.world.driver().frames(2);
        EXPECT_EQ(stat()->getGemCount(), 2);
        EXPECT_EQ(g_Data.ChanceGetNum(), 0);
        EXPECT_EQ(s.screen->calls, (std::vector<std::string>{c.call, "chanceEnd 0 spent"}));
    }
}

TEST(ChancePopup, HintAndMaskCloseWithNothingSpent)
{
    const struct
    {
        const char* way;
        bool hint;
        std::vector<std::string> calls;
    } cases[] = {{"hint", true, {"showHint", "chanceEnd -1 free"}}, {"mask", false, {"chanceEnd -1 free"}}};
    ChanceStage s(0, 0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        // Opened with no chance left, so this also shows that the hint and closing do not need
        // one.
        s.open(10000, 2, 0);
        if (c.hint)
            s.choose(ChanceLayer::kTagHint);
        else
            s.world.driver().tap({300, 40});
        // In the mask case this is a second tap on the same spot, and the list must still hold a
        // single chanceEnd.
        s.world.driver().tap({300, 40});
        s.world.driver().frames(2);
        EXPECT_EQ(s.screen->calls, c.calls);
        EXPECT_EQ(stat()->getGoldCount(), 10000);
        EXPECT_EQ(stat()->getGemCount(), 2);
        EXPECT_EQ(s.popup->getParent(), nullptr);
    }
}

TEST(ChancePopup, PriceColoursShowWhatThePlayerCouldAffordWhenItOpened)
{
    ChanceStage s(5000, 0, 1);
    // Emptied after opening: 2,000 and 5,000 keep the affordable colour, which shows that the
    // prices are not coloured again while the popup is up.
    stat()->setGoldCount(0);
    const auto priceColour = [&](int tag, const std::string& text) {
        engine::Node* label = s.world.driver().findLabel(text, s.popup->getColumnButton(tag));
        // A label that is not found gives black, which matches neither expected colour, so the
        // check fails without touching a null pointer.
        return label ? label->getColor() : engine::Color3B{0, 0, 0};
    };
    EXPECT_EQ(priceColour(ChanceLayer::kTagCrash, "2,000"), (engine::Color3B{255, 204, 0}));
    EXPECT_EQ(priceColour(ChanceLayer::kTagScore, "5,000"), (engine::Color3B{255, 204, 0}));
    EXPECT_EQ(priceColour(ChanceLayer::kTagPaint, "10,000"), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(priceColour(ChanceLayer::kTagBonus, "1"), (engine::Color3B{255, 0, 0}));
}
