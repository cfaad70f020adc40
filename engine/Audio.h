#pragma once
#include <string>
#include <vector>

namespace Engine {

// The machine's sound: a fixed set of sound channels that each play one clip at a time,
// and one music stream. Clips are named by their path below the asset folder
// ("sounds/audio_main_click.ogg"), as the audio table names them. When no sound device
// could be opened everything still answers, and nothing is heard.
class IAudio {
public:
    virtual ~IAudio() = default;

    virtual int GetChannelCount() const = 0;
    // Starts the clip on the channel from its beginning, replacing what played there.
    // False for a channel out of range or a clip that cannot be loaded (reported once).
    virtual bool Play(int channel, const std::string& clip, bool loop = false) = 0;
    virtual void Stop(int channel) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    // The clip last started on the channel, empty when none.
    virtual std::string GetClip(int channel) const = 0;
    // 0..1, per channel.
    virtual void SetVolume(int channel, float volume) = 0;
    virtual float GetVolume(int channel) const = 0;

    virtual bool PlayMusic(const std::string& clip, bool loop = true) = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;
    virtual std::string GetMusicClip() const = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual float GetMusicVolume() const = 0;

    // Silences everything without stopping it.
    virtual void SetMuted(bool muted) = 0;
    virtual bool IsMuted() const = 0;
};

// Plays nothing and remembers everything, for headless runs and tests. A clip "plays"
// until it is stopped, replaced or finished by the test (Finish, FinishAll).
class RecordingAudio final : public IAudio {
public:
    explicit RecordingAudio(int channels = 16);

    struct Played {
        int channel = 0; // -1 for music
        std::string clip;
        bool loop = false;
    };
    std::vector<Played> played;

    void Finish(int channel);
    void FinishAll();

    int GetChannelCount() const override { return static_cast<int>(_channels.size()); }
    bool Play(int channel, const std::string& clip, bool loop = false) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    std::string GetClip(int channel) const override;
    void SetVolume(int channel, float volume) override;
    float GetVolume(int channel) const override;
    bool PlayMusic(const std::string& clip, bool loop = true) override;
    void StopMusic() override { _musicPlaying = false; }
    bool IsMusicPlaying() const override { return _musicPlaying; }
    std::string GetMusicClip() const override { return _musicClip; }
    void SetMusicVolume(float volume) override;
    float GetMusicVolume() const override { return _musicVolume; }
    void SetMuted(bool muted) override { _muted = muted; }
    bool IsMuted() const override { return _muted; }

private:
    struct Channel {
        std::string clip;
        bool playing = false;
        float volume = 1;
    };
    bool Valid(int channel) const { return channel >= 0 && channel < GetChannelCount(); }

    std::vector<Channel> _channels;
    std::string _musicClip;
    bool _musicPlaying = false;
    float _musicVolume = 1;
    bool _muted = false;
};

}
