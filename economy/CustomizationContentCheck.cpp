/*
 * Loads the catalogue, the pictures, the events and the texts, then checks the names they use
 * against each other. Problems from the loading and from the cross-checks land in the same
 * collection, each cross-check giving the file and the path of the entry. Card backs are judged
 * last among the elements, because their table counts are complete only after the whole catalogue
 * has been walked.
 */
#include "economy/CustomizationContentCheck.h"

#include "economy/CustomizationGraphicSettings.h"
#include "economy/CustomizationSettings.h"
#include "economy/EventSettings.h"
#include "engine/ContentProblem.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/SpriteCatalog.h"
#include "services/StringsDb.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

namespace MyGame::Economy::CustomizationContentCheck {

namespace {

const std::string CatalogueFile = Engine::Resources::SettingsFile(CustomizationSettings::ResourceName);
const std::string GraphicsFile = Engine::Resources::SettingsFile(CustomizationGraphicSettings::ResourceName);
const std::string EventsFile = Engine::Resources::SettingsFile(EventSettings::ResourceName);

// Each key of `keys` that some locale has no text for, reported at `file` / `where`.
void CheckTexts(const Services::StringsDb& strings, const std::vector<std::string>& keys, const std::string& file,
    const std::string& where, Engine::ContentProblems& problems)
{
    // Each missing pair of key and locale is a problem of its own: two keys absent from three
    // locales give six entries.
    for (const std::string& key : keys)
        for (const std::string& locale : strings.Locales())
            if (!strings.Find(key, locale))
                problems.Add(file, where, Engine::Str("the gift window text ", key, " has no text in locale ", locale));
}

std::string Lower(std::string text)
{
    // The cast to unsigned char is required: std::tolower is undefined for the negative values a
    // plain char can hold.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}

void FindProblems(Engine::ContentProblems& problems)
{
    const CustomizationSettings catalogue = CustomizationSettings::Read(problems);
    const CustomizationGraphicSettings graphics = CustomizationGraphicSettings::Read(problems);
    const EventSettings events = EventSettings::Read(problems);
    const Services::StringsDb strings = Services::StringsDb::Read(problems);
    const auto& elements = catalogue.Elements();
    auto where = [&](std::size_t i) { return Engine::Str("/elements/", i); };

    // A default name of the wrong type or absent from the catalogue does not count here, as the
    // lookup goes through the elements of this type.
    for (CustomizationType type : AllValues(CustomizationType {}))
        if (catalogue.GetDefaultElementsNames(type).empty())
            problems.Add(CatalogueFile, "/defaultElements",
                Engine::Str("names no ", ToString(type), "; a new player would have none"));
    const auto& defaults = catalogue.DefaultElements();
    // The opposite direction: a listed default that matches no element of any type.
    for (std::size_t i = 0; i < defaults.size(); ++i)
        if (!catalogue.GetElement(defaults[i]))
            problems.Add(
                CatalogueFile, Engine::Str("/defaultElements/", i), Engine::Str("no element \"", defaults[i], "\""));

    // Counts the tables linking to each card back. Seeding every back with 0 lets a back without a
    // table be found later, and the keys also serve as the test for being a card back.
    std::map<std::string, int> tablesOfBack;
    for (const CustomizationElement& element : elements)
        if (element.Type == CustomizationType::ColorShirtCard)
            tablesOfBack[element.Name] = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const CustomizationElement& element = elements[i];
        if (element.Type == CustomizationType::ColorBackField) {
            // The lookup asks for the card back type, so a link to another table is refused as
            // well. Only resolved links are counted, so the increment never adds a key to the map.
            if (!catalogue.GetElement(CustomizationType::ColorShirtCard, element.LinkElement))
                problems.Add(CatalogueFile, where(i) + "/LinkElement",
                    Engine::Str("the table \"", element.Name, "\" is paired with no card back (\"", element.LinkElement,
                        "\")"));
            else
                ++tablesOfBack[element.LinkElement];
        }
        // Empty covers both an element without a graphics entry and an entry whose resource is
        // empty; the catalogue of sprites is asked only for a real name.
        const std::string picture = graphics.GetResource(element.Name);
        if (picture.empty())
            problems.Add(GraphicsFile, "/elements", Engine::Str("the element \"", element.Name, "\" has no picture"));
        else if (!Engine::SpriteCatalog::Peek(picture))
            problems.Add(GraphicsFile, "/elements",
                Engine::Str("the picture \"", picture, "\" of \"", element.Name, "\" is not in art/manifest.json"));
        // The level number is part of the text key: a Value of 5 needs
        // "str_reward_window_header_unlocklevel5" and the matching description.
        if (element.ReceiveType == ReceiveType::UnlockLevel) {
            const std::string level = std::to_string(element.Value);
            CheckTexts(strings,
                { "str_reward_window_header_unlocklevel" + level, "str_reward_window_description_unlocklevel" + level },
                CatalogueFile, where(i) + "/Value", problems);
        }
    }
    // Elements missing from the map are tables and pass. A back linked by two tables has a count
    // of 2 and is reported, as is one still at 0.
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (auto found = tablesOfBack.find(elements[i].Name); found != tablesOfBack.end() && found->second != 1)
            problems.Add(CatalogueFile, where(i),
                Engine::Str("the card back \"", elements[i].Name, "\" is paired with ", found->second,
                    " tables; the shop shows each card back with exactly one"));

    // Pictures are also checked backwards, which catches an entry left behind after its element
    // was renamed or removed.
    const auto& graphicEntries = graphics.Elements();
    for (std::size_t i = 0; i < graphicEntries.size(); ++i)
        if (!catalogue.GetElement(graphicEntries[i].Name))
            problems.Add(GraphicsFile, Engine::Str("/elements/", i, "/Name"),
                Engine::Str("no element \"", graphicEntries[i].Name, "\" in the catalogue"));

    const auto& eventEntries = events.Events();
    for (std::size_t i = 0; i < eventEntries.size(); ++i) {
        const EventSettings::EventData& event = eventEntries[i];
        // Rewards are checked before the None entry is passed over, so the gifts for the time
        // without an event must exist too.
        for (std::size_t r = 0; r < event.Rewards.size(); ++r)
            if (!catalogue.GetElement(event.Rewards[r]))
                problems.Add(EventsFile, Engine::Str("/events/", i, "/Rewards/", r),
                    Engine::Str("no element \"", event.Rewards[r], "\" in the customization catalogue"));
        // Without an event or without gifts, no event text is looked up.
        if (event.Type == EventType::None || event.Rewards.empty())
            continue;
        // Text keys are lower case: Christmas leads to "str_reward_window_header_christmas".
        const std::string name = Lower(ToString(event.Type));
        CheckTexts(strings, { "str_reward_window_header_" + name, "str_reward_window_description_" + name }, EventsFile,
            Engine::Str("/events/", i), problems);
    }
}

}
