#pragma once

namespace Engine {

class IAudio;
class IVibrator;
class RecordingAudio;
class RecordingVibrator;

// The sound and vibration the program installed (app/ puts the SDL ones in); recording
// stand-ins until then, so headless runs and tests hear and feel nothing but can ask.
class Devices {
public:
    static IAudio& Audio();
    static IVibrator& Vibrator();
    // nullptr goes back to the recording ones.
    static void SetAudio(IAudio* audio);
    static void SetVibrator(IVibrator* vibrator);
    static RecordingAudio& RecordingAudioDevice();
    static RecordingVibrator& RecordingVibratorDevice();
};

}
