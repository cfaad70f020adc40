/*
 * Runs the customization content check on the shipped settings, which must give no problems, and
 * then on three broken settings files, which must give a known set of them. Both tests go through
 * Found(), which turns the problems into sorted text lines. The second test looks for each
 * expected line and then compares the totals, so a missing report and an extra one both fail.
 */
#include "economy/CustomizationContentCheck.h"

#include "engine/ContentProblem.h"
#include "tests/windows/helpers/WindowsHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Runs the whole check afresh on each call, so files a test wants checked must be written before
// it. Sorting makes the result independent of the order in which the check reports.
std::vector<std::string> Found()
{
    Engine::ContentProblems problems;
    MyGame::Economy::CustomizationContentCheck::FindProblems(problems);
    std::vector<std::string> found;
    for (const auto& problem : problems.All())
        found.push_back(problem.ToString());
    std::sort(found.begin(), found.end());
    return found;
}

TEST(CustomizationContentCheck, TheShippedCatalogueIsSound)
{
    // Comparing with an empty list, not just testing for emptiness, makes a failure print the
    // problems that were found.
    EXPECT_EQ(Found(), std::vector<std::string> {});
}

TEST(CustomizationContentCheck, FindsMissingTextsPairingsPicturesAndNames)
{
    TestHelpers::MirroredAssets assets;
    // The faults here are: table_ghost is not among the elements, and back_01, the one default
    // that exists, is a card back, so no default table is left. Both table_green and table_blue
    // link to back_01, giving it 2 tables, while back_02 gets 0. The link of table_red leads to
    // back_09, which does not exist. The level gifts are table_green at level 5 and back_02 at
    // level 8.
    assets.Write("settings/CustomizationSettings.json", R"({
        "defaultElements": ["back_01", "table_ghost"],
        "elements": [
            { "Name": "back_01", "Type": 0, "ReceiveType": 0, "Value": 0 },
            { "Name": "back_02", "Type": 0, "ReceiveType": 2, "Value": 8 },
            { "Name": "table_green", "Type": 1, "ReceiveType": 2, "Value": 5, "LinkElement": "back_01" },
            { "Name": "table_blue", "Type": 1, "ReceiveType": 0, "Value": 50, "LinkElement": "back_01" },
            { "Name": "table_red", "Type": 1, "ReceiveType": 0, "Value": 50, "LinkElement": "back_09" }
        ]})");
    // Three faults: back_02 names a picture absent from the manifest, table_red has no entry, and
    // table_old is an entry for no element of the catalogue.
    assets.Write("settings/CustomizationGraphicSettings.json", R"({"elements": [
        { "Name": "back_01", "Resource": "backs/back_01" }, { "Name": "back_02", "Resource": "backs/back_99" },
        { "Name": "table_green", "Resource": "tables/table_green_preview" },
        { "Name": "table_blue", "Resource": "tables/table_blue_preview" },
        { "Name": "table_old", "Resource": "tables/table_red_preview" }]})");
    // One good reward and one unknown: back_02 at index 0 passes, back_snow at index 1 is
    // reported.
    assets.Write("settings/EventSettings.json",
        R"({"events": [{"Type": 1, "ID": "christmas", "Rewards": ["back_02", "back_snow"]}]})");
    const std::vector<std::string> found = Found();
    // Indexes in the paths count from 0, so /elements/4 is table_red in the first file and
    // table_old in the second. The two gift text lines are samples, one header and one description
    // in different locales; the full number of such lines is counted further down.
    const char* const expected[] = {
        "settings/CustomizationSettings.json: /defaultElements/1: no element \"table_ghost\"",
        "settings/CustomizationSettings.json: /defaultElements: names no ColorBackField; a new player would have none",
        "settings/CustomizationSettings.json: /elements/1/Value: the gift window text "
        "str_reward_window_header_unlocklevel8 has no text in locale en",
        "settings/CustomizationSettings.json: /elements/1/Value: the gift window text "
        "str_reward_window_description_unlocklevel8 has no text in locale ru",
        "settings/CustomizationSettings.json: /elements/0: the card back \"back_01\" is paired with 2 tables; the shop "
        "shows each card back with exactly one",
        "settings/CustomizationSettings.json: /elements/1: the card back \"back_02\" is paired with 0 tables; the shop "
        "shows each card back with exactly one",
        "settings/CustomizationSettings.json: /elements/4/LinkElement: the table \"table_red\" is paired with no card "
        "back (\"back_09\")",
        "settings/CustomizationGraphicSettings.json: /elements: the picture \"backs/back_99\" of \"back_02\" is not in "
        "art/manifest.json",
        "settings/CustomizationGraphicSettings.json: /elements: the element \"table_red\" has no picture",
        "settings/CustomizationGraphicSettings.json: /elements/4/Name: no element \"table_old\" in the catalogue",
        "settings/EventSettings.json: /events/0/Rewards/1: no element \"back_snow\" in the customization catalogue",
    };
    for (const char* problem : expected)
        EXPECT_NE(std::find(found.begin(), found.end(), problem), found.end()) << problem;
    // Level 5 has its texts; the level 8 gift lacks both in all six locales.
    EXPECT_EQ(std::count_if(found.begin(), found.end(),
                  [](const std::string& line) { return line.find("unlocklevel") != std::string::npos; }),
        12);
    // The 11 expected lines include 2 of the 12 gift text lines, so the total is 11 - 2 + 12 = 21.
    // A new fault in the files above needs its line in the list, or this count fails.
    EXPECT_EQ(found.size(), std::size(expected) - 2 + 12);
}

}
