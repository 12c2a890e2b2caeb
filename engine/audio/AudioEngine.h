#pragma once

#include <map>
#include <string>
#include <vector>

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace engine {

/// What the game asked the audio facility to play, in order; kept only while recording is on (the test driver
/// turns it on and reads it).
struct PlayedSound
{
    enum class Kind
    {
        Effect,
        Music
    };
    Kind kind;
    std::string file;
    bool operator==(const PlayedSound&) const = default;
};

/// The audio facility: looping background music and one-shot effects on SDL2_mixer, each with its own volume
/// (0 to 1). Files are resource names found through FileUtils. When no audio device can be opened the game is
/// silent: one log line says so, and every call still works and does nothing audible.
class AudioEngine
{
public:
    static AudioEngine& instance();

    /// Opens the device on first use; true when there is sound.
    bool hasDevice();

    void preloadEffect(const std::string& file);
    void playEffect(const std::string& file);
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);
    float effectsVolume() const { return m_effectsVolume; }

    /// Starts the track from its beginning, replacing any other; it repeats when `loop` is set.
    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    /// True while a track is heard: false once it is stopped or paused, or has ended by itself.
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);
    float backgroundMusicVolume() const { return m_musicVolume; }

    void setRecording(bool on);
    const std::vector<PlayedSound>& playedSounds() const { return m_played; }
    void clearPlayedSounds() { m_played.clear(); }

private:
    AudioEngine() = default;
    bool open();
    Mix_Chunk* loadEffect(const std::string& file);
    void record(PlayedSound::Kind kind, const std::string& file);
    void freeMusic();

    enum class Device
    {
        Unopened,
        Open,
        Silent
    };
    Device m_device = Device::Unopened;
    std::map<std::string, Mix_Chunk*> m_effects;
    Mix_Music* m_music = nullptr;
    std::string m_musicFile;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    bool m_musicLoops = false;
    float m_effectsVolume = 1.0f;
    float m_musicVolume = 1.0f;
    bool m_recording = false;
    std::vector<PlayedSound> m_played;
};

} // namespace engine
