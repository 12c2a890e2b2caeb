// The application object: the screen geometry it starts with, the first scene, and the background.

#include "Classes/data/SecurePref.h"
#include "Classes/frontend/GameApplication.h"
#include "Classes/frontend/MainTitle.h"
#include "Classes/ui/PropValueSprite.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/platform/NotificationCenter.h"
#include "tests/frontend/FrontendFixture.h"

namespace {

using frontendtest::FrontendTest;

/// Whether "IsFullScreenMode" is stored, and as what.
enum class Stored
{
    Nothing,
    FullScreen,
    LetterBox
};

// Runs the start-up test once per stored state; the fixture's driver d advances the frames.
class AppStart : public FrontendTest, public ::testing::WithParamInterface<Stored>
{
};

TEST_P(AppStart, TheGameStartsOnTheTitleStretchedUnlessTheLetterBoxWasChosen)
{
    // With Nothing the key stays unwritten, so the run shows the application's own default.
    // FullScreen writes true and LetterBox false, before the launch that is to pick the setting
    // up.
    if (GetParam() != Stored::Nothing)
        SecurePref::sharedInstance()->setBoolForKey(GameApplication::kFullScreenKey, GetParam() == Stored::FullScreen);
    GameApplication app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    d.step(0.3f);
    engine::Director& director = engine::Director::instance();
    // Only LetterBox expects ShowAll; Nothing shares ExactFit with FullScreen, so a missing key
    // has to count as full screen.
    EXPECT_EQ(director.getResolutionPolicy(),
              GetParam() == Stored::LetterBox ? engine::ResolutionPolicy::ShowAll : engine::ResolutionPolicy::ExactFit);
    EXPECT_EQ(director.getWinSize().width, 320);
    EXPECT_EQ(director.getWinSize().height, 568);
    EXPECT_TRUE(d.find<MainTitle>());
}

std::string storedName(const ::testing::TestParamInfo<Stored>& info)
{
    switch (info.param) {
    case Stored::Nothing:
        return "Nothing";
    case Stored::FullScreen:
        return "FullScreen";
    // Leaves the switch for the return below it, so the function ends in a return whatever the
    // value.
    case Stored::LetterBox:
        break;
    }
    return "LetterBox";
}

INSTANTIATE_TEST_SUITE_P(Setting, AppStart, ::testing::Values(Stored::Nothing, Stored::FullScreen, Stored::LetterBox),
                         storedName);

TEST_F(FrontendTest, TheBackgroundHoldsTheGameUntilItComesBack)
{
    std::vector<std::string> notices;
    auto& centre = engine::NotificationCenter::instance();
    // Registered before the launch so that its foreground notice is caught too. The lambda copies
    // name, which changes with the loop, but refers to notices, whose address also serves as the
    // observer's identity.
    for (const char* name : {GameApplication::kForegroundNotice, GameApplication::kBackgroundNotice})
        centre.addObserver(&notices, name, [&notices, name](engine::Ref*) { notices.emplace_back(name); });

    GameApplication app;
    app.applicationDidFinishLaunching();
    app.applicationDidEnterBackground();
    // Ten times the title's delay, so the sprite would be there had the frames gone on running.
    d.step(1.0f);
    // The title's start-up, due a tenth of a second in, waits with the frame loop.
    EXPECT_EQ(d.find<PropValueSprite>(), nullptr);
    app.applicationWillEnterForeground();
    d.step(0.3f);
    EXPECT_TRUE(d.find<PropValueSprite>());
    // The title's music stops with the game in the background and goes on when it comes back.
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    app.applicationDidEnterBackground();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // The launch gives the first foreground notice, and the two trips to the background add a pair
    // each: 1 + 2 * 2 = 5, in this order.
    EXPECT_EQ(notices, (std::vector<std::string>{GameApplication::kForegroundNotice, GameApplication::kBackgroundNotice,
                                                 GameApplication::kForegroundNotice, GameApplication::kBackgroundNotice,
                                                 GameApplication::kForegroundNotice}));
    // The lambdas refer to a local vector, so they must be gone before it is destroyed. The checks
    // above are EXPECTs, which don't return early on failure.
    centre.removeAllObservers(&notices);
}

} // namespace
