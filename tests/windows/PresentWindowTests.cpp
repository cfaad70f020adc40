/*
 * Opens the gift window in a level scene and checks what the player sees and can press. The
 * fixture writes a catalogue that holds PresentWindow and reloads the scene; its Open() then waits
 * until the window is active, but not until the box has opened. Two counters fed by the window's
 * callbacks tell accepting from closing. The tests look objects up by their scene path and compare
 * texts with the string table.
 */
#include "windows/PresentWindow.h"

#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/StringsManager.h"
#include "tests/windows/helpers/WindowsHost.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Zembra::Main::Windows;
using MyGame::Economy::CustomizationElement;
using MyGame::Economy::CustomizationType;
using MyGame::Economy::EventType;
using MyGame::Economy::ReceiveType;
using TestHelpers::WindowsHost;

// The level scene's catalogue with the gift window, and a gift opened in it.
struct GiftWindow : ::testing::Test {
    GiftWindow()
    {
        // The host has already come up in Level, so the catalogue is written first and the scene
        // loaded again to bring it in.
        host.assets.Write("windows/ContainerWindowsLevel.json",
            R"({"windows": [{"key": "PresentWindow", "windowObject": "PresentWindow"}]})");
        host.host.world.LoadScene("Level");
        host.host.driver.Step(2);
    }
    void Open(CustomizationElement element, EventType event = EventType::None)
    {
        Options options(PresentWindow::Data { std::move(element), event });
        options.ExecuteOnSubmitActionWindow = [this] { ++accepted; };
        options.ExecuteOnClosedWindow = [this] { ++closed; };
        // A failed ASSERT leaves Open() but not the test that called it.
        ASSERT_TRUE(host.manager->ShowWindow(PresentWindow::Name, std::move(options)));
        ASSERT_TRUE(host.scene.WaitUntil([&] { return Window() && Window()->IsActive(); }, 2));
        host.scene.WaitFrames(1);
    }
    PresentWindow* Window() { return dynamic_cast<PresentWindow*>(host.Window(PresentWindow::Name)); }
    std::string TextOf(const char* path)
    {
        Engine::GameObject* object = host.scene.Find(path);
        Engine::Text* text = object ? object->GetComponent<Engine::Text>() : nullptr;
        // A missing object or text component yields this marker, so the comparison fails with a
        // readable message instead of a crash.
        return text ? text->GetText() : "(no text)";
    }

    WindowsHost host { "Level" };
    int accepted = 0;
    int closed = 0;
};

CustomizationElement Table(int level)
{
    return { "table_blue", CustomizationType::ColorBackField, ReceiveType::UnlockLevel, level, "back_01", false, false,
        "tables/table_blue_preview" };
}

TEST_F(GiftWindow, OpensTheBoxAndClosesOnlyThroughItsAcceptButtonOnce)
{
    // The table unlocks at level 5, and that number ends both string keys below.
    Open(Table(5));
    EXPECT_EQ(TextOf("PresentWindow/Panel/Title/Text"),
        MyGame::Services::StringsManager::Get("str_reward_window_header_unlocklevel5"));
    EXPECT_EQ(TextOf("PresentWindow/Panel/Description"),
        MyGame::Services::StringsManager::Get("str_reward_window_description_unlocklevel5"));
    ASSERT_NE(host.scene.Find("PresentWindow/Panel/Stage/Content/Back"), nullptr) << "the table's picture shows";
    EXPECT_EQ(host.scene.Find("PresentWindow/Panel/Stage/Content/Face"), nullptr);

    // While the box opens, the accept button cannot be reached.
    EXPECT_FALSE(Window()->IsOpened());
    EXPECT_FALSE(host.scene.IsTappable("PresentWindow/Panel/Button"));
    ASSERT_TRUE(host.scene.WaitUntil([&] { return Window()->IsOpened(); }, 3));

    host.scene.PressBack();
    host.scene.TapAt({ 20, 20 });
    host.scene.WaitFrames(5);
    EXPECT_NE(Window(), nullptr) << "neither the back key nor the overlay closes the gift";
    EXPECT_EQ(accepted + closed, 0);

    ASSERT_TRUE(host.scene.Tap("PresentWindow/Panel/Button"));
    // The second tap may find nothing left to press, so its result is ignored; what counts is that
    // accepted stays at 1.
    Engine::LogCapture quiet;
    host.scene.Tap("PresentWindow/Panel/Button");
    ASSERT_TRUE(host.scene.WaitUntil([&] { return closed == 1; }, 2));
    EXPECT_EQ(accepted, 1);
}

TEST_F(GiftWindow, TextsFollowTheEventOrTheUnlockLevel)
{
    // The price of 300 plays no part in the header: an event is given, so the title is the
    // Christmas one. This type shows the Face object where ColorBackField shows Back, so the two
    // picture checks are the reverse of the first test's.
    CustomizationElement back { "back_02", CustomizationType::ColorShirtCard, ReceiveType::Price, 300, "", false, false,
        "backs/back_02" };
    Open(back, EventType::Christmas);
    EXPECT_EQ(TextOf("PresentWindow/Panel/Title/Text"),
        MyGame::Services::StringsManager::Get("str_reward_window_header_christmas"));
    EXPECT_NE(host.scene.Find("PresentWindow/Panel/Stage/Content/Face"), nullptr);
    EXPECT_EQ(host.scene.Find("PresentWindow/Panel/Stage/Content/Back"), nullptr);
}

}
