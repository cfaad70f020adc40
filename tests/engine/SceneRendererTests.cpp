/*
 * Checks what the renderer puts into a draw list, and in which order, without drawing anything.
 * Each test fills a headless world with sprites, texts or canvas images, collects a frame and
 * reads the commands, where a later command lies on top of an earlier one. The red channel of the
 * colour serves as a tag, so an expected order can be written as a plain list of numbers. The
 * sorting layers are shared state outside the world, so the fixture replaces them before each test
 * and puts a full set back afterwards.
 */
#include "engine/Log.h"
#include "engine/backend/null/Headless.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Engine::Color;
using Engine::DrawCommand;
using Engine::SpriteRenderer;

// Sprites tell themselves apart by their red channel.
SpriteRenderer& AddSprite(Engine::World& world, float tag, const char* layer, int order, int objectLayer = 0)
{
    // Two unrelated layers meet here: the object layer is a number that camera masks test as a
    // bit, the sorting layer is a name that decides the drawing order.
    auto& object = world.CreateObject("Sprite");
    object.SetLayer(objectLayer);
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.SetSpriteName("cards/card_face");
    sprite.SetSortingLayerName(layer);
    sprite.SetSortingOrder(order);
    sprite.SetColor({ tag, 1, 1, 1 });
    return sprite;
}

std::vector<float> Tags(const Engine::DrawList& list)
{
    std::vector<float> tags;
    for (const DrawCommand& command : list.commands)
        tags.push_back(command.color.r);
    return tags;
}

class SceneRendererTest : public ::testing::Test {
protected:
    // Three layers, listed from back to front, are enough for the order tests. The names must be
    // set before a renderer is given one of them.
    void SetUp() override { Engine::SortingLayers::Set({ "Back", "Default", "Front" }); }
    void TearDown() override
    {
        // Without this, tests that run later in the same process would find just the three layers
        // above.
        Engine::SortingLayers::Set(
            { "Background", "Default", "Table", "Cards", "Effects", "Interface", "SceneLoader" });
    }

    Engine::Headless host;
    Engine::DrawList list;
};

TEST_F(SceneRendererTest, SortsByLayerThenOrderThenDepth)
{
    AddSprite(host.world, 0.1f, "Front", -5);
    AddSprite(host.world, 0.2f, "Default", 5);
    AddSprite(host.world, 0.3f, "Default", -1);
    AddSprite(host.world, 0.4f, "Back", 100);
    // Same layer and order as the 0.2 sprite, so depth alone separates the three. The camera looks
    // along positive z: z 2 is farthest and drawn first, then 0, then -1.
    auto& near = AddSprite(host.world, 0.5f, "Default", 5);
    auto& far = AddSprite(host.world, 0.6f, "Default", 5);
    near.GetTransform().SetLocalPosition({ 0, 0, -1 });
    far.GetTransform().SetLocalPosition({ 0, 0, 2 });
    Engine::SceneRenderer::CollectFrame(host.world, list);
    // The layer outweighs the order: 0.4 comes first in spite of its order 100, and 0.1 last in
    // spite of its -5.
    EXPECT_EQ(Tags(list), (std::vector<float> { 0.4f, 0.3f, 0.6f, 0.2f, 0.5f, 0.1f }));
}

TEST_F(SceneRendererTest, LayerMasksLeaveObjectsOutAndOverlaysStayOutOfSnapshots)
{
    AddSprite(host.world, 0.1f, "Default", 0, 0);
    AddSprite(host.world, 0.2f, "Default", 0, 3);
    auto& canvas = Engine::Widgets::CreateCanvas(host.world, "Overlay");
    // An empty sprite name gives a plain coloured rectangle, which is all a tag needs.
    Engine::Widgets::CreateImage(canvas, "Cover", "", { 10, 10 }).SetColor({ 0.9f, 0, 0, 1 });
    auto& cameraCanvas = Engine::Widgets::CreateCanvas(host.world, "World UI");
    // Puts the canvas on the same object layer as the 0.2 sprite, so one mask bit governs both.
    cameraCanvas.SetLayer(3);
    cameraCanvas.GetComponent<Engine::Canvas>()->SetRenderMode(Engine::Canvas::RenderMode::Camera);
    cameraCanvas.GetComponent<Engine::Canvas>()->SetSortingLayerName("Back");
    Engine::Widgets::CreateImage(cameraCanvas, "Label", "", { 10, 10 }).SetColor({ 0.7f, 0, 0, 1 });

    Engine::SceneRenderer::CollectFrame(host.world, list);
    // The camera canvas sorts among the sprites by its layer, here Back, while the overlay comes
    // after everything in the world.
    EXPECT_EQ(Tags(list), (std::vector<float> { 0.7f, 0.1f, 0.2f, 0.9f }));

    // Clears bit 3 and keeps the others. That drops 0.2 and 0.7, but the overlay isn't subject to
    // the camera's mask.
    host.world.GetMainCamera().SetLayerMask(~(1u << 3));
    Engine::SceneRenderer::CollectFrame(host.world, list);
    EXPECT_EQ(Tags(list), (std::vector<float> { 0.1f, 0.9f }));

    // Collect takes its own mask and overlay switch in place of the main camera's, which at this
    // point still hides layer 3. The list is reused throughout: each collection replaces what the
    // last one left.
    Engine::SceneRenderer::Collect(host.world, list, { 1u << 3, false });
    EXPECT_EQ(Tags(list), (std::vector<float> { 0.7f, 0.2f }));
}

TEST_F(SceneRendererTest, AMissingImageIsReportedOnceAndDrawnMagenta)
{
    Engine::LogCapture log;
    auto& canvas = Engine::Widgets::CreateCanvas(host.world, "Canvas", 0, 0);
    Engine::Widgets::CreateImage(canvas, "A", "ui/no_such_image", { 100, 50 });
    Engine::Widgets::CreateImage(canvas, "B", "ui/no_such_image", { 100, 50 });
    // Counted before any frame is collected: the warning comes from giving the image its name, and
    // the second use of the same name stays silent.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "image 'ui/no_such_image'"), 1);

    Engine::SceneRenderer::CollectFrame(host.world, list);
    ASSERT_EQ(list.commands.size(), 2u);
    // A null sprite with the placeholder colour stands for the missing image; the size is kept, so
    // the gap in the layout is visible.
    EXPECT_EQ(list.commands[0].sprite, nullptr);
    EXPECT_EQ(list.commands[0].color, Engine::PlaceholderColor);
    EXPECT_EQ(list.commands[0].size, (Engine::Vector2 { 100, 50 }));
}

TEST_F(SceneRendererTest, SlicedPanelsKeepTheirCornersAndGroupsFadeBranches)
{
    auto& canvas = Engine::Widgets::CreateCanvas(host.world, "Canvas", 0, 0);
    auto& panel = Engine::Widgets::CreateImage(canvas, "Panel", "ui/panel_dark", { 400, 200 });
    // Stops here if the sprite isn't found, as its borders are read through this pointer below.
    ASSERT_NE(panel.GetSprite(), nullptr);
    ASSERT_EQ(panel.GetType(), Engine::Image::Type::Sliced);
    panel.SetColor({ 1, 1, 1, 0.8f });
    auto& inner = Engine::Widgets::CreateImage(panel.GetGameObject(), "Inner", "", { 10, 10 });
    panel.GetGameObject().AddComponent<Engine::CanvasGroup>().SetAlpha(0.5f);
    inner.GetGameObject().AddComponent<Engine::CanvasGroup>().SetAlpha(0.5f);

    Engine::SceneRenderer::CollectFrame(host.world, list);
    // Nine pieces for the sliced panel, row by row from the top left, so index 4 is the centre.
    // The inner image follows as index 9, since children are drawn over their parent.
    ASSERT_EQ(list.commands.size(), 10u);
    const float border = panel.GetSprite()->border[0];
    // Top-left corner piece: border-sized, at the panel's top-left corner (340, 860).
    EXPECT_FLOAT_EQ(list.commands[0].size.x, border);
    EXPECT_FLOAT_EQ(list.commands[0].center.x, 340 + border / 2);
    EXPECT_FLOAT_EQ(list.commands[0].center.y, 860 + panel.GetSprite()->border[1] / 2);
    // The centre piece stretches.
    EXPECT_FLOAT_EQ(list.commands[4].size.x, 400 - border - panel.GetSprite()->border[2]);
    // The image's own alpha times its group's: 0.8 * 0.5. The inner image gets both groups, 0.5 *
    // 0.5 = 0.25, but not the panel's 0.8, because an image's colour doesn't pass to its children.
    EXPECT_FLOAT_EQ(list.commands[4].color.a, 0.4f);
    EXPECT_FLOAT_EQ(list.commands[9].color.a, 0.25f);

    // A fully faded group drops its whole branch from the list instead of leaving invisible
    // commands.
    panel.GetGameObject().GetComponent<Engine::CanvasGroup>()->SetAlpha(0);
    Engine::SceneRenderer::CollectFrame(host.world, list);
    EXPECT_TRUE(list.commands.empty());
}

TEST_F(SceneRendererTest, SpritesFollowTheCameraAndMirrorWithNegativeScale)
{
    auto& sprite = AddSprite(host.world, 0.1f, "Default", 0);
    sprite.GetTransform().SetLocalPosition({ 1, 2, 0 });
    Engine::SceneRenderer::CollectFrame(host.world, list);
    ASSERT_EQ(list.commands.size(), 1u);
    // 192 pixels per unit on the reference screen under the default camera.
    EXPECT_NEAR(list.commands[0].center.x, 540 + 192, 0.01f);
    // World y points up and screen y down, so two units up subtract 2 * 192 = 384 pixels from the
    // centre.
    EXPECT_NEAR(list.commands[0].center.y, 960 - 384, 0.01f);
    EXPECT_NEAR(list.commands[0].size.x, 250 * 192 / SpriteRenderer::DefaultPixelsPerUnit, 0.01f);
    EXPECT_FALSE(list.commands[0].flipX || list.commands[0].flipY);

    sprite.GetTransform().SetLocalScale({ -1, 1, 1 });
    Engine::SceneRenderer::CollectFrame(host.world, list);
    ASSERT_EQ(list.commands.size(), 1u);
    // Turned half round and flipped upside down: mirrored left to right.
    EXPECT_NEAR(std::fabs(list.commands[0].angle), 180, 0.01f);
    EXPECT_TRUE(list.commands[0].flipY);
}

TEST_F(SceneRendererTest, WorldTextsSortAmongSpritesAndCentreOnTheirObject)
{
    AddSprite(host.world, 0.1f, "Front", 0);
    auto& object = host.world.CreateObject("Caption");
    object.GetTransform().SetLocalPosition({ 0, -1, 0 });
    auto& text = object.AddComponent<Engine::TextRenderer>();
    text.SetText("Loading");
    text.SetColor({ 0.3f, 1, 1, 1 });
    text.SetSortingLayerName("Front");
    // One above the sprite's order in the same layer, so the text has to follow it in the list.
    text.SetSortingOrder(1);
    Engine::SceneRenderer::CollectFrame(host.world, list);
    // An assertion that stops the test, because the next line reads the second command.
    ASSERT_EQ(Tags(list), (std::vector<float> { 0.1f, 0.3f }));
    const DrawCommand& line = list.commands[1];
    EXPECT_EQ(line.kind, DrawCommand::Kind::Text);
    EXPECT_EQ(*line.text, "Loading");
    EXPECT_EQ(line.pixelSize, 40);
    EXPECT_NEAR(line.center.x, 540, 0.5f);
    // One unit below the centre is 192 pixels further down. Half a pixel of tolerance leaves room
    // for text measured in whole pixels.
    EXPECT_NEAR(line.center.y, 960 + 192, 0.5f);
}

}
