/*
 * Decides whether a request to rate the game opens RateUsWindow, and remembers that the player
 * went to the store. The Handle overloads lead to ShowWindow, which gives up when the game is
 * already rated or there is no windows manager. A refused request runs the completion callback at
 * once; an opened window runs it on closing.
 */
#include "services/MRateUs.h"

#include "core/registry/WorldOwned.h"
#include "core/settings/GlobalSettings.h"
#include "core/windows/IWindowsManager.h"

namespace MyGame::Services {

namespace {
void CallBack(const std::function<void(bool)>& onComplete)
{
    // Callers may pass no callback; calling an empty std::function would throw.
    if (onComplete)
        onComplete(false);
}
}

MRateUs& MRateUs::Instance()
{
    return Core::WorldOwned<MRateUs>::Instance();
}

void MRateUs::Handle(std::function<void(bool)> onComplete)
{
    _wasFirstCall = true;
    ShowWindow(std::move(onComplete));
}

void MRateUs::Handle(std::function<bool()> isShow, std::function<void(bool)> onComplete)
{
    if (isShow && isShow()) {
        _wasFirstCall = true;
        ShowWindow(std::move(onComplete));
        return;
    }
    // A missing predicate counts as a refusal, and _wasFirstCall stays as it was.
    CallBack(onComplete);
}

void MRateUs::Handle(std::function<bool()> isShow, std::function<void(bool)> onComplete, bool isSkipFirstCall)
{
    // With isSkipFirstCall set, the first request of a run only sets the flag and completes; the
    // second one gets as far as isShow.
    if (!isSkipFirstCall || _wasFirstCall) {
        Handle(std::move(isShow), std::move(onComplete));
        return;
    }
    _wasFirstCall = true;
    CallBack(onComplete);
}

void MRateUs::ShowWindow(std::function<void(bool)> onComplete)
{
    if (State().Rated) {
        CallBack(onComplete);
        return;
    }
    using namespace Zembra::Main::Windows;
    IWindowsManager* windows = IWindowsManager::Instance();
    if (!windows) {
        Engine::Log::Warning("MRateUs: there is no windows manager to open RateUsWindow with");
        CallBack(onComplete);
        return;
    }
    Options options;
    // The window may outlive this instance (a restart drops it): the live one is asked.
    options.ExecuteOnSubmitActionWindow = [] { Instance().MarkRated(); };
    options.ExecuteOnClosedWindow = [onComplete = std::move(onComplete)] { CallBack(onComplete); };
    windows->ShowWindow("RateUsWindow", std::move(options));
}

void MRateUs::MarkRated()
{
    Core::GameCore::OpenURL(Core::GlobalSettings::Instance().GetStoreURL());
    // Set before Save, so that the saved state includes it.
    State().Rated = true;
    Save(true);
}

void MRateUs::ClearComponent()
{
    Core::WorldOwned<MRateUs>::Drop();
}

}
