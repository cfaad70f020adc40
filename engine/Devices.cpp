/*
 * Holds one replaceable pointer each for sound and vibration and falls back to a recording device
 * whenever that pointer is null.
 */
#include "engine/Devices.h"

#include "engine/Audio.h"
#include "engine/Vibrator.h"

namespace Engine {

namespace {
// Returns the pointer itself by reference, so SetAudio can assign through it; the device is never
// deleted here.
IAudio*& AudioSlot()
{
    static IAudio* audio = nullptr;
    return audio;
}
IVibrator*& VibratorSlot()
{
    static IVibrator* vibrator = nullptr;
    return vibrator;
}
}

RecordingAudio& Devices::RecordingAudioDevice()
{
    static RecordingAudio audio;
    return audio;
}

RecordingVibrator& Devices::RecordingVibratorDevice()
{
    static RecordingVibrator vibrator;
    return vibrator;
}

IAudio& Devices::Audio()
{
    return AudioSlot() ? *AudioSlot() : RecordingAudioDevice();
}

IVibrator& Devices::Vibrator()
{
    return VibratorSlot() ? *VibratorSlot() : RecordingVibratorDevice();
}

void Devices::SetAudio(IAudio* audio)
{
    AudioSlot() = audio;
}

void Devices::SetVibrator(IVibrator* vibrator)
{
    VibratorSlot() = vibrator;
}

}
