/*
 * Maps sound ids to file names and passes them to the audio engine, gated by two on/off flags that
 * follow the volumes. The constructor preloads a range of effects and then applies the stored
 * volumes through the same setters the rest of the game uses. The music setter also starts or
 * stops the remembered track when the volume crosses 0. Volume changes stay in memory until they
 * are saved.
 */
#include "Classes/ui/SoundManager.h"

#include "Classes/data/SecurePref.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <array>
#include <cmath>

using engine::AudioEngine;

namespace {

// Indexed directly by WavID, so the order must match the enum: id 5 is "wavTouch_01.ogg". Surplus
// entries fail to compile, but missing ones would leave null pointers at the end.
constexpr std::array<const char*, WAV_COUNT> kFiles = {
    "none",
    "wavRuneChange.ogg",
    "wavRuneSelect.ogg",
    "wavMatched.ogg",
    "wavResultText.ogg",
    "wavTouch_01.ogg",
    "wavLevelClear.ogg",
    "wavLevelFailed.ogg",
    "wavLevelGo.ogg",
    "wavItemUse.ogg",
    "wavItemAdd.ogg",
    "wavItemBuy.ogg",
    "wavItemSell.ogg",
    "wavLifeDown.ogg",
    "wavHint.ogg",
    "wavPenaltyIce.ogg",
    "wavRuneDrop.ogg",
    "wavSpiritAdd.ogg",
    "wavPenaltyBell.ogg",
    "wavPenaltySnow.ogg",
    "wavGatherSpirit.ogg",
    "wavPaperUp.ogg",
    "wavCross_02.ogg",
    "wavCross_03.ogg",
    "wavCross_04.ogg",
    "wavCross_05.ogg",
    "wavCross_06.ogg",
    "wavCombo_01.ogg",
    "wavCombo_02.ogg",
    "wavCombo_03.ogg",
    "wavCombo_04.ogg",
    "wavCombo_05.ogg",
    "wavCombo_06.ogg",
    "wavCombo_07.ogg",
    "wavUnLock.ogg",
    "wavGoldBuy.ogg",
    "wavGood.ogg",
    "wavExcellent.ogg",
    "wavAmazing.ogg",
    "complete.ogg",
    "Music_01.ogg",
    "Music_02.ogg",
    "Music_03.ogg",
    "wavWarningHeart.ogg",
    "wavStar.ogg",
};

constexpr float kFacilityMusicVolume = 0.6f;
constexpr float kFacilityFxVolume = 1.0f;

// A stored or asked volume that is not a number, or lies outside 0..1, is brought into range.
float toVolume(float value)
{
    // clamp would let NaN through. Infinity also becomes 0 here, whereas 1.5 becomes 1.
    if (!std::isfinite(value))
        return 0;
    return std::clamp(value, 0.0f, 1.0f);
}

} // namespace

SoundManager* SoundManager::sharedSoundManager()
{
    // Never destroyed: screens and timed actions may still reach it while the process ends.
    static SoundManager* const manager = new SoundManager();
    return manager;
}

SoundManager::SoundManager() : m_audio(AudioEngine::instance())
{
    m_audio.setBackgroundMusicVolume(kFacilityMusicVolume);
    m_audio.setEffectsVolume(kFacilityFxVolume);
    // The range relies on enum order: an effect added after WAV_COMPLETE is not preloaded.
    for (int id = WAV_RUNE_CHANGE; id <= WAV_COMPLETE; ++id)
        m_audio.preloadEffect(kFiles[id]);
    SecurePref* pref = SecurePref::sharedInstance();
    // No track is remembered yet, so applying the volume here starts no music; a stored 0 turns
    // the music flag off.
    setMusicVolume(pref->getFloatForKey(kMusicVolumeKey, kDefaultVolume));
    setFxVolume(pref->getFloatForKey(kFxVolumeKey, kDefaultVolume));
}

std::string SoundManager::fileName(int id)
{
    if (id < 0 || id >= WAV_COUNT)
        return {};
    return kFiles[id];
}

void SoundManager::playWav(int id)
{
    if (!m_fxOn || !isSound(id))
        return;
    engine::log("play wavID_String : %s", kFiles[id]);
    m_audio.playEffect(kFiles[id]);
}

void SoundManager::playWavDelay(engine::Node*, void* data)
{
    // The pointer carries the id itself and is never dereferenced.
    const auto id = static_cast<int>(reinterpret_cast<std::intptr_t>(data));
    if (!m_fxOn || !isSound(id))
        return;
    m_audio.playEffect(kFiles[id]);
}

void SoundManager::playMusic(int id)
{
    if (!isSound(id))
        return;
    engine::log("playMusic : index-%d, filename-%s", id, kFiles[id]);
    if (m_audio.isBackgroundMusicPlaying() && id == m_currentMusic)
        return;
    // Remembered before the mute check, so that a track requested while music is off can start
    // when the volume rises.
    m_currentMusic = id;
    if (!m_musicOn)
        return;
    startMusic(id);
}

// The id must already have passed isSound, as it indexes the table unchecked.
void SoundManager::startMusic(int id)
{
    if (m_audio.isBackgroundMusicPlaying())
        m_audio.stopBackgroundMusic();
    m_audio.playBackgroundMusic(kFiles[id], true);
}

// The remembered id is kept, so asking for the same track again starts it.
void SoundManager::stopMusic()
{
    // Also a track paused with the app: it must not come back when the app does.
    m_audio.stopBackgroundMusic();
}

void SoundManager::setMusicVolume(float volume)
{
    volume = toVolume(volume);
    m_audio.setBackgroundMusicVolume(volume);
    const bool on = volume > 0;
    // Only crossing 0 starts or stops music: 0.9 to 0.5 just changes loudness, 0.5 to 0 stops the
    // track, and 0 to 0.3 starts the remembered one. The isSound test keeps kNoMusic (-1) from
    // indexing the table.
    if (on != m_musicOn) {
        m_musicOn = on;
        if (on && isSound(m_currentMusic)) {
            engine::log("playMusic : index-%d, filename-%s", m_currentMusic, kFiles[m_currentMusic]);
            if (!m_audio.isBackgroundMusicPlaying())
                m_audio.playBackgroundMusic(kFiles[m_currentMusic], true);
        } else if (!on) {
            stopMusic();
        }
    }
    m_musicVolume = volume;
}

void SoundManager::setFxVolume(float volume)
{
    volume = toVolume(volume);
    m_audio.setEffectsVolume(volume);
    // The flag is checked when an effect is requested, so this setter does not itself stop effects
    // already sounding.
    m_fxOn = volume > 0;
    m_fxVolume = volume;
}

void SoundManager::saveVolumes()
{
    SecurePref* pref = SecurePref::sharedInstance();
    pref->setFloatForKey(kMusicVolumeKey, m_musicVolume);
    pref->setFloatForKey(kFxVolumeKey, m_fxVolume);
    // A failed write is only logged; the volumes in use stay as they are.
    if (!pref->flush())
        engine::logError("SoundManager: the volumes could not be saved");
}
