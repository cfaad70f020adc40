/*
 * Builds the consent window's template and runs the window made from it. Build lays out the panel,
 * text and button, then attaches the window component; Initialize stores the caller's data,
 * subscribes to link taps and locale changes and fills in the text. A tapped link waits in
 * _choiceUser until Update runs its action, and Update also keeps the underline images in step
 * with the laid-out text. Closed drops both subscriptions.
 */
#include "windows/GDPRWindow.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "services/LinkText.h"
#include "services/StringsManager.h"
#include "windows/RefOrNone.h"
#include "windows/TextFitter.h"
#include "windows/WindowParts.h"

#include <algorithm>

namespace Zembra::Main::Windows {

namespace {

constexpr Engine::Vector2 PanelSize { 940, 980 };
constexpr Engine::Vector2 TextBox { 800, 500 };
constexpr float UnderlineThickness = 5;

// The children come first and the window component last, because its settings and parts point to
// the body and the link text made here.
void Build(Engine::GameObject& root)
{
    WindowParts::MakeRoot(root);
    Engine::Image& panel = WindowParts::MakePanel(root, PanelSize);
    Engine::GameObject& body = panel.GetGameObject();
    WindowParts::MakeTitle(body, "str_gdpr_window_header", 620);

    Engine::Image& shield = Engine::Widgets::CreateImage(body, "Icon", "ui/button_round_teal_normal", { 150, 150 });
    shield.GetRectTransform()->Place({ 0.5f, 1 }, { 0, -90 }, { 150, 150 });
    shield.SetRaycastTarget(false);
    Engine::Image& glyph = Engine::Widgets::CreateImage(shield.GetGameObject(), "Glyph", "ui/icon_check", { 84, 84 });
    glyph.GetRectTransform()->SetAnchoredPosition({ 0, 5 });
    glyph.SetRaycastTarget(false);

    Engine::GameObject& textObject = Engine::Widgets::CreateElement(body, "LinkText", TextBox);
    textObject.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({ 0, -10 });
    auto& linkText = textObject.AddComponent<MyGame::Services::LinkText>();
    linkText.SetFont(WindowParts::RegularFont);
    linkText.SetColor(WindowParts::BodyColor);
    linkText.SetAlignment(Engine::TextAnchor::MiddleCenter);
    linkText.SetLineSpacing(1.18f);
    textObject.AddComponent<TextFitter>(30.0f, 52.0f);

    WindowParts::MakeSubmitButton(body, "AcceptButton", 620, "str_gdpr_window_button");

    WindowSettings settings;
    settings.animationPartWindow = &body;
    // Consent is given with the button, not by waving the prompt away.
    settings.canEscape = false;
    settings.canClickBlackout = false;
    root.AddComponent<GDPRWindow>(settings, GDPRWindow::Parts { &linkText });
}

}

// The link text is held by weak reference, so each use fetches it again and copes with its
// absence.
GDPRWindow::GDPRWindow(const WindowSettings& settings, const Parts& parts)
    : BaseWindow(settings)
    , _linkText(RefOrNone(parts.linkText))
{
}

void GDPRWindow::RegisterTemplate(Engine::TemplateRegistry& templates)
{
    templates.Register(Name, Build);
}

void GDPRWindow::Initialize(const std::any& data)
{
    BaseWindow::Initialize(data);
    // Without the expected data the method ends here: nothing is subscribed, the text stays
    // unfilled and _info keeps its empty defaults.
    const Data* info = DataOrClose<Data>(data);
    if (!info)
        return;
    _info = *info;
    _choiceUser = -1;
    if (auto* text = _linkText.Get())
        _linkClicked = text->OnClickLink.Add([this](int linkId) { OnClickLink(linkId); });
    _localeChanged = MyGame::Services::StringsManager::Instance().OnLocaleChanged.Add([this] { FillText(); });
    FillText();
}

void GDPRWindow::Closed()
{
    BaseWindow::Closed();
    // Both callbacks capture this window, so they must not stay subscribed once it has closed.
    _linkClicked.Reset();
    _localeChanged.Reset();
}

void GDPRWindow::OnClickLink(int linkId)
{
    // The first tap wins; later ones are ignored until Update has taken it.
    if (_choiceUser == -1)
        _choiceUser = linkId;
}

void GDPRWindow::Update(float)
{
    if (_choiceUser != -1) {
        // Link 1 runs the privacy policy action, and every other id runs the terms of use.
        const auto& action = _choiceUser == 1 ? _info.PrivacyPolicyAction : _info.TermsOfUseAction;
        // Cleared before the action runs, so a link tapped during the action is kept for the next
        // Update instead of being wiped. The chosen action is unaffected, as the reference leads
        // into _info.
        _choiceUser = -1;
        if (action)
            action();
    }
    UpdateUnderlines();
}

// Also runs on a locale change. The underlines are not touched here: the next Update sees that the
// text differs and lays them out again.
void GDPRWindow::FillText()
{
    if (auto* text = _linkText.Get())
        text->SetLinkText(MyGame::Services::StringsManager::Get(DescriptionKey));
}

void GDPRWindow::UpdateUnderlines()
{
    auto* text = _linkText.Get();
    if (!text)
        return;
    Engine::Vector2 box = text->GetRectTransform()->GetSize();
    float size = text->GetUsedFontSize();
    // Called from every Update, so the walk over the glyphs is skipped unless the text, the font
    // size in use or the box has changed since the last layout.
    if (text->GetText() == _underlinedText && size == _underlinedSize && box == _underlinedBox)
        return;
    _underlinedText = text->GetText();
    _underlinedSize = size;
    _underlinedBox = box;

    // One line per link and laid-out line: the union of its characters, trailing spaces left out.
    std::vector<Engine::Rect> runs;
    const Engine::TextLayoutResult& layout = text->GetLayout();
    for (const MyGame::Services::LinkMarkup::Link& link : text->GetMarkup().Links())
        for (const Engine::TextLayoutLine& line : layout.lines) {
            bool any = false;
            Engine::Rect run;
            for (int g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
                const Engine::TextLayoutGlyph& glyph = layout.glyphs[static_cast<std::size_t>(g)];
                auto index = static_cast<std::size_t>(glyph.sourceIndex);
                // A link covers start up to but not including end. Spaces add no rectangle of
                // their own, yet one between two words is still underlined, because the union
                // spans it.
                if (index < link.start || index >= link.end || glyph.codepoint == U' ')
                    continue;
                Engine::Rect rect = text->GetCharacterRect(g);
                if (!any) {
                    run = rect;
                    any = true;
                    continue;
                }
                // The right edge is worked out before run.x moves, since the width is relative to
                // the old x. A run at 10 with width 20 joined by a character at 5 with width 8
                // keeps its right edge at 30 and becomes x 5, width 25.
                float right = std::max(run.x + run.width, rect.x + rect.width);
                run.x = std::min(run.x, rect.x);
                run.width = right - run.x;
            }
            // A link wrapped over two lines gives two runs; a line without any of its characters
            // gives none.
            if (any)
                runs.push_back(run);
        }

    // Underline images are made only when there are too few, and are never removed here. Going
    // from three runs to two switches the third image off and keeps it for a longer text.
    while (_underlines.size() < runs.size()) {
        Engine::Image& line = Engine::Widgets::CreateImage(text->GetGameObject(), "Underline", "", { 1, 1 });
        line.SetColor(WindowParts::LinkColor);
        line.SetRaycastTarget(false);
        _underlines.push_back(Engine::RefTo(line));
    }
    for (std::size_t i = 0; i < _underlines.size(); ++i) {
        Engine::Image* line = _underlines[i].Get();
        if (!line)
            continue;
        bool used = i < runs.size();
        line->GetGameObject().SetActive(used);
        if (!used)
            continue;
        const Engine::Rect& run = runs[i];
        // The line sits 14 percent of the run's height from run.y, and its position is its centre:
        // a run at x 100, y 20 with width 60 and height 50 puts it at (130, 27), 60 wide.
        float y = run.y + run.height * 0.14f;
        line->GetRectTransform()->Place(
            { 0.5f, 0.5f }, { run.x + run.width / 2, y }, { run.width, UnderlineThickness });
    }
}

}
