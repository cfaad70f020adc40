#pragma once
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/SceneRegistry.h"
#include "engine/WeakRef.h"
#include "services/IGDPR.h"
#include "windows/BaseWindow.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Image;
}

namespace MyGame::Services {
class LinkText;
}

namespace Zembra::Main::Windows {

// The consent window "GDPRWindow": the consent text with two tappable links (0 the terms
// of use, 1 the privacy policy) and the accept button. Closing the window is the consent;
// the consent model owns that. A tap on a link is taken over to the next frame, and a
// second tap before then is dropped.
class GDPRWindow : public BaseWindow {
public:
    static constexpr const char* Name = "GDPRWindow";
    static constexpr const char* DescriptionKey = "str_gdpr_window_description";

    using Data = MyGame::Services::GDPRWindowData;
    struct Parts {
        MyGame::Services::LinkText* linkText = nullptr;
    };

    GDPRWindow(const WindowSettings& settings, const Parts& parts);

    static void RegisterTemplate(Engine::TemplateRegistry& templates);

    // Opened without a GDPRWindow::Data, it closes at once.
    void Initialize(const std::any& data) override;
    void Closed() override;

    // The link tapped and not handled yet, or -1.
    int PendingLink() const { return _choiceUser; }

protected:
    void Update(float deltaTime) override;

private:
    void OnClickLink(int linkId);
    void FillText();
    // Lays a line under every run of link characters, so links read as links.
    void UpdateUnderlines();

    Engine::WeakRef<MyGame::Services::LinkText> _linkText;
    Data _info;
    int _choiceUser = -1;
    Engine::Subscription _linkClicked;
    Engine::Subscription _localeChanged;
    std::vector<Engine::WeakRef<Engine::Image>> _underlines;
    std::string _underlinedText;
    float _underlinedSize = 0;
    Engine::Vector2 _underlinedBox;
};

}
