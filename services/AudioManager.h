#pragma once
#include "core/utilities/MyBehaviour.h"
#include "engine/anim/Tween.h"
#include "services/IAudioManager.h"

#include <string>
#include <vector>

namespace Engine {
class IAudio;
}

namespace MyGame::Services {

class AudioDB;

// The persistent player of sounds and music on "[AudioManager]": one music channel (the
// device's music stream) and eight sound channels, taken when it starts, clips found by
// key in AudioDB. A key the table lacks plays nothing, silently. Music and sound are off
// until the settings are applied at the core's start.
class AudioManager : public Core::MyBehaviour, public IAudioManager {
public:
    static constexpr int MUSIC_SOURCES_COUNT = 1;
    static constexpr int SOUND_SOURCES_COUNT = 8;
    static constexpr float MusicFadeSeconds = 1.0f;

    // Plays on `audio`, which outlives the manager (the program's device).
    explicit AudioManager(Engine::IAudio& audio)
        : _audio(audio)
    {
    }
    ~AudioManager() override;

    // The live manager, or nullptr.
    static AudioManager* Instance();

    bool MusicEnabled() const override { return _musicEnabled; }
    void SetMusicEnabled(bool enabled) override;
    bool SoundEnabled() const override { return _soundEnabled; }
    void SetSoundEnabled(bool enabled) override;

    void PlaySound(const std::string& soundKey, bool ignoreSameSound = false) override;
    void PlaySound(const std::string& soundKey, float delay) override;
    void PlayMusic(const std::string& musicKey) override;
    // Stops the music at once, or fades it to silence over a second first.
    void StopMusic(bool isFade);

protected:
    void Created() override;
    void Start() override;
    void Destroyed() override;

private:
    // One channel as the manager drives it; the music channel is the device's music stream.
    struct Source {
        static constexpr int Music = -1;
        int channel = Music;
        std::string clip;
        bool loop = false;
        bool enabled = true;
    };
    bool IsPlaying(const Source& source) const;
    void Play(const Source& source);
    void Stop(const Source& source);
    void SetEnabled(std::vector<Source>& sources, bool enabled, bool replay);
    void KillFades();
    const AudioDB& Table() const;

    Engine::IAudio& _audio;
    const AudioDB* _audioDB = nullptr;
    std::vector<Source> _musicSources;
    std::vector<Source> _soundSources;
    bool _musicEnabled = false;
    bool _soundEnabled = false;
    std::vector<Engine::Tween> _fades;
};

}
