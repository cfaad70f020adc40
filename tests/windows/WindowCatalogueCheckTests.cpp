/*
 * Gives the checker window catalogues with known mistakes and compares its complete list of
 * reports, so an extra report fails the test just as a missing one does.
 */
#include "windows/WindowCatalogueCheck.h"

#include "tests/windows/helpers/WindowsHost.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Zembra::Main::Windows::WindowCatalogueCheck;

TEST(WindowCatalogueCheck, FindsMissingCataloguesWindowsAndTemplates)
{
    TestHelpers::MirroredAssets assets;
    assets.Write("windows/ContainerWindowsLoader.json",
        R"({"windows": [{"key": "SystemWindow", "windowObject": "SystemWindow"}]})");
    // Entries count from 0: entry 1 repeats the key of entry 0, entry 2 names an unregistered
    // template, and entry 3 is correct and must bring no report. Level gets no catalogue here,
    // which is a problem of its own.
    assets.Write("windows/ContainerWindowsLobby.json", R"({"windows": [
        {"key": "SettingsWindow", "windowObject": "SettingsWindow"}, {"key": "SettingsWindow", "windowObject": "SystemWindow"},
        {"key": "Shop", "windowObject": "ShopWindow"}, {"key": "PresentWindow", "windowObject": "PresentWindow"}]})");
    Engine::ContentProblems problems;
    WindowCatalogueCheck::FindProblems({ "Loader", "Lobby", "Level" }, problems);
    std::vector<std::string> found;
    for (const auto& problem : problems.All())
        found.push_back(problem.ToString());
    // Sorting keeps the test independent of the order in which problems are found.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found,
        (std::vector<std::string> {
            "windows/ContainerWindowsLevel.json: /: the scene 'Level' has no window catalogue",
            "windows/ContainerWindowsLoader.json: /windows: the code opens 'GDPRWindow' in the scene 'Loader', but its "
            "catalogue lacks it",
            "windows/ContainerWindowsLobby.json: /windows/1/key: the key 'SettingsWindow' is used twice; only the "
            "first counts",
            "windows/ContainerWindowsLobby.json: /windows/2/windowObject: no window template is registered as "
            "'ShopWindow'",
        }));
}

}
