/*
 * Plays through the consent, rating, settings and notice windows as a user would, with taps, the
 * back key and waits. The first three are opened through their services, apart from one test that
 * asks the manager directly; the notice is opened through the manager. The checks look mainly at
 * outside effects: opened links, stored consent, model switches and callbacks. The services are
 * shared singletons, so a language or vibration setting changed by a test is set back within it.
 */
#include "core/settings/GlobalSettings.h"
#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/LinkText.h"
#include "services/MGDPR.h"
#include "services/MRateUs.h"
#include "services/MSettings.h"
#include "services/StringsManager.h"
#include "tests/windows/helpers/WindowsHost.h"
#include "windows/GDPRWindow.h"
#include "windows/SettingsWindow.h"
#include "windows/SystemWindow.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace Zembra::Main::Windows;
using TestHelpers::WindowsHost;

// The screen point of the middle of the first character of link `link`.
std::optional<Engine::Vector2> PointOnLink(const MyGame::Services::LinkText& text, int link)
{
    // The link's range counts characters of the source text, while rectangles belong to laid-out
    // glyphs, so the glyph whose source index equals the range's start is searched for. A link
    // number past the end throws from at(); a start without a glyph gives nullopt.
    const auto& range = text.GetMarkup().Links().at(static_cast<std::size_t>(link));
    for (int glyph = 0; glyph < text.GetCharacterCount(); ++glyph) {
        if (static_cast<std::size_t>(text.GetSourceIndex(glyph)) != range.start)
            continue;
        Engine::Rect rect = text.GetCharacterRect(glyph);
        return text.GetRectTransform()->GetLocalToScreen().Apply({ rect.x + rect.width / 2, rect.y + rect.height / 2 });
    }
    return std::nullopt;
}

// Waits until the named window has finished showing.
bool WaitShown(WindowsHost& host, const std::string& name)
{
    // Being active is not enough: input is blocked during the show animation, so a tap would be
    // lost. Gives false when the wait runs out.
    return host.scene.WaitUntil(
        [&] {
            BaseWindow* window = host.Window(name);
            return window && window->IsActive() && !window->IsInProcess();
        },
        2);
}

TEST(GDPRWindow, ItsLinksOpenThePoliciesAndClosingItIsTheConsent)
{
    WindowsHost host("Loader");
    auto& opened = host.host.platform.urlOpener.opened;
    bool completed = false;
    MyGame::Services::MGDPR::Instance().Handle([&] { completed = true; });
    ASSERT_TRUE(WaitShown(host, "GDPRWindow"));
    auto* text = host.scene.Find("GDPRWindow/Panel/LinkText")->GetComponent<MyGame::Services::LinkText>();
    ASSERT_EQ(text->GetMarkup().Links().size(), 2u);

    // Tapped in reverse order, so the expected list starts with the privacy policy, which is link
    // 1.
    for (int link : { 1, 0 }) {
        auto point = PointOnLink(*text, link);
        ASSERT_TRUE(point.has_value());
        host.scene.TapAt(*point);
        host.host.driver.Step();
    }
    const auto& settings = MyGame::Core::GlobalSettings::Instance();
    EXPECT_EQ(opened, (std::vector<std::string> { settings.PrivacyPolicyLink(), settings.TermsOfUseLink() }));
    EXPECT_FALSE(completed);

    // Two taps before the next frame: the first one counts.
    text->OnClickLink.Emit(0);
    text->OnClickLink.Emit(1);
    host.host.driver.Step();
    // The loop opened two addresses, so a size of three means that one of the two clicks was
    // dropped, and the last entry shows it was link 1.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened.back(), settings.TermsOfUseLink());

    // The back key and the overlay do not wave the prompt away.
    host.scene.PressBack();
    host.scene.TapAt({ 10, 10 });
    host.host.driver.Step(2);
    EXPECT_FALSE(completed);
    // Reading both links has not completed the request; this button is what gives consent.
    ASSERT_TRUE(host.scene.Tap("GDPRWindow/Panel/AcceptButton"));
    ASSERT_TRUE(host.scene.WaitUntil([&] { return completed; }, 1));
    EXPECT_TRUE(MyGame::Services::MGDPR::Instance().IsApply());
    // Stored with a flush: it survives losing what was not flushed.
    host.store.DropUnflushed();
    EXPECT_EQ(host.store.Get("gdpr"), std::optional<std::string>(R"({"Applied":true})"));
}

TEST(GDPRWindow, LinksFollowTheLocale)
{
    WindowsHost host("Loader");
    MyGame::Services::MGDPR::Instance().Handle(nullptr);
    ASSERT_TRUE(WaitShown(host, "GDPRWindow"));
    auto* text = host.scene.Find("GDPRWindow/Panel/LinkText")->GetComponent<MyGame::Services::LinkText>();
    std::string english = text->GetText();
    MyGame::Services::StringsManager::Instance().ChangeLanguage("ru");
    host.host.driver.Step();
    EXPECT_NE(text->GetText(), english);
    EXPECT_EQ(text->GetText().find('['), std::string::npos);
    ASSERT_EQ(text->GetMarkup().Links().size(), 2u);
    // The point is computed afresh, since the translated text has other glyph positions. Link 1
    // must still be the privacy policy.
    host.scene.TapAt(*PointOnLink(*text, 1));
    host.host.driver.Step();
    EXPECT_EQ(host.host.platform.urlOpener.opened,
        (std::vector<std::string> { MyGame::Core::GlobalSettings::Instance().PrivacyPolicyLink() }));
    // The strings manager is shared by the whole test program, so the language is set back for
    // later tests.
    MyGame::Services::StringsManager::Instance().ChangeLanguage("en");
}

TEST(GDPRWindow, OpenedWithoutItsDataItClosesAtOnce)
{
    WindowsHost host("Loader");
    bool closed = false;
    Options options;
    options.ExecuteOnClosedWindow = [&] { closed = true; };
    Engine::LogCapture log;
    // Goes to the manager directly instead of through MGDPR, so the options carry no data. The
    // closed callback still has to run, or a caller waiting for it would hang.
    host.manager->ShowWindow("GDPRWindow", std::move(options));
    ASSERT_TRUE(host.scene.WaitUntil([&] { return closed; }, 1));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "GDPRWindow: opened without the data"), 1);
    host.host.driver.Step(2);
    EXPECT_FALSE(host.manager->HasActiveWindows());
    EXPECT_TRUE(host.manager->CanShowAnotherWindow());
}

TEST(RateUsWindow, RateOpensTheStoreOnceAndCloseAsksAgainLater)
{
    WindowsHost host("Level");
    auto& rateUs = MyGame::Services::MRateUs::Instance();
    std::vector<bool> answers;
    auto answer = [&](bool rated) { answers.push_back(rated); };

    rateUs.Handle(answer);
    ASSERT_TRUE(WaitShown(host, "RateUsWindow"));
    ASSERT_TRUE(host.scene.Tap("RateUsWindow/Panel/CloseButton"));
    ASSERT_TRUE(host.scene.WaitUntil([&] { return answers.size() == 1; }, 1));
    EXPECT_FALSE(rateUs.IsRate());
    EXPECT_TRUE(host.host.platform.urlOpener.opened.empty());

    // Lets the closed window leave before the next request.
    host.host.driver.Step(2);
    rateUs.Handle(answer);
    ASSERT_TRUE(WaitShown(host, "RateUsWindow"));
    ASSERT_TRUE(host.scene.Tap("RateUsWindow/Panel/RateButton"));
    ASSERT_TRUE(host.scene.WaitUntil([&] { return answers.size() == 2; }, 1));
    EXPECT_TRUE(rateUs.IsRate());
    EXPECT_EQ(host.host.platform.urlOpener.opened,
        (std::vector<std::string> { MyGame::Core::GlobalSettings::Instance().GetStoreURL() }));

    host.host.driver.Step(2);
    // Answered inside the call and without a window, since the rating is already recorded. The
    // answer is false in all three rounds, even after the Rate button; IsRate() is what tells
    // whether the user rated.
    rateUs.Handle(answer);
    EXPECT_EQ(answers, (std::vector<bool> { false, false, false }));
    EXPECT_FALSE(host.manager->HasActiveWindows());
}

TEST(SettingsWindow, ShowsTheModelsSwitchesAndFlipsThem)
{
    WindowsHost host;
    auto& settings = MyGame::Services::MSettings::Instance();
    // Sound starts from off whatever the model held before; vibration is taken as found, and its
    // expectations are worked out from that.
    if (settings.SoundEnabled())
        settings.SwitchSoundState();
    bool vibration = settings.VibrationEnabled();
    settings.ShowWindow();
    ASSERT_TRUE(WaitShown(host, "SettingsWindow"));
    const char* soundSwitch = "SettingsWindow/Panel/Rows/SoundRow/Toggle/Switch";
    const char* vibrationSwitch = "SettingsWindow/Panel/Rows/VibrationRow/Toggle/Switch";
    auto stateOf = [&](const char* path) {
        return host.scene.Find(path)->GetComponent<Engine::Animator>()->GetCurrentStateName();
    };
    // A switch in a freshly opened window rests in StateOn or StateOff, while a tap puts it into
    // MoveOn or MoveOff, so the state's name tells the two apart.
    EXPECT_EQ(stateOf(soundSwitch), "BaseLayer.StateOff");
    EXPECT_EQ(stateOf(vibrationSwitch), vibration ? "BaseLayer.StateOn" : "BaseLayer.StateOff");
    EXPECT_EQ(host.scene.Find("SettingsWindow/Panel/Rows/SoundRow")->GetTransform().GetLocalPosition(),
        (Engine::Vector3 { 0, -40, 0 }));
    EXPECT_EQ(host.scene.Find("SettingsWindow/Panel/Rows/VibrationRow")->GetTransform().GetLocalPosition(),
        (Engine::Vector3 { 0, -175, 0 }));

    ASSERT_TRUE(host.scene.Tap("SettingsWindow/Panel/Rows/SoundRow/Toggle"));
    EXPECT_TRUE(settings.SoundEnabled());
    // The one sound switch turns music on as well.
    EXPECT_TRUE(settings.MusicEnabled());
    EXPECT_EQ(stateOf(soundSwitch), "BaseLayer.MoveOn");

    ASSERT_TRUE(host.scene.Tap("SettingsWindow/Panel/Rows/VibrationRow/Toggle"));
    EXPECT_EQ(settings.VibrationEnabled(), !vibration);
    EXPECT_EQ(stateOf(vibrationSwitch), vibration ? "BaseLayer.MoveOff" : "BaseLayer.MoveOn");
    // A second tap checks the way back and leaves the shared model's vibration as it was found.
    ASSERT_TRUE(host.scene.Tap("SettingsWindow/Panel/Rows/VibrationRow/Toggle"));
    EXPECT_EQ(settings.VibrationEnabled(), vibration);
    EXPECT_EQ(stateOf(vibrationSwitch), vibration ? "BaseLayer.MoveOn" : "BaseLayer.MoveOff");

    ASSERT_TRUE(host.scene.Tap("SettingsWindow/Panel/CloseButton"));
    host.scene.WaitSeconds(0.6);
    EXPECT_FALSE(host.manager->HasActiveWindows());
}

TEST(SystemWindow, ABlockingNoticeRunsItsActionOnEveryTapAndStays)
{
    WindowsHost host("Loader");
    int clicks = 0;
    bool closed = false;
    // The first member builds the string names: "update_game" gives str_system_window_update_game
    // for the description and, with _button added, the label. The true makes the notice blocking,
    // and the last member is the action its button runs.
    Options options(SystemWindow::Data { "update_game", true, [&] { ++clicks; } });
    options.ExecuteOnClosedWindow = [&] { closed = true; };
    host.manager->ShowWindow(SystemWindow::Name, std::move(options));
    ASSERT_TRUE(WaitShown(host, SystemWindow::Name));
    auto* label = host.scene.Find("SystemWindow/Panel/Button/Label")->GetComponent<Engine::Text>();
    EXPECT_EQ(label->GetText(), MyGame::Services::StringsManager::Get("str_system_window_update_game_button"));
    EXPECT_EQ(host.scene.Find("SystemWindow/Panel/Description")->GetComponent<Engine::Text>()->GetText(),
        MyGame::Services::StringsManager::Get("str_system_window_update_game"));
    for (int tap = 0; tap < 2; ++tap)
        ASSERT_TRUE(host.scene.Tap("SystemWindow/Panel/Button"));
    host.scene.PressBack();
    // Long enough for a close to finish, had the taps or the back key started one.
    host.scene.WaitSeconds(0.6);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(closed);
    EXPECT_EQ(host.manager->NameShowedWindow(), SystemWindow::Name);
}

TEST(SystemWindow, ANoticeThatDoesNotBlockClosesThroughItsButton)
{
    WindowsHost host("Loader");
    bool submitted = false;
    // With blocking off and no action to run, the same button submits and closes the window.
    Options options(SystemWindow::Data { "update_game", false, nullptr });
    options.ExecuteOnSubmitActionWindow = [&] { submitted = true; };
    host.manager->ShowWindow(SystemWindow::Name, std::move(options));
    ASSERT_TRUE(WaitShown(host, SystemWindow::Name));
    ASSERT_TRUE(host.scene.Tap("SystemWindow/Panel/Button"));
    host.scene.WaitSeconds(0.6);
    EXPECT_TRUE(submitted);
    EXPECT_FALSE(host.manager->HasActiveWindows());
}

}
