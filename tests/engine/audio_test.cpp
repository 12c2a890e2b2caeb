#include "engine/audio/AudioEngine.h"

#include <cstdlib>
#include <gtest/gtest.h>

using engine::AudioEngine;
using engine::PlayedSound;

// With no device every call still works, the requests are still on the record, and the state reads as a player
// would expect from a game whose speakers are off.
TEST(AudioSilent, EveryCallWorksWithoutADevice)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto& audio = AudioEngine::instance();
    audio.setRecording(true);
    EXPECT_FALSE(audio.hasDevice());

    audio.preloadEffect("wavTouch_01.ogg");
    audio.playEffect("wavTouch_01.ogg");
    audio.playBackgroundMusic("Music_01.ogg");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "paused music is not heard";
    audio.resumeBackgroundMusic();
    audio.resumeAllEffects();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.setBackgroundMusicVolume(1.5f);
    audio.setEffectsVolume(-1.0f);
    EXPECT_EQ(audio.backgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio.effectsVolume(), 0.0f);
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    std::vector<PlayedSound> expected{{PlayedSound::Kind::Effect, "wavTouch_01.ogg"},
                                      {PlayedSound::Kind::Music, "Music_01.ogg"}};
    EXPECT_EQ(audio.playedSounds(), expected);
}

TEST(AudioDevice, MissingFilesPlayNothingAndBreakNothing)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0); // a device that plays into nothing
    auto& audio = AudioEngine::instance();
    ASSERT_TRUE(audio.hasDevice());
    audio.setRecording(true);
    audio.playEffect("no-such-effect.ogg");
    audio.playBackgroundMusic("no-such-music.ogg", false);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.playedSounds().size(), 2u);
}
