/*
 * Plays clips on mixer channels and one music stream, and keeps the requested state even when
 * nothing can be heard. Play and PlayMusic record what was asked; with an open device they go on
 * to StartChannel or StartMusic, otherwise they set a silent flag that the queries answer from.
 * OpenDevice makes a single attempt and then starts whatever was flagged. Volumes and muting are
 * stored apart from the mixer and applied to it when it is open.
 */
#include "engine/backend/sdl/SdlAudio.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include <SDL.h>
#include <SDL_mixer.h>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

#ifndef __EMSCRIPTEN__
extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) { }

// ALSA writes every step of a failed search for a card to stderr itself, eight lines on a
// machine without sound; SDL reports the failure, and the warning below says it once. The
// library is reached through the loader, as SDL reaches it, so nothing links against it.
void QuietAlsa()
{
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // RTLD_NOLOAD yields a handle just when the library is already in the process; the second call
    // loads it otherwise. A machine without it simply skips the handler.
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        library = dlopen("libasound.so.2", RTLD_NOW);
    if (!library)
        return;
    if (auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler")))
        setHandler(IgnoreAlsaError);
    // Kept loaded: the handler must stay set for SDL's own use of the library.
}
#else
void QuietAlsa() { }
#endif

}

SdlAudio::SdlAudio(int channels)
    : _channels(static_cast<std::size_t>(std::max(channels, 0)))
{
}

void SdlAudio::OpenDevice()
{
    if (_device != Device::NotYetOpened)
        return;
    // Set before any attempt, so each early return below leaves the device absent and a later call
    // does not try again.
    _device = Device::Absent;
    // Has to come before SDL's audio start, since that is when the search for a card writes its
    // errors.
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(Str("audio: no sound device (", SDL_GetError(), "); the game runs silently"));
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(Str("audio: no sound device could be opened (", Mix_GetError(), "); the game runs silently"));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(static_cast<int>(_channels.size()));
    _device = Device::Open;
    // Runs after _device becomes Open because ApplyVolume does nothing before that. The flag is
    // cleared even if the clip fails to load, as the mixer answers IsPlaying from here on.
    for (int channel = 0; channel < GetChannelCount(); ++channel) {
        Channel& slot = _channels[static_cast<std::size_t>(channel)];
        if (slot.silentPlaying)
            StartChannel(channel);
        slot.silentPlaying = false;
    }
    if (_silentMusic)
        StartMusic();
    _silentMusic = false;
}

SdlAudio::~SdlAudio()
{
    if (_device != Device::Open)
        return;
    // Playback stops before the chunks and music it reads from are freed, and the mixer closes
    // after both.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (_music)
        Mix_FreeMusic(_music);
    for (auto& [clip, chunk] : _chunks)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const std::string& clip)
{
    if (auto it = _chunks.find(clip); it != _chunks.end())
        return it->second;
    // A failed clip is remembered, so it is neither read from disk nor warned about again on later
    // plays.
    if (_failed[clip])
        return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(Resources::PathOf(clip).c_str());
    if (!chunk) {
        _failed[clip] = true;
        Log::Warning(Str("audio: clip '", clip, "' could not be loaded (", Mix_GetError(), "); it plays nothing"));
        return nullptr;
    }
    _chunks.emplace(clip, chunk);
    return chunk;
}

void SdlAudio::ApplyVolume(int channel)
{
    // Volume 0.5 becomes 64 of the mixer's 128. Muting sends 0 but keeps the stored volume, which
    // SetMuted(false) applies again.
    if (IsOpen())
        Mix_Volume(channel,
            _muted
                ? 0
                : static_cast<int>(std::lround(_channels[static_cast<std::size_t>(channel)].volume * MIX_MAX_VOLUME)));
}

bool SdlAudio::Play(int channel, const std::string& clip, bool loop)
{
    if (!Valid(channel) || clip.empty())
        return false;
    // A short sound would be heard late, out of step with what it belongs to.
    if (_device == Device::NotYetOpened && !loop)
        return false;
    Channel& slot = _channels[static_cast<std::size_t>(channel)];
    slot.clip = clip;
    slot.loop = loop;
    // With no device at all, a short clip also counts as playing until Stop is called, since
    // nothing here measures its length.
    if (!IsOpen()) {
        slot.silentPlaying = true;
        return true;
    }
    return StartChannel(channel);
}

bool SdlAudio::StartChannel(int channel)
{
    const Channel& slot = _channels[static_cast<std::size_t>(channel)];
    Mix_Chunk* chunk = Chunk(slot.clip);
    if (!chunk)
        return false;
    ApplyVolume(channel);
    // For a channel the last argument counts extra repeats, so 0 plays once; Mix_PlayMusic counts
    // plays, so StartMusic passes 1 for the same effect.
    return Mix_PlayChannel(channel, chunk, slot.loop ? -1 : 0) == channel;
}

void SdlAudio::Stop(int channel)
{
    if (!Valid(channel))
        return;
    _channels[static_cast<std::size_t>(channel)].silentPlaying = false;
    if (IsOpen())
        Mix_HaltChannel(channel);
}

bool SdlAudio::IsPlaying(int channel) const
{
    if (!Valid(channel))
        return false;
    return IsOpen() ? Mix_Playing(channel) != 0 : _channels[static_cast<std::size_t>(channel)].silentPlaying;
}

std::string SdlAudio::GetClip(int channel) const
{
    return Valid(channel) ? _channels[static_cast<std::size_t>(channel)].clip : std::string();
}

void SdlAudio::SetVolume(int channel, float volume)
{
    if (!Valid(channel))
        return;
    _channels[static_cast<std::size_t>(channel)].volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume(channel);
}

float SdlAudio::GetVolume(int channel) const
{
    return Valid(channel) ? _channels[static_cast<std::size_t>(channel)].volume : 0.0f;
}

bool SdlAudio::PlayMusic(const std::string& clip, bool loop)
{
    if (clip.empty())
        return false;
    _musicClip = clip;
    _musicLoop = loop;
    if (!IsOpen()) {
        _silentMusic = true;
        return true;
    }
    return StartMusic();
}

bool SdlAudio::StartMusic()
{
    Mix_HaltMusic();
    if (_music)
        Mix_FreeMusic(_music);
    // The old music is already freed, so a failed load leaves silence and a null _music, which the
    // next call and the destructor skip.
    _music = Mix_LoadMUS(Resources::PathOf(_musicClip).c_str());
    if (!_music) {
        Log::Warning(
            Str("audio: music '", _musicClip, "' could not be loaded (", Mix_GetError(), "); it plays nothing"));
        return false;
    }
    SetMusicVolume(_musicVolume);
    return Mix_PlayMusic(_music, _musicLoop ? -1 : 1) == 0;
}

void SdlAudio::StopMusic()
{
    _silentMusic = false;
    if (IsOpen())
        Mix_HaltMusic();
}

bool SdlAudio::IsMusicPlaying() const
{
    return IsOpen() ? Mix_PlayingMusic() != 0 : _silentMusic;
}

void SdlAudio::SetMusicVolume(float volume)
{
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (IsOpen())
        Mix_VolumeMusic(_muted ? 0 : static_cast<int>(std::lround(_musicVolume * MIX_MAX_VOLUME)));
}

void SdlAudio::SetMuted(bool muted)
{
    _muted = muted;
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        ApplyVolume(channel);
    SetMusicVolume(_musicVolume);
}

}
