/*
 * Checks which sounds the manager asks the audio engine to play as tracks, volumes and sound
 * numbers change. A SoundStage writes the starting volumes to the preference store, fetches the
 * manager and empties the engine's record. The tests then compare that record, in order, with the
 * tracks or effects they expect. Volumes run from 0 to 1, and 0 means that nothing is started at
 * all, not that it is played silently.
 */
#include "Classes/data/SecurePref.h"
#include "Classes/ui/SoundManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"

#include "tests/support/Driver.h"
#include <limits>

#include <gtest/gtest.h>

using engine::AudioEngine;
using engine::PlayedSound;

namespace {

// Builds the record that the engine is expected to keep for one started track.
PlayedSound music(const char* file)
{
    return {PlayedSound::Kind::Music, file};
}

/// A driver whose preference store holds the given volumes before the manager first reads them.
struct SoundStage
{
    explicit SoundStage(float musicVolume, float fxVolume = 0.9f)
    {
        // The store must be filled before the manager is fetched below, or the manager would start
        // with other volumes than the test asked for.
        SecurePref::sharedInstance()->setFloatForKey(SoundManager::kMusicVolumeKey, musicVolume);
        SecurePref::sharedInstance()->setFloatForKey(SoundManager::kFxVolumeKey, fxVolume);
        sound = SoundManager::sharedSoundManager();
        AudioEngine::instance().clearPlayedSounds();
    }
    const std::vector<PlayedSound>& played() const { return AudioEngine::instance().playedSounds(); }

    // Static, since it is called to initialise a member while the stage is still being built.
    static testsupport::Driver::Options silent()
    {
        testsupport::Driver::Options options;
        options.draw = false;
        return options;
    }
    // Members are built before the constructor's body runs, so the driver is already there when
    // the body reaches for the store and the engine.
    testsupport::Driver driver{silent()};
    SoundManager* sound = nullptr;
};

} // namespace

TEST(SoundManager, SilentMusicRemembersTheTrackForWhenItIsRaised)
{
    SoundStage s(0);
    s.sound->playMusic(MUSIC_01);
    // At volume 0 the engine is not asked at all, but the manager keeps the track, and raising the
    // volume starts it without another playMusic().
    EXPECT_TRUE(s.played().empty());
    EXPECT_FALSE(AudioEngine::instance().isBackgroundMusicPlaying());
    s.sound->setMusicVolume(0.5f);
    EXPECT_EQ(s.played(), std::vector<PlayedSound>{music("Music_01.ogg")});
    EXPECT_TRUE(AudioEngine::instance().isBackgroundMusicPlaying());
}

TEST(SoundManager, SameTrackGoesOnAnotherReplacesIt)
{
    SoundStage s(0.9f);
    s.sound->playMusic(MUSIC_01);
    s.sound->playMusic(MUSIC_01);
    s.sound->playMusic(MUSIC_02);
    // Three asks leave two records: the repeated MUSIC_01 did not begin again.
    EXPECT_EQ(s.played(), (std::vector<PlayedSound>{music("Music_01.ogg"), music("Music_02.ogg")}));
    EXPECT_EQ(s.sound->getCurrentMusic(), MUSIC_02);
}

TEST(SoundManager, VolumeZeroStopsMusicAndRaisingRestartsIt)
{
    SoundStage s(0.9f);
    s.sound->playMusic(MUSIC_02);
    s.sound->setMusicVolume(0);
    EXPECT_FALSE(AudioEngine::instance().isBackgroundMusicPlaying());
    s.sound->setMusicVolume(0.3f); // was off: starts again from its beginning
    s.sound->setMusicVolume(0.7f); // already on: goes on
    // One record from playMusic() and one from raising the volume off 0. Going from 0.3 to 0.7
    // adds none.
    EXPECT_EQ(s.played(), (std::vector<PlayedSound>{music("Music_02.ogg"), music("Music_02.ogg")}));
    EXPECT_TRUE(AudioEngine::instance().isBackgroundMusicPlaying());
}

TEST(SoundManager, StopMusicKeepsTheTrackForTheNextAsk)
{
    SoundStage s(0.9f);
    s.sound->playMusic(MUSIC_02);
    s.sound->stopMusic();
    EXPECT_FALSE(AudioEngine::instance().isBackgroundMusicPlaying());
    s.sound->playMusic(MUSIC_02); // the same track, no longer playing: it starts again
    // Asking for the same track is passed over only while it is playing, so after stopMusic() it
    // gives a second record.
    EXPECT_EQ(s.played(), (std::vector<PlayedSound>{music("Music_02.ogg"), music("Music_02.ogg")}));

    // Stopped while the app is away, the track stays stopped when the app comes back.
    AudioEngine::instance().pauseBackgroundMusic();
    // The music is paused here, not playing. The stop must reach a paused track as well, or the
    // resume below would bring it back.
    s.sound->stopMusic();
    AudioEngine::instance().resumeBackgroundMusic();
    EXPECT_FALSE(AudioEngine::instance().isBackgroundMusicPlaying());
}

TEST(SoundManager, EffectsFollowTheirVolumeAndIgnoreNonSounds)
{
    SoundStage s(0.9f, 0);
    s.sound->playWav(WAV_TOUCH_01);
    // The sound number travels in the data word, and no node is needed for the call.
    s.sound->playWavDelay(nullptr, SoundManager::soundData(WAV_STAR));
    EXPECT_TRUE(s.driver.soundsPlayed().empty());

    // Raised first, so that the silence below comes from the numbers and not from the volume.
    s.sound->setFxVolume(0.4f);
    // Zero, a negative number, WAV_COUNT itself and a number far beyond it: a playable number lies
    // above 0 and below WAV_COUNT.
    for (int id : {0, -1, int{WAV_COUNT}, 1000})
        s.sound->playWav(id);
    s.sound->playWavDelay(nullptr, SoundManager::soundData(WAV_NONE));
    EXPECT_TRUE(s.driver.soundsPlayed().empty());

    s.sound->playWav(WAV_COMPLETE);
    s.sound->playWavDelay(nullptr, SoundManager::soundData(WAV_STAR));
    EXPECT_EQ(s.driver.soundsPlayed(), (std::vector<std::string>{"complete.ogg", "wavStar.ogg"}));
}

TEST(SoundManager, VolumesOutsideTheRangeAreBroughtIntoIt)
{
    // Both stored values are out of range: 7.5 is read as 1 and -3 as 0.
    SoundStage s(7.5f, -3);
    EXPECT_FLOAT_EQ(s.sound->getMusicVolume(), 1);
    EXPECT_FLOAT_EQ(s.sound->getFxVolume(), 0);
    // NaN compares false with everything, so plain range checks could let it through. The volume
    // must read 0 afterwards, in the manager and in the engine.
    s.sound->setFxVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(s.sound->getFxVolume(), 0);
    EXPECT_FLOAT_EQ(AudioEngine::instance().effectsVolume(), 0);
}

TEST(SoundManager, SavedVolumesAreWhatTheStoreKeepsOnDisk)
{
    SoundStage s(0.9f);
    s.sound->setMusicVolume(0.25f);
    s.sound->setFxVolume(0.5f);
    s.sound->saveVolumes();
    FileOps ops;
    // A second store over the same folder has to read what was written there, so values held only
    // in the first store's memory would not pass.
    SecurePref reread(engine::FileUtils::instance().writablePath(), ops);
    // The fallback of -1 is no possible volume, so a missing key cannot be taken for a saved one.
    EXPECT_FLOAT_EQ(reread.getFloatForKey(SoundManager::kMusicVolumeKey, -1), 0.25f);
    EXPECT_FLOAT_EQ(reread.getFloatForKey(SoundManager::kFxVolumeKey, -1), 0.5f);
}
