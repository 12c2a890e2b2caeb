// The ready screen over the main menu: picking items and the instant item, what they cost, and a start that pays
// once, only when a heart is secured.

#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/frontend/LayerReadyLevel.h"
#include "Classes/frontend/MainMenuLayer.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/services/EventDispatcher.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Language.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItemSprite.h"
#include "tests/frontend/FrontendFixture.h"
#include "tests/frontend/StageTables.h"

#include <algorithm>

namespace {

using frontendtest::FrontendTest;
using frontendtest::showsFrame;

// View points of the start button at the bottom and the back tab at the top left.
constexpr engine::Vec2 kStart{160, 535}, kBack{33, 32};

// Opens the ready screen the way the game does, by an event over the main menu. The picks live in
// ReadyGameInfo and the instant item in g_Data, both outliving the screen, so tests check them
// there as well as on it. Button tags are 200 and up for items on offer, 300 and up for the slots,
// 600 and 601 for the instant items.
class Ready : public FrontendTest
{
protected:
    void SetUp() override
    {
        FrontendTest::SetUp();
        LoginInfo::sharedInstance()->updateCurrentDay();
        engine::UserDefault::instance().setBoolForKey("need_tutorial", false);
        // Thirteen stages in the first three tables, because the level limit is tested at index
        // 12.
        frontendtest::loadStages(13, 13, 13, 0);
        // A global keeps its value from one test to the next, so it is cleared here.
        g_Data._nInstantItem = KGlobalData::kNoInstantItem;
        g_Data.startMsgLoop();
        // Gold enough for the picks used here, and no gems, so a test about the refill sets its
        // own purse.
        setPurse(6, 200000, 0);
    }
    /// The main menu over a normal map, with the ready screen of a stage opened by choosing it.
    LayerReadyLevel* open(GameMode mode = GAMEMODE_NORMAL, int stage = 2)
    {
        // The cast relies on the play modes and the menu's sub layers having the same numbers.
        d.run(MainMenuLayer::scene(static_cast<SubLayerType>(mode)));
        d.step(0.3f);
        // The stage must be chosen before the event goes out, since the screen opens for the stage
        // that ReadyGameInfo holds at that moment.
        ReadyGameInfo::sharedInstance()->selectMissionStage(mode, stage);
        EventDispatcher::sharedInstance()->dispatchEvent(EVENT_SELECT_ITEM);
        d.step(0.5f);
        return screen();
    }
    LayerReadyLevel* screen() const { return d.find<LayerReadyLevel>(); }
    bool tapTag(int tag)
    {
        LayerReadyLevel* ready = screen();
        // The search is limited to the ready screen, because the main menu below it is still in
        // the tree. Without a screen the result is false.
        const bool tapped = ready && d.tap(d.findByTag(tag, ready));
        d.step(0.1f);
        return tapped;
    }
    /// The item ids in the slots, as the play screen will read them.
    static std::vector<int> picks()
    {
        std::vector<int> out;
        // Negative ids mark empty slots and are left out, so the result holds the picks in slot
        // order.
        for (int slot = 0; slot < ReadyGameInfo::kItemSlots; ++slot)
            if (const int id = ReadyGameInfo::sharedInstance()->getChooseItemId(slot); id >= 0)
                out.push_back(id);
        return out;
    }
    engine::Node* picture(int tag) const
    {
        // Gives the picture a button currently shows, or null when the tag belongs to no sprite
        // button.
        auto* button = dynamic_cast<engine::MenuItemSprite*>(d.findByTag(tag, screen()));
        return button ? button->getNormalImage() : nullptr;
    }
    bool slotShown(int slot) const { return testsupport::Driver::isShown(d.findByTag(300 + slot, screen())); }
    std::string badge(int slot) const
    {
        // Returns at the first label under the slot, the number of uses; a slot without a label
        // gives an empty text.
        for (std::string text : d.labelTexts(d.findByTag(300 + slot, screen())))
            return text;
        return "";
    }
    int countSound(const std::string& file) const
    {
        const auto sounds = d.soundsPlayed();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), file));
    }
    GameStat& stat() { return *LoginInfo::sharedInstance()->getGameStat(); }
    void setPurse(int hearts, int gold, int gems)
    {
        stat().setRemainHeart(hearts);
        // Keeps the next charge ahead of the server's clock, so the heart counts compared later
        // come from the purse and the starts.
        stat().setChargeTime(stat().serverNow() + 600);
        stat().setGoldCount(gold);
        stat().setGemCount(gems);
    }
    bool playing() const
    {
        // Looks in the running scene, as a start replaces the menu's scene with the play scene
        // after a moment.
        engine::Scene* running = engine::Director::instance().getRunningScene();
        return running && d.find<PuzzleLayer>(running) != nullptr;
    }
    /// Taps start and waits out its short delay.
    void start()
    {
        d.tap(kStart);
        d.step(0.3f);
    }
};

TEST_F(Ready, PicksFillTheSlotsInTurnAndAddUpTheirGold)
{
    open();
    ASSERT_NE(screen(), nullptr);
    for (int button : {0, 1, 2})
        ASSERT_TRUE(tapTag(200 + button));
    // Buttons 200, 201 and 202 offer the items 5, 4 and 3: ids do not follow the order of the
    // buttons.
    EXPECT_EQ(picks(), (std::vector<int>{5, 4, 3}));
    EXPECT_TRUE(shows("- 6,000 G")) << "1000 + 2000 + 3000";
    EXPECT_TRUE(slotShown(2));
    EXPECT_FALSE(slotShown(3));
    EXPECT_TRUE(showsFrame(picture(300), "citem8_on.png"));
    EXPECT_TRUE(showsFrame(picture(200), "citem8_off.png")) << "an item on offer that is picked shows it";
    ASSERT_TRUE(tapTag(203));
    d.clearSounds();
    ASSERT_TRUE(tapTag(204));
    EXPECT_EQ(picks(), (std::vector<int>{5, 4, 3, 8})) << "a fifth pick finds no slot";
    EXPECT_EQ(countSound("wavItemBuy.ogg"), 0);
    EXPECT_TRUE(shows(KLocalizedString("ItemString_0"))) << "but the item tapped is described";
    // Tag 301 is the second slot, holding item 4, worth 2,000. Removing it leaves 1,000 + 3,000 +
    // 4,000 = 8,000, and the last slot becomes empty.
    ASSERT_TRUE(tapTag(301));
    EXPECT_EQ(picks(), (std::vector<int>{5, 3, 8})) << "the later slots move down";
    EXPECT_FALSE(slotShown(3));
    EXPECT_TRUE(shows("- 8,000 G"));
}

TEST_F(Ready, TheInstantItemMultipliesTheUsesAndAddsItsGold)
{
    open();
    ASSERT_TRUE(tapTag(204)); // item 0: 2 uses, 4500 gold
    EXPECT_EQ(badge(0), "2");
    ASSERT_TRUE(tapTag(600));
    EXPECT_EQ(g_Data._nInstantItem, 0);
    EXPECT_EQ(badge(0), "4");
    // The instant item adds 50,000 to the 4,500 of the pick and doubles its uses from 2 to 4.
    EXPECT_TRUE(shows("-54,500 G"));
    EXPECT_TRUE(shows("instant item"));
    // The tap itself lands, but the first instant item stays until it is dropped.
    ASSERT_TRUE(tapTag(601));
    EXPECT_EQ(g_Data._nInstantItem, 0) << "one instant item at a time";
    // The point is given in the scene's coordinates and converted, unlike kStart and kBack, which
    // are view points already.
    d.tap(testsupport::Driver::toView({50.5f, 124})); // the marker drops it
    d.step(0.1f);
    EXPECT_EQ(g_Data._nInstantItem, KGlobalData::kNoInstantItem);
    EXPECT_EQ(badge(0), "2");
    EXPECT_TRUE(shows("- 4,500 G"));
}

TEST_F(Ready, TheSecondInstantItemIsOfferedOnlyBelowLevel61)
{
    // Easy stage index 11 is level 56, index 12 level 61.
    open(GAMEMODE_EASY, 11);
    EXPECT_TRUE(testsupport::Driver::isShown(d.findByTag(601, screen())));
    open(GAMEMODE_EASY, 12);
    EXPECT_FALSE(testsupport::Driver::isShown(d.findByTag(601, screen())));
}

TEST_F(Ready, StartWithAnInstantItemButNoPickOnlyDropsTheInstantItem)
{
    open();
    ASSERT_TRUE(tapTag(600));
    d.clearSounds();
    start();
    EXPECT_EQ(g_Data._nInstantItem, KGlobalData::kNoInstantItem);
    EXPECT_EQ(d.soundsPlayed(), std::vector<std::string>{"wavItemSell.ogg"}) << "heard as a tap on the marker";
    // Neither heart nor gold goes and the screen stays open, so this press is no start at all.
    EXPECT_EQ(stat().getRemainHeart(), 6);
    EXPECT_EQ(stat().getGoldCount(), 200000);
    EXPECT_NE(screen(), nullptr);
}

TEST_F(Ready, ShortOfGoldNothingIsSpentAndTheShopIsOffered)
{
    setPurse(6, 100, 0);
    open();
    // The pick costs 1,000 and the purse holds 100.
    ASSERT_TRUE(tapTag(200));
    start();
    EXPECT_TRUE(shows(KLocalizedString("alert_no_gold")));
    ASSERT_TRUE(answer(POPUP_RESULT_CANCEL));
    d.step(0.3f);
    EXPECT_EQ(stat().getGoldCount(), 100);
    // The heart is still there, so a shortage of gold must stop the start before a heart is taken.
    EXPECT_EQ(stat().getRemainHeart(), 6);
    EXPECT_FALSE(playing());
}

TEST_F(Ready, TheShopOpenedForGoldLiesOverTheScreenWhichShowsTheNewGoldWhenItCloses)
{
    setPurse(6, 100, 0);
    open();
    ASSERT_TRUE(tapTag(200));
    start();
    ASSERT_TRUE(answer(POPUP_RESULT_OK));
    d.step(0.5f);
    MenuLayerBase* shop = nullptr;
    // Takes the menu layer among the children that is no popup, so the question just answered is
    // not mistaken for the shop.
    for (const auto& child : screen()->getChildren())
        if (auto* layer = dynamic_cast<MenuLayerBase*>(child.get()); layer && !dynamic_cast<LayerPopup*>(layer))
            shop = layer;
    ASSERT_NE(shop, nullptr);
    for (const auto& child : screen()->getChildren())
        EXPECT_LE(child->getLocalZOrder(), shop->getLocalZOrder()) << "the shop is drawn over the whole screen";
    // The store's product list arrives; the player buys gold and leaves.
    EventDispatcher::sharedInstance()->dispatchEvent(EVENT_INVENTORY);
    // Stands for the purchase: the gold is set directly, and the screen has to read it again when
    // the shop closes.
    stat().setGoldCount(5000);
    d.step(0.2f);
    d.back();
    d.step(0.5f);
    EXPECT_TRUE(shows("5,000 G"));
    start();
    // The pick made before the shop opened is still there and now costs its 1,000 of the 5,000.
    EXPECT_EQ(stat().getGoldCount(), 4000);
    EXPECT_EQ(stat().getRemainHeart(), 5);
}

TEST_F(Ready, StartPaysOnceForOneHeartHoweverOftenItIsPressed)
{
    open();
    ASSERT_TRUE(tapTag(200));
    ASSERT_TRUE(tapTag(201));
    d.tap(kStart);
    // The second press comes three frames after the first, before the screen has gone, and must
    // not pay or take a heart again.
    d.frames(3);
    d.tap(kStart);
    d.step(0.3f);
    // 1,000 + 2,000 for the two picks, taken once from 200,000.
    EXPECT_EQ(stat().getGoldCount(), 197000);
    EXPECT_EQ(stat().getRemainHeart(), 5);
    d.step(1.5f);
    EXPECT_TRUE(playing());
    EXPECT_EQ(picks(), (std::vector<int>{5, 4})) << "the play screen gets the picks";
}

TEST_F(Ready, WithoutHeartsThePicksArePaidOnlyWhenTheRefillSecuresOne)
{
    // Four gems pay for one refill at 3, leaving 1.
    setPurse(0, 200000, 4);
    open();
    ASSERT_TRUE(tapTag(200));
    d.tap(kStart);
    d.step(0.4f);
    ASSERT_TRUE(shows(KLocalizedString("popup_no_potion")));
    ASSERT_TRUE(answer(POPUP_RESULT_CANCEL));
    d.step(0.3f);
    EXPECT_EQ(stat().getGoldCount(), 200000) << "no heart, no payment";
    // The cancelled refill leaves the pick in its slot, so the second try starts from the same
    // choice without picking again.
    d.tap(kStart);
    d.step(0.4f);
    ASSERT_TRUE(answer(POPUP_RESULT_OK));
    d.step(0.3f);
    EXPECT_EQ(stat().getGemCount(), 1);
    // The hearts read 5 after the refill and the start together; the gold goes down by the 1,000
    // of the single pick.
    EXPECT_EQ(stat().getRemainHeart(), 5);
    EXPECT_EQ(stat().getGoldCount(), 199000) << "paid once";
    d.step(1.5f);
    EXPECT_TRUE(playing());
}

TEST_F(Ready, LeavingByButtonOrBackKeyDropsThePicksAndTheInstantItem)
{
    // Both rounds share the global picks and instant item, so anything the first way out left
    // behind would also spoil the second round.
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "back button");
        open();
        ASSERT_TRUE(tapTag(202));
        ASSERT_TRUE(tapTag(600));
        if (byKey)
            d.back();
        else
            d.tap(kBack);
        d.step(0.5f);
        EXPECT_EQ(screen(), nullptr);
        EXPECT_TRUE(picks().empty());
        EXPECT_EQ(g_Data._nInstantItem, KGlobalData::kNoInstantItem);
        EXPECT_TRUE(d.find<MainMenuLayer>()->isMenuReady());
    }
}

TEST_F(Ready, TheSpiritIconStandsAloneOnTheParchment)
{
    // Under the "+7" only the board's plain ground may show: a picture of its own there (the purse it once had)
    // reads as one muddled icon.
    open();
    // Lets the opening animation end, since the pixels are read from a picture at rest.
    d.step(1.5f);
    engine::Sprite* spirit = nullptr;
    for (engine::Sprite* sprite : d.findAll<engine::Sprite>(screen()))
        if (frontendtest::showsFrame(sprite, "shop_spirit_7.png"))
            spirit = sprite;
    ASSERT_TRUE(spirit);
    // Taken before the icon is hidden. The box is in the parent's coordinates, which is why the
    // parent converts its points below.
    const engine::Rect box = spirit->getBoundingBox();
    spirit->setVisible(false);
    // The icon must be gone from the drawn picture before pixels are read, or its own colours
    // would be measured.
    d.redraw();
    // Both start at the opposite extreme, so the first pixel replaces them. Brightness is the sum
    // of three channels, 0 to 765.
    int darkest = 255 * 3, lightest = 0;
    // The box, less the dotted rules just above and below it, and a little more room on the left.
    for (float x = box.getMinX() - 8; x <= box.getMaxX() + 2; x += 1) {
        for (float y = box.getMinY() + 4; y <= box.getMaxY() - 4; y += 1) {
            const engine::Color4B c =
                d.pixelAt(testsupport::Driver::toView(spirit->getParent()->convertToWorldSpace({x, y})));
            darkest = std::min(darkest, c.r + c.g + c.b);
            lightest = std::max(lightest, c.r + c.g + c.b);
        }
    }
    // Plain ground may vary by less than 180 in the sum, an average of 60 a channel; a picture
    // underneath would spread further.
    EXPECT_LT(lightest - darkest, 3 * 60) << "something is drawn under the spirit icon";
}

class ReadyLook : public Ready, public testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        Ready::SetUp();
        engine::setCurrentLanguage(GetParam());
    }
};

TEST_P(ReadyLook, PicksAndTheInstantItem)
{
    // On a bare layer, as it slides in over whatever opened it.
    ReadyGameInfo::sharedInstance()->selectMissionStage(GAMEMODE_NORMAL, 2);
    engine::Scene* scene = engine::Scene::create();
    // A plain menu layer is enough as a parent, so nothing of the main menu shows in the pictures.
    auto* host = engine::create<MenuLayerBase>();
    scene->addChild(host);
    LayerReadyLevel::create()->addLayerToParent(host, LAYER_ANIM_LEFT);
    d.run(scene);
    // A tenth of a second catches the screen still on its way in; the longer step below shows it
    // at rest.
    d.step(0.1f);
    shot(std::string("ready_sliding_") + GetParam() + ".png");
    d.step(1.5f);
    shot(std::string("ready_open_") + GetParam() + ".png");
    for (int tag : {200, 205, 209, 600})
        tapTag(tag);
    shot(std::string("ready_picked_") + GetParam() + ".png");
    // Three picks are in the slots by now, so this fourth one still finds a place, and the picture
    // shows its description.
    tapTag(203);
    shot(std::string("ready_item_") + GetParam() + ".png");
}

INSTANTIATE_TEST_SUITE_P(Languages, ReadyLook, ::testing::Values("en", "ja", "ko", "zh"));

} // namespace
