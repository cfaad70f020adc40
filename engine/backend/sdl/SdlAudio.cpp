#include "engine/backend/sdl/SdlAudio.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace Engine {

SdlAudio::SdlAudio(int channels)
    : _channels(static_cast<std::size_t>(std::max(channels, 0)))
{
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
    _open = true;
}

SdlAudio::~SdlAudio()
{
    if (!_open)
        return;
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
    if (_open)
        Mix_Volume(channel,
            _muted
                ? 0
                : static_cast<int>(std::lround(_channels[static_cast<std::size_t>(channel)].volume * MIX_MAX_VOLUME)));
}

bool SdlAudio::Play(int channel, const std::string& clip, bool loop)
{
    if (!Valid(channel) || clip.empty())
        return false;
    Channel& slot = _channels[static_cast<std::size_t>(channel)];
    if (!_open) {
        slot.clip = clip;
        slot.silentPlaying = true;
        return true;
    }
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk)
        return false;
    slot.clip = clip;
    ApplyVolume(channel);
    return Mix_PlayChannel(channel, chunk, loop ? -1 : 0) == channel;
}

void SdlAudio::Stop(int channel)
{
    if (!Valid(channel))
        return;
    _channels[static_cast<std::size_t>(channel)].silentPlaying = false;
    if (_open)
        Mix_HaltChannel(channel);
}

bool SdlAudio::IsPlaying(int channel) const
{
    if (!Valid(channel))
        return false;
    return _open ? Mix_Playing(channel) != 0 : _channels[static_cast<std::size_t>(channel)].silentPlaying;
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
    if (!_open) {
        _silentMusic = true;
        return true;
    }
    Mix_HaltMusic();
    if (_music)
        Mix_FreeMusic(_music);
    _music = Mix_LoadMUS(Resources::PathOf(clip).c_str());
    if (!_music) {
        Log::Warning(Str("audio: music '", clip, "' could not be loaded (", Mix_GetError(), "); it plays nothing"));
        return false;
    }
    SetMusicVolume(_musicVolume);
    return Mix_PlayMusic(_music, loop ? -1 : 1) == 0;
}

void SdlAudio::StopMusic()
{
    _silentMusic = false;
    if (_open)
        Mix_HaltMusic();
}

bool SdlAudio::IsMusicPlaying() const
{
    return _open ? Mix_PlayingMusic() != 0 : _silentMusic;
}

void SdlAudio::SetMusicVolume(float volume)
{
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (_open)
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
