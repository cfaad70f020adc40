#include "services/MGDPR.h"

#include "core/registry/WorldOwned.h"
#include "core/settings/GlobalSettings.h"
#include "core/windows/IWindowsManager.h"

namespace MyGame::Services {

MGDPR& MGDPR::Instance()
{
    return Core::WorldOwned<MGDPR>::Instance();
}

void MGDPR::Handle(std::function<void()> onComplete)
{
    if (State().Applied) {
        if (onComplete)
            onComplete();
        return;
    }
    using namespace Zembra::Main::Windows;
    IWindowsManager* windows = IWindowsManager::Instance();
    if (!windows) {
        // Nothing can be asked, so nothing is stored: the next start asks again.
        Engine::Log::Warning(
            "MGDPR::Handle: there is no windows manager to open GDPRWindow with; consent is asked next time");
        if (onComplete)
            onComplete();
        return;
    }
    Options options(GDPRWindowData {
        .TermsOfUseAction = [] { Core::GameCore::OpenURL(Core::GlobalSettings::Instance().TermsOfUseLink()); },
        .PrivacyPolicyAction = [] { Core::GameCore::OpenURL(Core::GlobalSettings::Instance().PrivacyPolicyLink()); },
    });
    // The window may outlive this instance (a restart drops it): the live one is asked.
    options.ExecuteOnClosedWindow = [onComplete = std::move(onComplete)] {
        Instance().Accept();
        if (onComplete)
            onComplete();
    };
    windows->ShowWindow("GDPRWindow", std::move(options));
}

void MGDPR::Accept()
{
    State().Applied = true;
    Save(true);
}

void MGDPR::ClearComponent()
{
    Core::WorldOwned<MGDPR>::Drop();
}

}
