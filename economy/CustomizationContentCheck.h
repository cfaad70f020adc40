#pragma once

namespace Engine {
class ContentProblems;
}

namespace MyGame::Economy {

// What the content validator checks of the customization catalogue, its pictures and the
// event gifts: every name the default list, the pairings, the pictures and the events use
// is an element of the catalogue; the default list gives one element of each type; every
// table is paired with a card back and every card back with exactly one table; every
// element has a picture of the art set; every level gift and every event has its gift
// window texts in every locale.
namespace CustomizationContentCheck {
void FindProblems(Engine::ContentProblems& problems);
}

}
