#pragma once
#include "engine/Event.h"

namespace MyGame::Core {

class ISceneLoaderManager;

// Blocks the back key while a scene change is under way: from the start of a move until
// the new scene has been uncovered.
class BackButtonCustom {
public:
    // Listens to the live scene manager, when there is one.
    BackButtonCustom();
    explicit BackButtonCustom(ISceneLoaderManager* scenes);
    // Its listeners hold its address.
    BackButtonCustom(const BackButtonCustom&) = delete;
    BackButtonCustom& operator=(const BackButtonCustom&) = delete;

    bool CanProcess() const { return _canProcess; }

private:
    bool _canProcess = true;
    Engine::SubscriptionBag _subscriptions;
};

}
