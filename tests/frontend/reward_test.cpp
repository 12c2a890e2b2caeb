// The popups of the sign-in: the daily reward, the event banners and the nickname, the last against the real
// server on loopback.

#include "Classes/data/KDataBase.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/RewardInfo.h"
#include "Classes/data/StringUtil.h"
#include "Classes/frontend/DailyRewardLayer.h"
#include "Classes/frontend/EventPopupLayer.h"
#include "Classes/frontend/LayerInputNick.h"
#include "Classes/services/QXHttpRequest.h"
#include "Classes/ui/LayerWait.h"
#include "desktop/host/DesktopServices.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Language.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItemSprite.h"
#include "server/StandInServer.h"
#include "tests/frontend/FrontendFixture.h"
#include "tests/frontend/StageTables.h"

#include <SDL.h>
#include <SDL_image.h>
#include <json/json.h>

#include <algorithm>
#include <fstream>

namespace {

using frontendtest::FrontendTest;

// View points of the back tab at the top left of the event popup, and of the nickname popup's OK button.
constexpr engine::Vec2 kBack{33, 32}, kNicknameOk{160, 334};

// Each test shows its popup through show(), which builds a fresh scene and forgets the answers of
// the popup before. An expectation on results therefore concerns the last popup shown, and
// comparing the whole vector also proves that it answered once.
class SignInPopups : public FrontendTest
{
protected:
    /// Shows the popup on a bare scene and keeps what its handler is told.
    template <class P> P* show(P* popup)
    {
        // The fixture keeps only a plain pointer to the host layer. It is good for as long as this
        // scene is up, and the next call replaces it.
        engine::Scene* scene = engine::Scene::create();
        host = engine::Layer::create();
        scene->addChild(host);
        results.clear();
        popup->setPopupHandler([this](LayerPopup* answered) { results.push_back(answered->getPopupResult()); });
        host->addChild(popup, 100);
        d.run(scene);
        return popup;
    }
    static void setRewards(const std::vector<std::string>& days) { frontendtest::setRewards(days); }
    // Looks at the sounds since the last clearSounds(). The list is held in a local so that both
    // ends of the search belong to the same container.
    bool played(const std::string& file) const
    {
        const auto sounds = d.soundsPlayed();
        return std::find(sounds.begin(), sounds.end(), file) != sounds.end();
    }
    // Finds the sprites that draw a given picture by comparing texture and rectangle with a probe
    // made from the same file. The rectangle matters where several pictures share one texture. The
    // probe is never added to the scene, and a null probe gives an empty list.
    std::vector<engine::Sprite*> sprites(const std::string& file) const
    {
        std::vector<engine::Sprite*> out;
        engine::Sprite* probe = engine::Sprite::create(file);
        for (engine::Sprite* sprite : d.findAll<engine::Sprite>())
            if (probe && sprite->getTexture() == probe->getTexture() &&
                sprite->getTextureRect() == probe->getTextureRect())
                out.push_back(sprite);
        return out;
    }
    // Null until the first show(); EventBanners searches below it.
    engine::Layer* host = nullptr;
    std::vector<int> results;
};

// Daily reward --------------------------------------------------------------------------------------------------------

TEST_F(SignInPopups, TheDaysReachedAreStampedAndTodaysStampIsPressedOn)
{
    // An entry reads day/kind/amount: "3/2/1" is one gem on day 3 and "4/1/3000" is 3000 gold on
    // day 4. Kind 2 stands on days 3 and 5, hence the two gem pictures expected below.
    setRewards({"1/1/1000", "2/1/2000", "3/2/1", "4/1/3000", "5/2/2", "6/1/5000"});
    struct Case
    {
        int loginDay;
        size_t stamps;
        std::string line;
    };
    // Built from the text tables at run time, so the expectation follows the current language
    // instead of fixing an English wording.
    const std::string gems = StringUtil::getFormatString(KLocalizedString("format_gem_count").c_str(), 1);
    // Login 3 is a day on the card: three stamps, the last still to be pressed. Login 7 lies past
    // the six entries: the card is full with five stamps, and the line names 1000G, the amount the
    // first entry carries.
    const Case cases[] = {{3, 3, gems}, {7, 5, "1000G"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loginDay);
        LoginInfo::sharedInstance()->setLoginCount(c.loginDay);
        // Without this the stamp sound of the first case would still be listed in the second,
        // where played() must be false.
        d.clearSounds();
        show(DailyRewardLayer::create());
        const auto stamps = sprites("reward_stamp.png");
        ASSERT_EQ(stamps.size(), c.stamps);
        EXPECT_EQ(sprites("reward_gem.png").size(), 2u) << "days 3 and 5";
        const std::string line =
            StringUtil::getFormatString(KLocalizedString("format_daily_reward").c_str(), c.loginDay, c.line.c_str());
        EXPECT_TRUE(shows(line));
        const bool today = c.loginDay <= DailyRewardLayer::kDays;
        // The last sprite found is taken for the latest day's stamp. On a day of the card it
        // starts invisible at double size and is pressed on; past the card it is there in full
        // from the start.
        EXPECT_EQ(stamps.back()->getOpacity(), today ? 0 : 255);
        EXPECT_EQ(stamps.back()->getScale(), today ? 2.0f : 1.0f);
        // The two steps bracket the moment of the stamp: no sound after 0.35 seconds, but sound,
        // full opacity and normal size by 0.95 seconds.
        d.step(0.35f);
        EXPECT_FALSE(played("wavResultText.ogg"));
        d.step(0.6f);
        EXPECT_EQ(played("wavResultText.ogg"), today);
        EXPECT_EQ(stamps.back()->getScale(), 1.0f);
        EXPECT_EQ(stamps.back()->getOpacity(), 255);
    }
}

TEST_F(SignInPopups, TheRewardPopupReportsOkByButtonAndCancelByKey)
{
    setRewards({"1/1/1000"});
    LoginInfo::sharedInstance()->setLoginCount(1);
    show(DailyRewardLayer::create());
    d.step(1);
    ASSERT_TRUE(answer(POPUP_RESULT_OK));
    d.step(0.3f);
    // The second show() empties results, so the OK of the first popup is gone and the vector
    // compared below holds the cancel alone. The OK itself is checked by answer().
    show(DailyRewardLayer::create());
    d.back();
    d.step(0.3f);
    EXPECT_EQ(results, std::vector<int>{POPUP_RESULT_CANCEL});
    EXPECT_EQ(topPopup(), nullptr);
}

TEST_F(SignInPopups, AnEmptyRewardTableShowsNoReward)
{
    setRewards({});
    // Setting an empty list need not empty the table. If entries remain, the expectations below do
    // not apply and the test is skipped.
    if (RewardInfo::getRewardCount() > 0)
        GTEST_SKIP() << "the table keeps what it had";
    LoginInfo::sharedInstance()->setLoginCount(2);
    show(DailyRewardLayer::create());
    EXPECT_TRUE(sprites("reward_gold.png").empty());
    EXPECT_TRUE(sprites("reward_gem.png").empty());
    // Gold amounts are written like "1000G", so a capital G in a label of the scene would mean
    // that a reward is shown.
    for (const std::string& text : d.labelTexts())
        EXPECT_EQ(text.find('G'), std::string::npos) << text;
}

// Event banners ---------------------------------------------------------------------------------------------------

class EventBanners : public SignInPopups
{
protected:
    /// Three events: a banner with a link, a missing banner, and a picture far larger than the screen.
    void SetUp() override
    {
        SignInPopups::SetUp();
        Json::Value list(Json::arrayValue);
        for (auto [banner, link] :
             {std::pair{"http://127.0.0.1/spring.png", "http://127.0.0.1/spring"},
              std::pair{"http://127.0.0.1/missing.png", ""}, std::pair{"http://127.0.0.1/huge.png", ""}}) {
            Json::Value event;
            event["banner"] = banner;
            event["link"] = link;
            list.append(event);
        }
        LoginInfo::sharedInstance()->updateEventList(list);
        // The pictures are put where QXHttpRequest keeps the file for each address. No file is
        // written for missing.png, which makes the second event the one without a picture.
        writePicture("http://127.0.0.1/spring.png", 600, 900);
        writePicture("http://127.0.0.1/huge.png", 4000, 1000);
    }
    static void writePicture(const std::string& url, int width, int height)
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 40, 90, 160, 255));
        IMG_SavePNG(surface, QXHttpRequest::getFilenameFromUrl(url).c_str());
        SDL_FreeSurface(surface);
    }
    engine::Node* banner() const { return d.findByTag(EventPopupLayer::kEventTag, host); }
    // Knows the link button by its place alone: view points count down from the top left, so y
    // over 500 and x over 200 is the lower right. The back tab at (33, 32) fails both tests.
    bool linkShown() const
    {
        for (auto* item : d.findAll<engine::MenuItemSprite>(host))
            if (testsupport::Driver::centreOf(item).y > 500 && testsupport::Driver::centreOf(item).x > 200)
                return true;
        return false;
    }
};

TEST_F(EventBanners, TheBackButtonPagesThroughTheEventsAndClosesAfterTheLast)
{
    // The index is static and outlives a popup, so it is set back to make the first event the
    // first page.
    EventPopupLayer::setCurrnetEventIndex(0);
    show(EventPopupLayer::create());
    d.step(1.5f);
    ASSERT_NE(banner(), nullptr);
    // The picture is 600 by 900 pixels at two pixels to the point.
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(banner())->getScale(), 1) << "300 by 450 points fit as they are";
    EXPECT_TRUE(linkShown());
    shot("event_first.png");
    d.clearSounds();
    d.tap(kBack);
    d.step(0.2f);
    EXPECT_FALSE(linkShown()) << "the second event's link is no web address";
    EXPECT_EQ(d.find<EventPopupLayer>()->getShownEvent().getBannerUrl(), "http://127.0.0.1/missing.png");
    EXPECT_FALSE(testsupport::Driver::isShown(banner())) << "a page without its banner";
    d.tap(kBack);
    d.step(0.2f);
    ASSERT_NE(banner(), nullptr);
    // 4000 by 1000 pixels are 2000 by 500 points. The width has to shrink to the 320 points of the
    // screen, a scale of 0.16, which leaves a height of 80.
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(banner())->getScale(), 320.0f / 2000);
    EXPECT_FALSE(linkShown()) << "the third event has no link";
    // Turning a page is silent; the touch sound checked further down belongs to the tap that
    // closes the popup.
    EXPECT_TRUE(d.soundsPlayed().empty());
    shot("event_huge.png");
    d.tap(kBack);
    d.step(0.3f);
    EXPECT_EQ(results, std::vector<int>{POPUP_RESULT_OK});
    EXPECT_TRUE(played("wavTouch_01.ogg"));
    EXPECT_EQ(d.find<EventPopupLayer>(), nullptr);
}

TEST_F(EventBanners, TheBackKeySkipsTheRestAndAPictureThatIsNoneShowsNothing)
{
    // The file keeps its name but holds text, so it is found and then fails to load as a picture.
    // The stream is a temporary, closed at the end of this statement and so before the popup is
    // created.
    std::ofstream(QXHttpRequest::getFilenameFromUrl("http://127.0.0.1/spring.png"), std::ios::trunc)
        << "<html>not found</html>";
    EventPopupLayer::setCurrnetEventIndex(0);
    show(EventPopupLayer::create());
    d.step(0.5f);
    // Passes both when no node carries the tag and when the node that does is no sprite.
    EXPECT_EQ(banner() ? dynamic_cast<engine::Sprite*>(banner()) : nullptr, nullptr);
    d.tap({160, 284}); // the mask over the page does not close it
    d.step(0.3f);
    EXPECT_TRUE(results.empty());
    d.back();
    d.step(0.3f);
    // One press ends the popup although two events are still to come, and it reports cancel where
    // paging to the end reports OK.
    EXPECT_EQ(results, std::vector<int>{POPUP_RESULT_CANCEL});
}

// Nickname --------------------------------------------------------------------------------------------------------

TEST_F(SignInPopups, AnEmptyNicknameOnlyChangesTheMessageAndTheBackKeyIsDead)
{
    startServer();
    LayerInputNick* popup = show(LayerInputNick::create());
    d.step(0.3f);
    // Names with no character that shows, then nothing typed: each is refused as the empty one, before the server.
    for (const char* blank : {"   ", "\u3000\u3000", "\u200b", ""}) {
        SCOPED_TRACE(testing::PrintToString(blank));
        if (*blank) {
            ASSERT_TRUE(d.tap(popup->getEditBox()));
            d.type(blank);
            // Shows that the blanks did reach the field, so the refusal comes from the popup and
            // not from lost input.
            ASSERT_EQ(popup->getEditBox()->getText(), blank);
        }
        d.tap(kNicknameOk);
        d.step(0.5f);
        EXPECT_TRUE(shows(KLocalizedString("alert_no_nickname")));
        // A request that had already finished would leave none in flight either; the member uid,
        // still 0, rules out a registration that went through.
        EXPECT_EQ(QXHttpRequest::inFlightCount(), 0u);
        EXPECT_EQ(LoginInfo::sharedInstance()->getMemberUid(), 0);
        // A refused name stays in the field, and the next one would be typed behind it.
        popup->getEditBox()->setText("");
    }
    d.back();
    d.step(0.3f);
    EXPECT_TRUE(results.empty());
    EXPECT_NE(d.find<LayerInputNick>(), nullptr);
}

TEST_F(SignInPopups, ANicknameInAnyScriptRegistersAndClosesThePopup)
{
    struct Case
    {
        const char* typed;
        const char* kept;
    };
    // At most eight characters, counted as characters; marks of the preference file and of the styled label are
    // plain letters here.
    const Case cases[] = {{"Runemaster", "Runemast"}, {"룬|$%마스터", "룬|$%마스터"}};
    // "Runemaster" has ten letters and loses the last two. The second name has seven characters
    // but fifteen bytes in UTF-8, so a limit counted in bytes would cut it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        startServer();
        LayerInputNick* popup = show(LayerInputNick::create());
        d.step(0.3f);
        ASSERT_TRUE(d.tap(popup->getEditBox()));
        d.type(c.typed);
        EXPECT_EQ(popup->getEditBox()->getText(), c.kept);
        d.pressReturn();
        ASSERT_TRUE(stepUntil([&] { return !results.empty(); }));
        EXPECT_EQ(results, std::vector<int>{POPUP_RESULT_OK});
        EXPECT_GT(LoginInfo::sharedInstance()->getMemberUid(), 0);
        d.step(0.5f);
        EXPECT_EQ(d.find<LayerInputNick>(), nullptr);
        // The client side goes before the server it talks to, and the next round starts both anew.
        services.reset();
        server->stop();
    }
}

TEST_F(SignInPopups, AFailedRegistrationLeavesThePopupForAnotherTry)
{
    startServer();
    // The port is noted before the stop because the client goes on using this address. A server
    // started later on the same port is reached without setting up the client again.
    const int port = server->port();
    server->stop();
    LayerInputNick* popup = show(LayerInputNick::create());
    d.step(0.3f);
    ASSERT_TRUE(d.tap(popup->getEditBox()));
    d.type("Rune");
    d.tap(kNicknameOk);
    // Waits for a second popup on top of the nickname popup, the one that reports the failure. Its
    // OK button starts the retry below.
    ASSERT_TRUE(stepUntil([&] { return topPopup() != popup && topPopup() != nullptr; }));
    d.step(0.5f);
    shot("nickname_failed.png");
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(testsupport::Driver::isShown(popup));

    // The server is back: the retry registers the name and the popup goes.
    server = std::make_unique<tessarion::server::StandInServer>(tessarion::server::StandInServerOptions{
        port, (folder / "server.db").string(), tessarion::server::StandInServer::defaultStagesFolder(), {}, {}});
    ASSERT_TRUE(server->start()) << server->error();
    ASSERT_TRUE(answer(POPUP_RESULT_OK));
    ASSERT_TRUE(stepUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<int>{POPUP_RESULT_OK});
    EXPECT_GT(LoginInfo::sharedInstance()->getMemberUid(), 0);
}

// Runs once for each language. The language is set after the common setup but before a popup is
// built, and it is part of each picture's name so that the runs do not overwrite one another.
class SignInPopupsLook : public SignInPopups, public testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        SignInPopups::SetUp();
        engine::setCurrentLanguage(GetParam());
    }
};

TEST_P(SignInPopupsLook, RewardMidStampAndNickname)
{
    setRewards({"1/1/1000", "2/1/2000", "3/2/1", "4/1/3000", "5/2/2"});
    LoginInfo::sharedInstance()->setLoginCount(4);
    show(DailyRewardLayer::create());
    // At 0.2 seconds the stamp is still on its way down, as the sound is not due before 0.35;
    // after the further second it has landed.
    d.step(0.2f);
    shot(std::string("reward_stamping_") + GetParam() + ".png");
    d.step(1.0f);
    shot(std::string("reward_") + GetParam() + ".png");
    LayerInputNick* popup = show(LayerInputNick::create());
    d.step(0.3f);
    // A character that no face holds is refused where it was typed, and the field shows what to change.
    d.tap(popup->getEditBox());
    d.type("ルーン😀");
    d.tap(kNicknameOk);
    d.step(0.1f);
    EXPECT_TRUE(shows(KLocalizedString("alert_nickname_undrawable")));
    shot(std::string("nickname_refused_") + GetParam() + ".png");
    d.tap(popup->getEditBox());
    // Takes off the last character typed, the emoji, and leaves the three that can be drawn.
    d.backspace();
    d.tap(kNicknameOk); // no server: the text stays, the message is the last one
    d.step(0.1f);
    shot(std::string("nickname_") + GetParam() + ".png");
}

INSTANTIATE_TEST_SUITE_P(Languages, SignInPopupsLook, ::testing::Values("en", "ja", "ko", "zh"));

} // namespace
