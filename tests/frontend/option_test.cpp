// The options popup: the sliders drive the sound manager while dragged, the screen mode is stored and applied at
// the tap, and only the close button stores the volumes; either way out gives the main menu its back key again.

#include "Classes/data/FileOps.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/SecurePref.h"
#include "Classes/frontend/GameApplication.h"
#include "Classes/frontend/MainMenuLayer.h"
#include "Classes/frontend/OptionLayer.h"
#include "Classes/ui/SoundManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItemSprite.h"
#include "tests/frontend/FrontendFixture.h"
#include "tests/frontend/OverParent.h"

namespace {

using frontendtest::FrontendTest;

// View coordinates of the controls.
constexpr float kMusicY = 273, kEffectsY = 322;
constexpr engine::Vec2 kFullScreenBox{146, 217.5f}, kFixedRatioBox{235, 217.5f}, kCloseButton{160, 395};

// Opens the popup over a plain parent layer and reaches the controls by view position. Expected
// values come from three places: the live sound manager, the nodes on screen, and a preference
// store opened afresh on the same folder.
class Options : public FrontendTest
{
protected:
    OptionLayer* open()
    {
        // The last argument runs when the popup closes, so `closed` tells how often that happened.
        // The step afterwards gives the popup time to settle before a test touches it.
        OptionLayer* options = frontendtest::openOverParent(
            d, [] { return OptionLayer::create(); }, LAYER_ANIM_NONE, [this](engine::Node*) { ++closed; });
        d.step(0.2f);
        return options;
    }
    SoundManager& sound() { return *SoundManager::sharedSoundManager(); }
    /// The view x of a thumb's centre for a volume.
    static float thumbX(float volume) { return OptionLayer::kTrackX + OptionLayer::kTrackLength * volume + 13; }
    bool muteShown(int tag) const
    {
        // A missing node and a hidden one both count as not shown.
        engine::Node* mute = d.findByTag(tag);
        return mute && testsupport::Driver::isShown(mute);
    }
    /// The volumes as the preference file holds them, read by a store of its own.
    std::pair<float, float> storedVolumes() const
    {
        FileOps ops;
        SecurePref fresh(engine::FileUtils::instance().writablePath(), ops);
        // The default of -1 lies outside the volume range 0 to 1, so a key that was not written
        // cannot pass for a stored silence.
        return {fresh.getFloatForKey(SoundManager::kMusicVolumeKey, -1),
                fresh.getFloatForKey(SoundManager::kFxVolumeKey, -1)};
    }
    // open() does not reset this; a test that opens the popup several times sets it back to 0
    // itself.
    int closed = 0;
};

TEST_F(Options, TheMusicThumbAtTheLeftEndMutesAndBackStartsTheTrackAgain)
{
    sound().setMusicVolume(0.5f);
    // Music has to be running first, otherwise the check that muting stopped it would hold without
    // the drag doing anything.
    sound().playMusic(MUSIC_01);
    open();
    // The finger ends left of the track and 80 points off its row. The volume must stop at exactly
    // 0, and the drag must go on although the finger has left the slider.
    d.drag({thumbX(0.5f), kMusicY}, {-40, kMusicY + 80});
    EXPECT_EQ(sound().getMusicVolume(), 0);
    EXPECT_FALSE(engine::AudioEngine::instance().isBackgroundMusicPlaying());
    EXPECT_TRUE(muteShown(OptionLayer::kMusicMuteTag));
    EXPECT_FALSE(muteShown(OptionLayer::kEffectsMuteTag));
    shot("option_muted.png");
    // Starts from where the muted thumb now stands and overshoots to the right, which must give
    // exactly 1.
    d.drag({thumbX(0), kMusicY}, {400, kMusicY});
    EXPECT_EQ(sound().getMusicVolume(), 1);
    EXPECT_TRUE(engine::AudioEngine::instance().isBackgroundMusicPlaying());
    EXPECT_FALSE(muteShown(OptionLayer::kMusicMuteTag));
}

TEST_F(Options, OnlyADragFromAThumbMovesItsOwnVolume)
{
    sound().setMusicVolume(0.5f);
    sound().setFxVolume(0.5f);
    open();
    // Beside the thumb, on the track: nothing moves.
    d.drag({150, kMusicY}, {250, kMusicY});
    EXPECT_EQ(sound().getMusicVolume(), 0.5f);
    // From the effects thumb: the finger's x, wherever it goes, sets the effects alone.
    d.drag({thumbX(0.5f), kEffectsY}, {OptionLayer::kTrackX + OptionLayer::kTrackLength * 0.25f, 100});
    EXPECT_NEAR(sound().getFxVolume(), 0.25f, 0.01f);
    EXPECT_EQ(sound().getMusicVolume(), 0.5f);
}

TEST_F(Options, TheScreenModeIsStoredAndAppliedAtTheTap)
{
    struct Case
    {
        engine::Vec2 box;
        bool fullScreen;
        engine::ResolutionPolicy policy;
    };
    open();
    // The fixed ratio box is tapped twice running: a tap on the mode already chosen must leave it
    // chosen, not toggle it.
    for (const Case& c : {Case{kFixedRatioBox, false, engine::ResolutionPolicy::ShowAll},
                          Case{kFixedRatioBox, false, engine::ResolutionPolicy::ShowAll},
                          Case{kFullScreenBox, true, engine::ResolutionPolicy::ExactFit}}) {
        d.tap(c.box);
        d.frames(2);
        FileOps ops;
        SecurePref fresh(engine::FileUtils::instance().writablePath(), ops);
        // The default is the opposite of the expected value, so a missing key fails the check.
        EXPECT_EQ(fresh.getBoolForKey(GameApplication::kFullScreenKey, !c.fullScreen), c.fullScreen);
        EXPECT_EQ(engine::Director::instance().getResolutionPolicy(), c.policy);
    }
    EXPECT_EQ(closed, 0);
}

TEST_F(Options, TheCloseButtonStoresTheVolumesAndTheBackKeyDoesNot)
{
    struct Case
    {
        bool closeButton;
        float stored;
    };
    sound().setMusicVolume(0.9f);
    sound().setFxVolume(0.9f);
    // Puts 0.9 for both volumes into the file, the baseline that shows whether a later way out
    // wrote anything.
    sound().saveVolumes();
    // The back key goes first because it must leave 0.9 in the file; once the close button has
    // stored 0, that difference could no longer be seen.
    for (const Case& c : {Case{false, 0.9f}, Case{true, 0}}) {
        SCOPED_TRACE(c.closeButton);
        closed = 0;
        open();
        // The thumb is looked up from the current volume, since the first round's drag has already
        // moved the effects away from 0.9.
        d.drag({thumbX(sound().getFxVolume()), kEffectsY}, {0, kEffectsY});
        if (c.closeButton)
            d.tap(kCloseButton);
        else
            d.back();
        d.frames(2);
        EXPECT_EQ(d.find<OptionLayer>(), nullptr);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(storedVolumes(), std::make_pair(0.9f, c.stored));
    }
}

TEST_F(Options, TheMenusBackKeyWorksAgainAfterEitherWayOut)
{
    LoginInfo::sharedInstance()->updateCurrentDay();
    engine::UserDefault::instance().setBoolForKey("need_tutorial", false);
    for (bool closeButton : {true, false}) {
        SCOPED_TRACE(closeButton);
        d.run(MainMenuLayer::scene(SUBLAYER_EASY));
        d.step(0.3f);
        MainMenuLayer* menu = d.find<MainMenuLayer>();
        engine::MenuItemSprite* setting = nullptr;
        // The settings item is recognised by its x position, so moving it in the menu means
        // changing this number too.
        for (auto* item : d.findAll<engine::MenuItemSprite>())
            if (item->getPosition().x == 254.5f)
                setting = item;
        ASSERT_TRUE(d.tap(setting));
        d.step(0.2f);
        ASSERT_TRUE(d.find<OptionLayer>());
        if (closeButton)
            d.tap(kCloseButton);
        else
            d.back();
        d.step(0.2f);
        ASSERT_EQ(d.find<OptionLayer>(), nullptr);
        EXPECT_TRUE(menu->isMenuReady());
        // With the popup gone, the key must reach the menu itself and take it from the easy list
        // back to the mode selection.
        d.back();
        d.step(0.4f);
        EXPECT_EQ(menu->getSubLayerType(), SUBLAYER_SELECT_MODE);
    }
}

class OptionLook : public Options, public testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        // Set ahead of the base set-up, so the language is already in force for whatever that
        // builds.
        engine::setCurrentLanguage(GetParam());
        Options::SetUp();
    }
};

TEST_P(OptionLook, ThePopup)
{
    sound().setFxVolume(0);
    open();
    EXPECT_TRUE(muteShown(OptionLayer::kEffectsMuteTag));
    shot(std::string("option_") + GetParam() + ".png");
}

INSTANTIATE_TEST_SUITE_P(Languages, OptionLook, ::testing::Values("en", "ja", "ko", "zh"));

} // namespace
