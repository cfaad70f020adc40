/*
 * Looks up the sprite resource for the card back and for the table through the globally registered
 * customization service. A missing service, no current element or an empty resource name each lead
 * to the default passed in.
 */
#include "levelplay/LevelCustomization.h"

#include "core/registry/Game.h"
#include "economy/ICustomization.h"

namespace MyGame::LevelPlay {

namespace {

std::string CurrentResource(Economy::CustomizationType type, const char* fallback)
{
    if (Economy::ICustomization* customization = Core::Game::Customization())
        if (auto element = customization->GetCurrentElement(type); element && !element->Resource.empty())
            return element->Resource;
    return fallback;
}

}

std::string LevelCustomization::ShirtSprite()
{
    return CurrentResource(Economy::CustomizationType::ColorShirtCard, DefaultShirt);
}

std::string LevelCustomization::TableSprite()
{
    return CurrentResource(Economy::CustomizationType::ColorBackField, DefaultTable);
}

}
