#pragma once
#include <string>

namespace MyGame::Services {

// Plays the game's sounds and music by key (see SoundKeys and AudioDB).
class IAudioManager {
public:
    virtual ~IAudioManager() = default;

    virtual bool MusicEnabled() const = 0;
    // Off silences every music channel; on starts the current music again from its beginning.
    virtual void SetMusicEnabled(bool enabled) = 0;
    virtual bool SoundEnabled() const = 0;
    virtual void SetSoundEnabled(bool enabled) = 0;

    // Plays the sound on a free sound channel. Unless `ignoreSameSound`, a sound still
    // playing is not layered over itself. With every channel busy it is dropped with a warning.
    virtual void PlaySound(const std::string& soundKey, bool ignoreSameSound = false) = 0;
    // PlaySound(soundKey, false) after `delay` seconds of game time.
    virtual void PlaySound(const std::string& soundKey, float delay) = 0;
    // Loops the music on the music channel (silent while music is off).
    virtual void PlayMusic(const std::string& musicKey) = 0;
};

}
