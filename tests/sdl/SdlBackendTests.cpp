/*
 * Drives the SDL window, renderer, sound and vibration code, plus the font measurer, without
 * needing a real screen or speaker. The window tests build a Window, push events into SDL's own
 * queue or add widgets to its world, and check the translated input or the captured pixels. The
 * sound tests build the audio object directly and follow it before, during and after OpenDevice.
 * SDL takes its driver choice from the process environment, so the choice has to be made before
 * anything opens, and a test that changes it must put it back for those that follow.
 */
#include "engine/FrameDriver.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "engine/World.h"
#include "engine/backend/null/Headless.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlVibrator.h"
#include "engine/backend/sdl/TtfTextMeasurer.h"
#include "engine/platform/FakePlatform.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Wraps the call in a constructor so that it can be a member and run at a fixed point in Window's
// initialization.
struct OffscreenSdl {
    OffscreenSdl() { Engine::SdlBackend::UseOffscreenDrivers(); }
};

// Members are built in the order declared and destroyed in reverse. The world refers to the
// backend, clock and platform, so they must stay above it, and the scope and driver must stay
// below it.
struct Window {
    // First, so SDL sees the drivers before the window opens.
    OffscreenSdl environment;
    // The pixel positions and texture sizes in the tests below depend on this 270 by 480 size.
    std::unique_ptr<Engine::SdlBackend> backend = Engine::SdlBackend::Create({ 270, 480, "test", false, 0, 0 });
    Engine::FakeWallClock clock;
    Engine::FakePlatform platform;
    Engine::World world { *backend, clock, platform.View() };
    Engine::World::Scope current { world };
    Engine::FrameDriver driver { world, clock };
};

int Red(std::uint32_t pixel)
{
    // Red sits in bits 16 to 23, so 0xff00ff gives 255 and 0x00ff00 gives 0.
    return static_cast<int>((pixel >> 16) & 0xff);
}

TEST(SdlBackend, TurnsSdlEventsIntoEnginePointersKeysAndFocus)
{
    Window window;
    ASSERT_NE(window.backend, nullptr);
    std::vector<Engine::InputEvent> events;
    // Drains whatever opening the window put in the queue, so that the next poll starts from the
    // events pushed here.
    window.backend->PollInput(events);
    events.clear();

    // SDL copies the event into its queue, so one variable can be changed and pushed again.
    auto push = [](SDL_Event event) { SDL_PushEvent(&event); };
    SDL_Event event {};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 100;
    event.button.y = 200;
    push(event);
    event.type = SDL_MOUSEBUTTONUP;
    // A right button release must produce nothing: no pointer-up appears in the expected list.
    event.button.button = SDL_BUTTON_RIGHT;
    push(event);
    // SDL_Event is a union, so it is cleared before changing kind; otherwise bytes of the mouse
    // event would be read as key fields.
    event = {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_ESCAPE;
    push(event);
    event.key.keysym.sym = SDLK_AC_BACK;
    push(event);
    // A held key repeats its key-down event. Three key-downs are pushed but only two Back events
    // are expected, so the repeat must be dropped.
    event.key.repeat = 1;
    push(event);
    event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(event);
    event = {};
    event.type = SDL_QUIT;
    push(event);

    window.backend->PollInput(events);
    using Type = Engine::InputEventType;
    std::vector<Type> types;
    // Pointer moves are left out of the comparison, so it does not matter whether any accompany
    // the press.
    for (const auto& e : events)
        if (e.type != Type::PointerMove)
            types.push_back(e.type);
    EXPECT_EQ(types, (std::vector<Type> { Type::PointerDown, Type::Back, Type::Back, Type::FocusLost, Type::Quit }));
    ASSERT_FALSE(events.empty());
    // This looks at the unfiltered list, so even a move placed before the press has to carry the
    // press position.
    EXPECT_EQ(events.front().position, (Engine::Vector2 { 100, 200 }));
}

TEST(SdlBackend, DrawsTheWorldAndBlursAnOffscreenSnapshot)
{
    Window window;
    ASSERT_NE(window.backend, nullptr);
    EXPECT_EQ(window.backend->GetRendererName(), "software");
    window.driver.Step(1);
    EXPECT_EQ(window.world.GetScreen().GetWidth(), 270);

    // Left half red, right half black: a sharp edge down the middle.
    auto& canvasObject = Engine::Widgets::CreateCanvas(window.world, "Canvas", 0, 0);
    // Camera mode lets the canvas be drawn by RenderCamera into a texture below, as well as into
    // the captured frame.
    canvasObject.GetComponent<Engine::Canvas>()->SetRenderMode(Engine::Canvas::RenderMode::Camera);
    auto& left = Engine::Widgets::CreateImage(canvasObject, "Left", "", {});
    // The anchors span half the width and the full height with zero offsets, so the image covers
    // columns 0 to 134 of 270.
    left.GetRectTransform()->SetAnchors({ 0, 0 }, { 0.5f, 1 });
    left.GetRectTransform()->SetOffsets({}, {});
    left.SetColor({ 1, 0, 0, 1 });
    // Centred and 20 pixels wide and high, it stays clear of row 10, where the edge and the blur
    // are probed.
    Engine::Widgets::CreateImage(canvasObject, "Missing", "ui/not_there", { 20, 20 });

    auto frame = window.backend->CaptureFrame(window.world);
    ASSERT_TRUE(frame);
    EXPECT_EQ(Red(frame->At(10, 10)), 255);
    EXPECT_EQ(Red(frame->At(260, 10)), 0);
    // The missing image's magenta box in the middle.
    EXPECT_EQ(frame->At(135, 240) & 0xffffffu, 0xff00ffu);

    Engine::IRenderDevice& device = Engine::Graphics::Device();
    auto snapshot = Engine::RenderTexture::Create(270, 480);
    auto blurred = Engine::RenderTexture::Create(270, 480);
    device.RenderCamera(window.world, 0xffffffffu, snapshot.GetId());
    // Each output pixel is the mean of four samples taken half a pixel away diagonally, and each
    // sample blends the columns on either side of it. Source and result are separate textures, so
    // the filter never reads pixels it has already changed.
    device.FilterTarget(
        snapshot.GetId(), blurred.GetId(), { { { -0.5f, -0.5f }, { -0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, -0.5f } } });

    // Show both on an overlay canvas, side by side at the top, and read them back.
    auto& overlay = Engine::Widgets::CreateCanvas(window.world, "Overlay", 1, 0);
    auto& raw = Engine::Widgets::CreateElement(overlay, "Raw", {}).AddComponent<Engine::RawImage>();
    // The texture and the window have the same size, so stretching over the whole canvas maps one
    // texture pixel to one frame pixel and the numbers below can be exact.
    raw.GetRectTransform()->Stretch();
    // The texture is passed by address and must stay alive until the frame has been captured.
    raw.SetTexture(&blurred);
    frame = window.backend->CaptureFrame(window.world);
    ASSERT_TRUE(frame);
    EXPECT_EQ(Red(frame->At(10, 10)), 255);
    EXPECT_EQ(Red(frame->At(133, 10)), 255);
    // The two columns at the edge are mixed; further away nothing changed.
    EXPECT_EQ(Red(frame->At(134, 10)), 191);
    // Column 134 is the last red one: its left samples give 255 and its right ones 127.5, a mean
    // of 191.25. Column 135 gets 127.5 and 0, a mean of 63.75, which rounds to 64.
    EXPECT_EQ(Red(frame->At(135, 10)), 64);
    EXPECT_EQ(Red(frame->At(137, 10)), 0);
}

TEST(SdlBackend, WritesScreenshotsAsPng)
{
    Window window;
    ASSERT_NE(window.backend, nullptr);
    auto path = std::filesystem::temp_directory_path() / "turnup-sdl-shot.png";
    // Removes a file left by an earlier run, so the size check can only pass on one written now.
    std::filesystem::remove(path);
    EXPECT_TRUE(window.backend->SaveScreenshot(window.world, path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    // Starts after the successful save, so the path must be reported by the failing one.
    Engine::LogCapture log;
    EXPECT_FALSE(window.backend->SaveScreenshot(window.world, "/no/such/folder/shot.png"));
    EXPECT_TRUE(log.Contains("/no/such/folder/shot.png"));
}

TEST(TtfTextMeasurer, MeasuresWithTheRealFontIncludingSuitSymbols)
{
    Engine::Headless host;
    // Switches measuring to the real font until the end of the test, so the measurer has to be
    // fetched after this line.
    Engine::ScopedTtfMeasurement measurement;
    Engine::ITextMeasurer& measurer = Engine::TextMeasurement::Get();
    EXPECT_GT(measurer.Advance("DejaVuSans", 40, 0, U'\u2660'), 10);
    // A wide and a narrow letter must differ, which a measurer with one fixed advance would fail.
    EXPECT_GT(measurer.Advance("DejaVuSans", 40, 0, U'W'), measurer.Advance("DejaVuSans", 40, 0, U'i'));
    EXPECT_NEAR(measurer.LineHeight("DejaVuSans", 40), 47, 2);
}

TEST(SdlAudio, PlaysClipsOnChannelsAndReportsMissingOnesOnce)
{
    Engine::SdlBackend::UseOffscreenDrivers();
    Engine::LogCapture log;
    // Four channels, numbered from 0 to 3, which is why channel 9 is refused further down.
    Engine::SdlAudio audio(4);
    audio.OpenDevice();
    ASSERT_TRUE(audio.IsOpen());
    EXPECT_TRUE(audio.Play(0, "sounds/audio_card_correct.ogg"));
    EXPECT_TRUE(audio.IsPlaying(0));
    EXPECT_EQ(audio.GetClip(0), "sounds/audio_card_correct.ogg");
    audio.Stop(0);
    EXPECT_FALSE(audio.IsPlaying(0));

    EXPECT_FALSE(audio.Play(1, "sounds/no_such_clip.wav"));
    // Asking again must fail again, yet the log still holds a single warning for the clip.
    EXPECT_FALSE(audio.Play(1, "sounds/no_such_clip.wav"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "no_such_clip"), 1);
    EXPECT_FALSE(audio.Play(9, "sounds/audio_card_correct.ogg"));

    EXPECT_TRUE(audio.PlayMusic("sounds/music_main.ogg"));
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.SetMuted(true);
    // Muting silences the music without stopping it.
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
}

// The device opens after the first frame: a short sound asked for before that would be heard
// out of step and is dropped; music and looping sounds wait for the device and then start,
// with the volume and mute set meanwhile.
TEST(SdlAudio, BeforeTheDeviceOpensShortSoundsAreDroppedAndMusicWaits)
{
    Engine::SdlBackend::UseOffscreenDrivers();
    Engine::SdlAudio audio(3);
    EXPECT_FALSE(audio.Play(0, "sounds/audio_card_correct.ogg"));
    EXPECT_FALSE(audio.IsPlaying(0));
    // The last argument makes the sound loop, so the request is kept and accepted although nothing
    // can be heard yet.
    EXPECT_TRUE(audio.Play(1, "sounds/audio_card_correct.ogg", true));
    EXPECT_TRUE(audio.PlayMusic("sounds/music_main.ogg"));
    // Waiting music already counts as playing, so callers need not know whether the device is
    // open.
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.SetMusicVolume(0.5f);
    audio.SetMuted(true);
    audio.OpenDevice();
    ASSERT_TRUE(audio.IsOpen());
    EXPECT_FALSE(audio.IsPlaying(0));
    EXPECT_TRUE(audio.IsPlaying(1));
    EXPECT_TRUE(audio.IsMusicPlaying());
    // Passing -1 asks for the volume without changing it. Mute wins over the 0.5 set earlier, and
    // lifting it brings back half of the maximum, 64 of 128.
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    audio.SetMuted(false);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    EXPECT_TRUE(audio.Play(0, "sounds/audio_card_correct.ogg"));
    EXPECT_TRUE(audio.IsPlaying(0));
}

TEST(SdlAudio, RunsOnSilentlyWithoutASoundDevice)
{
    Engine::SdlBackend::UseOffscreenDrivers();
    // Has to follow UseOffscreenDrivers so that this name is the one in force when the device is
    // opened.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Engine::LogCapture log;
    {
        Engine::SdlAudio audio(2);
        audio.OpenDevice();
        EXPECT_FALSE(audio.IsOpen());
        EXPECT_TRUE(log.Contains("runs silently"));
        // Once opening has failed, even a short sound is accepted and its channel counts as
        // playing until stopped, unlike before OpenDevice, when it is refused.
        EXPECT_TRUE(audio.Play(0, "sounds/audio_card_correct.ogg"));
        EXPECT_TRUE(audio.IsPlaying(0));
        audio.Stop(0);
        EXPECT_FALSE(audio.IsPlaying(0));
    }
    // The variable belongs to the whole process, so it is set back after the audio object is gone,
    // for the tests that run later.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(SdlVibrator, DoesNothingWithoutAController)
{
    Engine::SdlBackend::UseOffscreenDrivers();
    Engine::SdlVibrator vibrator;
    EXPECT_FALSE(vibrator.HasVibrator());
    // With no controller both calls must simply return; the test passes by getting to its end.
    vibrator.Vibrate(200);
    vibrator.Cancel();
}

}
