#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <string>

namespace engine {
class AudioEngine;
class Node;
} // namespace engine

/// A sound of the game, by its place in the one table of sound files. 1 to 39 are effects loaded at start, 40 to 42
/// the music tracks, 43 and 44 effects loaded when first played.
enum WavID : int
{
    WAV_NONE = 0,
    WAV_RUNE_CHANGE,
    WAV_RUNE_SELECT,
    WAV_MATCHED,
    WAV_RESULT_TEXT,
    WAV_TOUCH_01,
    WAV_LEVEL_CLEAR,
    WAV_LEVEL_FAILED,
    WAV_LEVEL_GO,
    WAV_ITEM_USE,
    WAV_ITEM_ADD,
    WAV_ITEM_BUY,
    WAV_ITEM_SELL,
    WAV_LIFE_DOWN,
    WAV_HINT,
    WAV_PENALTY_ICE,
    WAV_RUNE_DROP,
    WAV_SPIRIT_ADD,
    WAV_PENALTY_BELL,
    WAV_PENALTY_SNOW,
    WAV_GATHER_SPIRIT,
    WAV_PAPER_UP,
    WAV_CROSS_02,
    WAV_CROSS_03,
    WAV_CROSS_04,
    WAV_CROSS_05,
    WAV_CROSS_06,
    WAV_COMBO_01,
    WAV_COMBO_02,
    WAV_COMBO_03,
    WAV_COMBO_04,
    WAV_COMBO_05,
    WAV_COMBO_06,
    WAV_COMBO_07,
    WAV_UNLOCK,
    WAV_GOLD_BUY,
    WAV_GOOD,
    WAV_EXCELLENT,
    WAV_AMAZING,
    WAV_COMPLETE,
    MUSIC_01,
    MUSIC_02,
    MUSIC_03,
    WAV_WARNING_HEART,
    WAV_STAR,
    WAV_COUNT
};

/// Plays every sound of the game by its WavID, and keeps the two volumes of the options screen.
///
/// Music and effects are on exactly when their volume is above 0; there is no other mute switch. The music track
/// last asked for is remembered even while the music is off, so raising the volume again starts it. The volumes
/// are read from the preference store ("MusicVolume", "FxVolume", 0.9 when absent) and written back only by
/// `saveVolumes`. One manager for the life of the process.
class SoundManager : public engine::Ref
{
public:
    static constexpr const char* kMusicVolumeKey = "MusicVolume";
    static constexpr const char* kFxVolumeKey = "FxVolume";
    static constexpr float kDefaultVolume = 0.9f;
    static constexpr int kNoMusic = -1;

    /// The manager, made (and the effects loaded) on first use.
    static SoundManager* sharedSoundManager();

    /// The file of a sound; empty for an id outside the table.
    static std::string fileName(int id);

    /// Plays an effect once; nothing while effects are off, or for WAV_NONE and ids outside the table.
    void playWav(int id);
    /// The target of a timed call-function action whose data word is the id; `soundData` makes the word.
    void playWavDelay(engine::Node* node, void* id);
    static void* soundData(int id)
    {
        return reinterpret_cast<void*>(static_cast<std::intptr_t>(id)); // NOLINT(performance-no-int-to-ptr)
    }

    /// Plays a track looping; the track already playing goes on undisturbed.
    void playMusic(int id);
    void stopMusic();
    int getCurrentMusic() const { return m_currentMusic; }

    /// Volumes run from 0 (off) to 1; others are brought into that range.
    void setMusicVolume(float volume);
    void setFxVolume(float volume);
    float getMusicVolume() const { return m_musicVolume; }
    float getFxVolume() const { return m_fxVolume; }
    /// Stores both volumes in the preference store and writes it.
    void saveVolumes();

private:
    SoundManager();
    static bool isSound(int id) { return id > WAV_NONE && id < WAV_COUNT; }
    void startMusic(int id);

    int m_currentMusic = kNoMusic;
    bool m_musicOn = true;
    bool m_fxOn = true;
    engine::AudioEngine& m_audio;
    float m_musicVolume = kDefaultVolume;
    float m_fxVolume = kDefaultVolume;
};
