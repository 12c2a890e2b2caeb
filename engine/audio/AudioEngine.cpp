/*
 * Plays effects and one music track through SDL_mixer, opening the device the first time a sound
 * is needed. The outcome of that one attempt is kept in m_device, and the methods that only adjust
 * playback check it rather than open the device themselves. Volumes, music state and the record of
 * requests are kept apart from the mixer, so they stay up to date on a silent machine too.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int mixerVolume(float volume)
{
    // Maps 0 to 1 onto the mixer's integer range, rounding to the nearest step: with a maximum of
    // 128, 0.5 becomes 64.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

AudioEngine& AudioEngine::instance()
{
    static AudioEngine audio;
    return audio;
}

bool AudioEngine::hasDevice()
{
    return open();
}

bool AudioEngine::open()
{
    if (m_device != Device::Unopened)
        return m_device == Device::Open;
    // Set before the attempt so that a failure is remembered: later calls return false at once,
    // without another try or another log line.
    m_device = Device::Silent;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        log("no audio device (%s): the game is silent", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(16);
    m_device = Device::Open;
    // Volumes may have been set while the device was still unopened; this is where they reach the
    // mixer. Channel -1 means all channels.
    Mix_Volume(-1, mixerVolume(m_effectsVolume));
    Mix_VolumeMusic(mixerVolume(m_musicVolume));
    return true;
}

Mix_Chunk* AudioEngine::loadEffect(const std::string& file)
{
    if (!open())
        return nullptr;
    // The cache is keyed by the name as requested, not by the resolved path. Failures are not
    // stored, so a missing file is looked up and logged again on the next call.
    if (auto it = m_effects.find(file); it != m_effects.end())
        return it->second;
    std::string path = FileUtils::instance().fullPathForFilename(file);
    Mix_Chunk* chunk = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (!chunk) {
        log("cannot load sound %s", file.c_str());
        return nullptr;
    }
    m_effects[file] = chunk;
    return chunk;
}

void AudioEngine::preloadEffect(const std::string& file)
{
    loadEffect(file);
}

void AudioEngine::playEffect(const std::string& file)
{
    // Recorded before the device is touched, so requests are also seen on a machine without sound.
    record(PlayedSound::Kind::Effect, file);
    // Channel -1 takes the first free one and 0 means no repeats. When all 16 channels are busy
    // the new sound is dropped.
    if (Mix_Chunk* chunk = loadEffect(file))
        Mix_PlayChannel(-1, chunk, 0);
}

void AudioEngine::setEffectsVolume(float volume)
{
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    if (m_device == Device::Open)
        Mix_Volume(-1, mixerVolume(m_effectsVolume));
}

void AudioEngine::freeMusic()
{
    if (m_music) {
        // Playback is halted before the track it reads from is freed.
        Mix_HaltMusic();
        Mix_FreeMusic(m_music);
        m_music = nullptr;
    }
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    record(PlayedSound::Kind::Music, file);
    // Clears the old track and its paused flag first, so the new one does not start out as paused.
    stopBackgroundMusic();
    m_musicFile = file;
    m_musicLoops = loop;
    m_musicPlaying = true;
    if (!open())
        return;
    std::string path = FileUtils::instance().fullPathForFilename(file);
    m_music = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
    if (!m_music) {
        log("cannot load music %s", file.c_str());
        return;
    }
    // For music, -1 repeats without end and 1 plays the track once.
    Mix_PlayMusic(m_music, loop ? -1 : 1);
}

void AudioEngine::stopBackgroundMusic()
{
    freeMusic();
    m_musicPlaying = false;
    m_musicPaused = false;
}

void AudioEngine::pauseBackgroundMusic()
{
    // Pausing with no track started leaves the flag false.
    m_musicPaused = m_musicPlaying;
    if (m_device == Device::Open)
        Mix_PauseMusic();
}

void AudioEngine::resumeBackgroundMusic()
{
    m_musicPaused = false;
    if (m_device == Device::Open)
        Mix_ResumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    // A paused track is not heard, whatever it will do once resumed.
    if (m_musicPaused)
        return false;
    // A track that is not looping ends by itself; the mixer knows when.
    if (m_musicPlaying && !m_musicLoops && m_music)
        return Mix_PlayingMusic() != 0;
    return m_musicPlaying;
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (m_device == Device::Open)
        Mix_VolumeMusic(mixerVolume(m_musicVolume));
}

void AudioEngine::pauseAllEffects()
{
    if (m_device == Device::Open)
        Mix_Pause(-1);
}

void AudioEngine::resumeAllEffects()
{
    if (m_device == Device::Open)
        Mix_Resume(-1);
}

void AudioEngine::setRecording(bool on)
{
    // The list is emptied when recording is turned off as well as on, so read it before switching
    // off.
    m_recording = on;
    m_played.clear();
}

void AudioEngine::record(PlayedSound::Kind kind, const std::string& file)
{
    if (m_recording)
        m_played.push_back({kind, file});
}

} // namespace engine
