/*
 * Imitates a sound device with plain state: playing flags, clip names and volumes, for the
 * channels and separately for music. Accepted starts are also appended to the played list, in call
 * order. A channel out of range is ignored by the setters and answered with false, an empty name
 * or 0.
 */
#include "engine/Audio.h"

#include <algorithm>

namespace Engine {

// A negative count becomes 0 channels; cast directly, it would ask for a huge vector.
RecordingAudio::RecordingAudio(int channels)
    : _channels(static_cast<std::size_t>(std::max(channels, 0)))
{
}

void RecordingAudio::Finish(int channel)
{
    if (Valid(channel))
        _channels[static_cast<std::size_t>(channel)].playing = false;
}

void RecordingAudio::FinishAll()
{
    for (auto& channel : _channels)
        channel.playing = false;
    _musicPlaying = false;
}

bool RecordingAudio::Play(int channel, const std::string& clip, bool loop)
{
    if (!Valid(channel) || clip.empty())
        return false;
    // The slot's volume is left alone, so it carries over from clip to clip.
    auto& slot = _channels[static_cast<std::size_t>(channel)];
    slot.clip = clip;
    slot.playing = true;
    played.push_back({ channel, clip, loop });
    return true;
}

// The clip name stays after a stop, so GetClip still reports it.
void RecordingAudio::Stop(int channel)
{
    if (Valid(channel))
        _channels[static_cast<std::size_t>(channel)].playing = false;
}

bool RecordingAudio::IsPlaying(int channel) const
{
    return Valid(channel) && _channels[static_cast<std::size_t>(channel)].playing;
}

std::string RecordingAudio::GetClip(int channel) const
{
    return Valid(channel) ? _channels[static_cast<std::size_t>(channel)].clip : std::string();
}

void RecordingAudio::SetVolume(int channel, float volume)
{
    if (Valid(channel))
        _channels[static_cast<std::size_t>(channel)].volume = std::clamp(volume, 0.0f, 1.0f);
}

float RecordingAudio::GetVolume(int channel) const
{
    return Valid(channel) ? _channels[static_cast<std::size_t>(channel)].volume : 0.0f;
}

bool RecordingAudio::PlayMusic(const std::string& clip, bool loop)
{
    // An empty name is refused before any change, so music already playing goes on.
    if (clip.empty())
        return false;
    _musicClip = clip;
    _musicPlaying = true;
    played.push_back({ -1, clip, loop });
    return true;
}

void RecordingAudio::SetMusicVolume(float volume)
{
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
}

}
