/*
 * Runs the blackout overlay, its blur and the shared interface settings. A stage makes the world,
 * the canvas and the overlay, then installs a recording render device, whose counts of renders,
 * filterings and textures show what the blur did. Fades and tints are checked by waiting part of
 * their time and then past the end.
 */
#include "engine/Log.h"
#include "engine/backend/null/Headless.h"
#include "engine/render/RenderDevice.h"
#include "engine/testing/SceneDriver.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Widgets.h"
#include "windows/BlackoutOverlap.h"
#include "windows/Blur.h"
#include "windows/CommonInterfaceSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

using Zembra::Main::Windows::BlackoutOverlap;
using Zembra::Main::Windows::Blur;
using Zembra::Main::Windows::CommonInterfaceSettings;

struct OverlayStage {
    Engine::Headless host { 0.05f };
    Engine::SceneDriver scene { host.world, host.driver, host.backend };
    Engine::GameObject& canvas = Engine::Widgets::CreateCanvas(host.world, "Windows", 10, 0);
    BlackoutOverlap& overlap = BlackoutOverlap::Create(canvas);
    Engine::RecordingRenderDevice device;

    // The device is reached through a global pointer, which the destructor's body withdraws before
    // the members go. The device is the last member and so the first destroyed, and the pointer
    // would otherwise dangle while the world is torn down.
    OverlayStage() { Engine::Graphics::SetDevice(&device); }
    ~OverlayStage() { Engine::Graphics::SetDevice(nullptr); }
    float Alpha() const { return overlap.GetCanvasGroup()->GetAlpha(); }
    bool Active() const { return overlap.GetGameObject().IsActiveSelf(); }
};

TEST(BlackoutOverlap, FadesInOnRealTimeAndOutBeforeSwitchingOff)
{
    OverlayStage stage;
    stage.host.driver.Step(1);
    EXPECT_FALSE(stage.Active());
    EXPECT_FLOAT_EQ(stage.Alpha(), 0);

    // A paused game still shows its windows' overlay.
    stage.host.world.GetTime().SetTimeScale(0);
    stage.overlap.Show(0.5f);
    EXPECT_TRUE(stage.Active());
    stage.scene.WaitSeconds(0.6);
    EXPECT_FLOAT_EQ(stage.Alpha(), 1);

    // After 0.1 s the 0.2 s fade is part way and the overlay still on; the next 0.15 s runs past
    // the end, with one frame of 0.05 s to spare.
    stage.overlap.Hide(0.2f);
    stage.scene.WaitSeconds(0.1);
    EXPECT_GT(stage.Alpha(), 0);
    EXPECT_LT(stage.Alpha(), 1);
    EXPECT_TRUE(stage.Active());
    stage.scene.WaitSeconds(0.15);
    EXPECT_FLOAT_EQ(stage.Alpha(), 0);
    EXPECT_FALSE(stage.Active());
}

TEST(BlackoutOverlap, AHideRightAfterAShowFadesOutFromWhereItIs)
{
    OverlayStage stage;
    stage.overlap.Show(0.5f);
    // Three frames are 0.15 s of a 0.5 s fade, so the overlay is part way in when the hide comes.
    stage.scene.WaitFrames(3);
    float reached = stage.Alpha();
    EXPECT_GT(reached, 0);
    stage.overlap.Hide(0.2f);
    float highest = 0;
    // Twenty frames are one second, longer than either fade; a fade-in left running would lift the
    // highest value above the one reached.
    for (int frame = 0; frame < 20; ++frame) {
        stage.scene.WaitFrames(1);
        highest = std::max(highest, stage.Alpha());
    }
    EXPECT_LE(highest, reached);
    EXPECT_FLOAT_EQ(stage.Alpha(), 0);
    EXPECT_FALSE(stage.Active());
}

TEST(BlackoutOverlap, TintsOnGameTimeAndReportsTaps)
{
    OverlayStage stage;
    int clicks = 0;
    auto clicked = stage.overlap.OnClicked.Add([&] { ++clicks; });
    stage.overlap.Show(0);
    const Engine::Color target { 0.2f, 0.1f, 0.3f, 0.6f };
    stage.overlap.UpdateState(target, false, 0.2f);
    stage.scene.WaitSeconds(0.1);
    EXPECT_NE(stage.overlap.GetBlackoutImage()->GetColor(), target);
    stage.scene.WaitSeconds(0.15);
    EXPECT_EQ(stage.overlap.GetBlackoutImage()->GetColor(), target);

    EXPECT_TRUE(stage.scene.Tap("Blackout"));
    // A tap near the corner counts as well, so the overlay takes taps well away from its middle.
    stage.scene.TapAt({ 5, 5 });
    EXPECT_EQ(clicks, 2);
}

TEST(Blur, BakesOneSnapshotWithTheSettingsMaskAndFiltersTwicePerPass)
{
    OverlayStage stage;
    Blur& blur = *stage.overlap.GetBlur();
    const auto& settings = CommonInterfaceSettings::Instance();
    // The filter count below rests on this: 3 passes of two filterings make 6.
    ASSERT_EQ(settings.BlurFactor, 3);
    EXPECT_FALSE(blur.IsEnabled());
    EXPECT_FALSE(blur.GetImage()->IsEnabled());
    EXPECT_EQ(blur.GetOffsets()[0], (Engine::Vector2 { -0.5f, -0.5f }));
    EXPECT_EQ(blur.GetOffsets()[2], (Engine::Vector2 { 0.5f, 0.5f }));

    // The snapshot uses the settings' mask plus layer 9, and the camera must have this mask of its
    // own back afterwards.
    stage.host.world.GetMainCamera().SetLayerMask(0x3u);
    blur.SetAdditionalLayers(1u << 9);
    stage.overlap.Show(0);
    stage.overlap.UpdateState(settings.DefaultBlackoutColor, true, 0.2f);
    EXPECT_TRUE(blur.IsInitialized());
    EXPECT_TRUE(blur.GetImage()->IsEnabled());
    EXPECT_EQ(blur.GetImage()->GetTexture(), &blur.GetTexture());
    EXPECT_EQ(stage.device.renders, 1);
    EXPECT_EQ(stage.device.lastLayerMask, settings.LayerMask | (1u << 9));
    EXPECT_EQ(stage.host.world.GetMainCamera().GetLayerMask(), 0x3u);
    EXPECT_EQ(stage.device.filterings, 6);
    EXPECT_EQ(blur.GetTexture().GetWidth(), 1080);
    EXPECT_EQ(blur.GetTexture().GetHeight(), 1920);
    // Only the snapshot stays; the two working textures are gone.
    EXPECT_EQ(stage.device.liveTargets.size(), 1u);

    // A later screen change is not followed; switching off keeps the texture.
    stage.host.world.GetScreen().SetSize(720, 1280);
    stage.overlap.UpdateState(settings.DefaultBlackoutColor, false, 0.2f);
    EXPECT_FALSE(blur.GetImage()->IsEnabled());
    stage.overlap.UpdateState(settings.DefaultBlackoutColor, true, 0.2f);
    EXPECT_EQ(stage.device.renders, 2);
    EXPECT_EQ(blur.GetTexture().GetWidth(), 1080);
    // The first bake made three textures, the snapshot and two working ones; the second made two
    // more and reused the snapshot, which is why its width is still 1080.
    EXPECT_EQ(stage.device.created, 5);

    stage.overlap.GetGameObject().Destroy();
    // The snapshot is released with the overlay, once a step has carried out the destruction.
    stage.host.driver.Step(1);
    EXPECT_TRUE(stage.device.liveTargets.empty());
}

TEST(Blur, AnOwnFactorOfZeroLeavesTheSnapshotSharp)
{
    OverlayStage stage;
    Blur& blur = *stage.overlap.GetBlur();
    // Makes the blur take its own factor instead of the settings' 3. With 0 the scene is still
    // rendered once, but not filtered.
    blur.SetUseInspectorFactorBlur(true);
    blur.SetFactor(0);
    stage.overlap.Show(0);
    stage.overlap.UpdateState({}, true, 0);
    EXPECT_EQ(stage.device.renders, 1);
    EXPECT_EQ(stage.device.filterings, 0);
    EXPECT_EQ(blur.GetFactor(), 0);
}

TEST(CommonInterfaceSettings, ReadsColoursAndMasksAndRefusesBadOnes)
{
    Engine::LogCapture log;
    // Problems go to the warning log, where the capture above sees them; the good settings must
    // leave it empty.
    Engine::ContentProblems problems(Engine::ContentProblems::Report::ToWarningLog);
    auto good = CommonInterfaceSettings::FromJson(
        Engine::Json::parse(
            R"({"DefaultBlackoutColor": {"r": 1, "g": 0.5, "b": 0}, "LayerMask": [0, 5], "BlurFactor": 4})"),
        "good.json", problems);
    EXPECT_EQ(good.DefaultBlackoutColor, (Engine::Color { 1, 0.5f, 0, 1 }));
    // Layers are listed by number: 0 and 5 give 1 and 32, a mask of 33.
    EXPECT_EQ(good.LayerMask, (1u << 0) | (1u << 5));
    EXPECT_EQ(good.BlurFactor, 4);
    EXPECT_EQ(log.Lines().size(), 0u);

    auto bad = CommonInterfaceSettings::FromJson(
        Engine::Json::parse(R"({"DefaultBlackoutColor": [1, 2], "LayerMask": [40], "BlurFactor": -1, "Blur": true})"),
        "bad.json", problems);
    // A two-number array is not taken as a colour and layer 40 does not fit a 32-bit mask, so both
    // keep their defaults; the negative factor becomes 0.
    EXPECT_EQ(bad.DefaultBlackoutColor, CommonInterfaceSettings().DefaultBlackoutColor);
    EXPECT_EQ(bad.LayerMask, CommonInterfaceSettings().LayerMask);
    EXPECT_EQ(bad.BlurFactor, 0);
    EXPECT_TRUE(log.Contains("bad.json: /DefaultBlackoutColor"));
    EXPECT_TRUE(log.Contains("bad.json: /LayerMask"));
    EXPECT_TRUE(log.Contains("bad.json: /BlurFactor"));
    EXPECT_TRUE(log.Contains("Blur"));
}

}
