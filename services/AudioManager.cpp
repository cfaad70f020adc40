/*
 * Plays music and sounds by key, through one music source and up to eight sound sources that
 * mirror the channels of the audio device. Created registers the manager with the world's
 * services, and Start builds the sources, so play requests before Start do nothing. The two
 * enabled flags outlive any single source and are copied into the sources when these are built or
 * switched. Fades act on the device's music volume and are killed before any other change to the
 * music.
 */
#include "services/AudioManager.h"

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "services/AudioDB.h"

#include <algorithm>

namespace MyGame::Services {

AudioManager::~AudioManager()
{
    Engine::WorldServices& services = GetWorld().GetServices();
    // Withdraws the registration only if it is still this manager's, so another one registered
    // since then stays in place.
    if (services.Find<AudioManager>() == this)
        services.Lend<AudioManager>(nullptr);
}

AudioManager* AudioManager::Instance()
{
    return Engine::World::FindCurrent<AudioManager>();
}

void AudioManager::Created()
{
    GetWorld().GetServices().Lend(this);
    GetGameObject().SetSurvivesSceneLoads();
    _musicSources.clear();
    _soundSources.clear();
}

void AudioManager::Start()
{
    _audioDB = &AudioDB::Instance();
    Source music;
    music.enabled = _musicEnabled;
    _musicSources.push_back(music);
    // A device with 4 channels gives 4 sources and a warning; channel numbers run from 0.
    int sounds = std::min(SOUND_SOURCES_COUNT, _audio.GetChannelCount());
    if (sounds < SOUND_SOURCES_COUNT)
        Engine::Log::Warning(Engine::Str("AudioManager: the audio device has ", _audio.GetChannelCount(),
            " channels; sounds play on ", sounds, " instead of ", SOUND_SOURCES_COUNT));
    for (int i = 0; i < sounds; ++i) {
        Source sound;
        sound.channel = i;
        sound.enabled = _soundEnabled;
        _soundSources.push_back(sound);
    }
}

void AudioManager::Destroyed()
{
    // The device lives on after the manager, so its channels are stopped here rather than left
    // playing.
    KillFades();
    for (auto* sources : { &_musicSources, &_soundSources })
        for (const Source& source : *sources)
            Stop(source);
    Engine::WorldServices& services = GetWorld().GetServices();
    if (services.Find<AudioManager>() == this)
        services.Lend<AudioManager>(nullptr);
}

const AudioDB& AudioManager::Table() const
{
    // Falls back to the shared table for calls that come before Start has stored it.
    return _audioDB ? *_audioDB : AudioDB::Instance();
}

bool AudioManager::IsPlaying(const Source& source) const
{
    if (!source.enabled)
        return false;
    return source.channel == Source::Music ? _audio.IsMusicPlaying() : _audio.IsPlaying(source.channel);
}

void AudioManager::Play(const Source& source)
{
    if (source.channel == Source::Music)
        _audio.PlayMusic(source.clip, source.loop);
    else
        _audio.Play(source.channel, source.clip, source.loop);
}

void AudioManager::Stop(const Source& source)
{
    if (source.channel == Source::Music)
        _audio.StopMusic();
    else
        _audio.Stop(source.channel);
}

// Replay applies only to a source that was off and has a clip, so enabling music that is already
// on does not restart it.
void AudioManager::SetEnabled(std::vector<Source>& sources, bool enabled, bool replay)
{
    for (Source& source : sources) {
        bool was = source.enabled;
        source.enabled = enabled;
        if (!enabled)
            Stop(source);
        else if (!was && replay && !source.clip.empty())
            Play(source);
    }
}

void AudioManager::SetMusicEnabled(bool enabled)
{
    _musicEnabled = enabled;
    // A fade left running would stop the music when it completes, even if music had just been
    // switched on again.
    KillFades();
    // Music comes back from its beginning; a one-off sound cut off when sound was switched
    // off is over and does not come back.
    SetEnabled(_musicSources, enabled, true);
}

void AudioManager::SetSoundEnabled(bool enabled)
{
    _soundEnabled = enabled;
    SetEnabled(_soundSources, enabled, false);
}

void AudioManager::PlayMusic(const std::string& musicKey)
{
    const std::string* clip = Table().GetMusic(musicKey);
    if (!clip || _musicSources.empty())
        return;
    KillFades();
    Source& source = _musicSources.front();
    source.enabled = _musicEnabled;
    // The clip is stored even while music is off, so that SetMusicEnabled can start it later.
    source.clip = *clip;
    source.loop = true;
    // Sets full volume whatever level a fade left behind.
    _audio.SetMusicVolume(1.0f);
    if (source.enabled)
        Play(source);
    else
        Stop(source);
}

void AudioManager::PlaySound(const std::string& soundKey, bool ignoreSameSound)
{
    const std::string* clip = Table().GetSound(soundKey);
    if (!_soundEnabled || !clip || _soundSources.empty())
        return;
    // By default a clip that is still sounding on some channel is not started a second time.
    if (!ignoreSameSound) {
        for (const Source& source : _soundSources)
            if (IsPlaying(source) && source.clip == *clip)
                return;
    }
    // Takes the first idle channel. When all are busy the new sound is dropped with a warning and
    // the playing ones go on.
    for (Source& source : _soundSources) {
        if (IsPlaying(source))
            continue;
        source.clip = *clip;
        source.loop = false;
        Play(source);
        return;
    }
    Engine::Log::Warning("All channels busy: sound " + soundKey + "!");
}

// The enabled flag, the table and the free channels are checked when the delay ends, not now.
// Passing false picks the overload that plays at once.
void AudioManager::PlaySound(const std::string& soundKey, float delay)
{
    DoActionAfterDelay(delay, [this, soundKey] { PlaySound(soundKey, false); });
}

void AudioManager::StopMusic(bool isFade)
{
    KillFades();
    for (const Source& source : _musicSources) {
        // Music that is not sounding has nothing to fade, so it is stopped directly.
        if (!isFade || !IsPlaying(source)) {
            Stop(source);
            continue;
        }
        float volume = _audio.GetMusicVolume();
        // The callbacks capture the device, which outlives the manager, and not the manager
        // itself.
        Engine::IAudio& audio = _audio;
        // The stream gets its volume back once silent, so the next music is heard.
        _fades.push_back(Engine::Tweens::Float(*this, volume, 0.0f, MusicFadeSeconds, [&audio](float value) {
            audio.SetMusicVolume(value);
        }).OnComplete([&audio, volume] {
            audio.StopMusic();
            audio.SetMusicVolume(volume);
        }));
    }
}

void AudioManager::KillFades()
{
    for (Engine::Tween& fade : _fades)
        fade.Kill();
    _fades.clear();
}

}
