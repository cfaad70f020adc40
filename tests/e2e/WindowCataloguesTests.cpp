/*
 * Checks the window catalogues and texts against the templates the lobby registers in a headless
 * world, then confirms that known string keys are among those collected from the templates.
 */
#include "engine/backend/null/Headless.h"
#include "lobby/LobbyScene.h"
#include "windows/WindowCatalogueCheck.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Zembra::Main::Windows::WindowCatalogueCheck;

// The shipped catalogues against every window the game registers, the upper layers' included.
TEST(WindowCatalogueCheck, TheShippedCataloguesAndWindowTextsAreSound)
{
    Engine::Headless host;
    // Has to come before the check, which examines the windows registered in this world.
    MyGame::Lobby::RegisterLobbyTemplates(host.world.GetTemplates());
    Engine::ContentProblems problems;
    WindowCatalogueCheck::FindProblems(host.world, problems);
    EXPECT_TRUE(problems.IsEmpty()) << problems.Describe();
    auto keys = WindowCatalogueCheck::TemplateTextKeys(host.world);
    // A sample of keys proves that the collection reaches the windows' texts; an empty key list
    // would otherwise go unnoticed.
    for (const char* key : { "str_gdpr_window_header", "str_gdpr_window_button", "str_gdpr_window_description",
             "str_rate_us_window_header", "str_rate_us_window_button", "str_settings_window_vibration" })
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
}

}
