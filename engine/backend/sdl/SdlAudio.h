#pragma once
#include "engine/Audio.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace Engine {

// Sound through SDL_mixer: mixer channels for the sound channels, the mixer's music
// stream for music. The device opens only when OpenDevice is called, since finding one can
// take longer than drawing the first frame: until then short sounds are dropped, while
// music and looping sounds wait and start when it opens. When no sound device opens (none
// present, SDL_AUDIODRIVER=dummy not set on a server) it says so once and runs on
// silently, still answering as RecordingAudio would, so the game behaves the same with or
// without sound.
class SdlAudio final : public IAudio {
public:
    explicit SdlAudio(int channels = 16);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the sound device and starts what waited for it; later calls do nothing.
    void OpenDevice();
    bool IsOpen() const { return _device == Device::Open; }

    int GetChannelCount() const override { return static_cast<int>(_channels.size()); }
    bool Play(int channel, const std::string& clip, bool loop = false) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    std::string GetClip(int channel) const override;
    void SetVolume(int channel, float volume) override;
    float GetVolume(int channel) const override;
    bool PlayMusic(const std::string& clip, bool loop = true) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    std::string GetMusicClip() const override { return _musicClip; }
    void SetMusicVolume(float volume) override;
    float GetMusicVolume() const override { return _musicVolume; }
    void SetMuted(bool muted) override;
    bool IsMuted() const override { return _muted; }

private:
    enum class Device { NotYetOpened, Open, Absent };
    struct Channel {
        std::string clip;
        float volume = 1;
        bool loop = false;
        // Without an open device a clip "plays" until stopped (a looping one waiting for
        // the device, or any clip when there is none).
        bool silentPlaying = false;
    };
    bool Valid(int channel) const { return channel >= 0 && channel < GetChannelCount(); }
    Mix_Chunk* Chunk(const std::string& clip);
    void ApplyVolume(int channel);
    bool StartChannel(int channel);
    bool StartMusic();

    Device _device = Device::NotYetOpened;
    std::vector<Channel> _channels;
    std::map<std::string, Mix_Chunk*> _chunks;
    std::map<std::string, bool> _failed;
    _Mix_Music* _music = nullptr;
    std::string _musicClip;
    bool _musicLoop = true;
    bool _silentMusic = false;
    float _musicVolume = 1;
    bool _muted = false;
};

}
