#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/StringUtil.h"
#include "Classes/play/ContinuePopLayer.h"
#include "Classes/play/ContinuePopLayer_Quest.h"
#include "Classes/rules/KQuestLevelData.h"
#include "Classes/rules/ePZMSG.h"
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

/// Rules messages posted since the queue was last emptied.
std::vector<int> postedOps()
{
    // Reading empties the queue, so a second call returns only what was posted in between. The
    // order of posting is kept.
    std::vector<int> ops;
    while (!g_MsgManager.IsEmpty()) {
        ops.push_back(g_MsgManager.Peek().op);
        g_MsgManager.Pop();
    }
    return ops;
}

/// One world a test; `restart` puts a fresh stand-in screen in a new scene.
struct ContinueStage
{
    // `world` is built before this body runs, which restart() needs because it runs the new scene
    // on the world's driver.
    explicit ContinueStage(bool quest = false) { restart(quest); }
    void restart(bool quest = false)
    {
        screen = PopupScreen::create(quest);
        world.driver().run(PopupScreen::sceneWith(screen));
        // Comes after the scene has started, so that messages left from an earlier case or posted
        // while starting are not counted by postedOps().
        g_MsgManager.Reset();
    }
    template <class Popup> Popup* show(Popup* popup)
    {
        // Once the popup is in the tree, 0.6 seconds pass before a test touches it. Callers hold
        // the result in a RefPtr, because they still read the popup after it has left its parent.
        screen->addChild(popup, 10);
        world.driver().step(0.6f);
        return popup;
    }
    void tap(engine::Node* button)
    {
        // A failed assertion here returns from this helper only; the test that called it goes on.
        ASSERT_TRUE(world.driver().tap(button));
        world.driver().frames(1);
    }
    PlayWorld world;
    PopupScreen* screen = nullptr;
};

} // namespace

TEST(ContinuePopup, OneGemContinuesWithSevenMovesOnceHoweverOftenYesIsTapped)
{
    ContinueStage s;
    stat()->setGemCount(1);
    g_Data.ChanceSetNum(2);
    // Starting from zero makes the 7 checked below the whole gain, not a sum with moves left over.
    s.screen->classicBody.setMovePoint(0);
    engine::RefPtr<ContinuePopLayer> popup(s.show(ContinuePopLayer::create(&s.screen->classicBody)));
    engine::Node* yes = popup->getYesButton();
    // Taken while the popup is still up: the second tap goes to this bare point, whatever has
    // become of the button by then.
    const engine::Vec2 at = testsupport::Driver::centreOf(yes);
    s.tap(yes);
    s.world.driver().tap(at);
    s.world.driver().frames(2);

    EXPECT_EQ(stat()->getGemCount(), 0);
    EXPECT_EQ(g_Data.ChanceGetNum(), 1);
    EXPECT_EQ(s.screen->classicBody.getMovePoint(), 7);
    EXPECT_EQ(s.screen->classicBody.m_nReturnMode, 3);
    // Together with the single message below, this shows that the second tap did not continue
    // again: 1 gem became 0, 2 chances became 1, and the count stands at one.
    EXPECT_EQ(s.screen->classicBody.m_nContinueCount, 1);
    EXPECT_EQ(postedOps(), std::vector<int>{PZMSG_CONTINUE});
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST(ContinuePopup, WithoutGemsYesAsksThenOpensTheShopAndGemsBringTheOfferBack)
{
    ContinueStage s;
    stat()->setGemCount(0);
    g_Data.ChanceSetNum(2);
    engine::RefPtr<ContinuePopLayer> popup(s.show(ContinuePopLayer::create(&s.screen->classicBody)));
    // Kept to prove later that the very same offer text returns, not merely some text.
    const std::string offer = popup->getMessageLabel()->getString();

    s.tap(popup->getYesButton());
    EXPECT_EQ(popup->getPage(), ContinuePopLayerBase::kPageBuyGems);
    EXPECT_EQ(popup->getMessageLabel()->getString(), KLocalizedString("No Gems.\nDo you want to buy?"));
    EXPECT_TRUE(s.screen->calls.empty()) << "the first Yes only asks";

    s.tap(popup->getYesButton());
    EXPECT_EQ(s.screen->calls, std::vector<std::string>{"openItemShop"});
    // Going to the shop leaves return mode 1, where a paid continue leaves 3.
    EXPECT_EQ(s.screen->classicBody.m_nReturnMode, 1);

    // The gems arrive with no tap on the popup; two frames are enough for it to notice them and
    // turn back to the offer page.
    stat()->setGemCount(2);
    s.world.driver().frames(2);
    EXPECT_EQ(popup->getPage(), ContinuePopLayerBase::kPageOffer);
    EXPECT_EQ(popup->getMessageLabel()->getString(), offer);
    EXPECT_EQ(stat()->getGemCount(), 2) << "nothing is spent until Yes";
    EXPECT_EQ(g_Data.ChanceGetNum(), 2);
}

TEST(ContinuePopup, RefusalByNoOrBackKeyEndsTheLevelOrTheGameByLivesLeft)
{
    const struct
    {
        // With 2 lives a refusal fails only the level; with 1 it ends the game. Both ways of
        // refusing must give the same call.
        int lives;
        bool backKey;
        const char* call;
    } cases[] = {{2, false, "continueLevelFailed"},
                 {1, false, "sendMissionComplete 2"},
                 {2, true, "continueLevelFailed"},
                 {1, true, "sendMissionComplete 2"}};
    ContinueStage s;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lives) + (c.backKey ? " back key" : " No"));
        // A new screen for each row starts with its own empty call list, so the exact comparison
        // below sees one refusal only.
        s.restart();
        stat()->setGemCount(5);
        s.screen->classicBody.m_nLife = c.lives;
        engine::RefPtr<ContinuePopLayer> popup(s.show(ContinuePopLayer::create(&s.screen->classicBody)));
        engine::Vec2 no = testsupport::Driver::centreOf(popup->getNoButton());
        if (c.backKey)
            s.world.driver().back();
        else
            s.tap(popup->getNoButton());
        // A tap on the old place of No and another back key follow the refusal. Either one acting
        // again would add a second entry to `calls`.
        s.world.driver().tap(no);
        s.world.driver().back();
        s.world.driver().frames(1);
        EXPECT_EQ(s.screen->calls, std::vector<std::string>{c.call});
        EXPECT_EQ(stat()->getGemCount(), 5);
        EXPECT_EQ(popup->getParent(), nullptr);
    }
}

/// Replaces the stage tables with one quest stage limited to 60 seconds, and chooses it.
static void chooseTimedQuestStage()
{
    Json::Value raws(Json::arrayValue);
    Json::Value stage;
    // The `2/60` in the middle makes this a stage limited by time, with 60 as the limit.
    stage["data"] = "1/2/1/1/3/2/60/900,600/x/1/1,15/0/0/3000/150";
    raws.append(stage);
    MissionInfo::parseMissionInfo(raws);
    PlayWorld::choose(GAMEMODE_QUEST, 0);
}

TEST(ContinuePopup, TimedQuestStageOffersFourteenSecondsAndGivesFifteen)
{
    ContinueStage s(true);
    chooseTimedQuestStage();
    ASSERT_NE(ReadyGameInfo::sharedInstance()->getMissionInfo(), nullptr);
    ASSERT_EQ(ReadyGameInfo::sharedInstance()->getMissionInfo()->getLimitMode(), LIMIT_TIME);
    stat()->setGemCount(3);
    KQuestLevelData level;
    // All 60 seconds are used up, so the 15 granted show as 60 - 15 = 45 elapsed.
    level.m_fElapsed = 60;
    s.screen->questBody.m_pLevelData = &level;
    s.screen->questBody.setMovePoint(0);
    engine::RefPtr<ContinuePopLayer_Quest> popup(s.show(ContinuePopLayer_Quest::create(&s.screen->questBody)));
    // The text promises 14 while the elapsed time falls by 15; the two numbers differ on purpose
    // in this check and must not be made equal.
    EXPECT_EQ(popup->getMessageLabel()->getString(),
              StringUtil::getFormatString(KLocalizedString("continue_time_add_%d").c_str(), 14));

    s.tap(popup->getYesButton());
    EXPECT_FLOAT_EQ(level.m_fElapsed, 45);
    EXPECT_EQ(s.screen->questBody.getMovePoint(), 0) << "a timed stage gets time, not moves";
    EXPECT_EQ(stat()->getGemCount(), 2);
    EXPECT_EQ(postedOps(), std::vector<int>{PZMSG_CONTINUE});
    // `level` is a local destroyed before `s`, so the body must not keep pointing at it.
    s.screen->questBody.m_pLevelData = nullptr;
}

// Unlike the classic popup with lives to spare, No gives the same call here as a classic refusal
// on the last life, with no lives set up by the test.
TEST(ContinuePopup, QuestRefusalEndsTheStage)
{
    ContinueStage s(true);
    engine::RefPtr<ContinuePopLayer_Quest> popup(s.show(ContinuePopLayer_Quest::create(&s.screen->questBody)));
    s.tap(popup->getNoButton());
    EXPECT_EQ(s.screen->calls, std::vector<std::string>{"sendMissionComplete 2"});
}
