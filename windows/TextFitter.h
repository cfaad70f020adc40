#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

namespace Engine {
class Text;
}

namespace Zembra::Main::Windows {

// Keeps the text on its object at the largest whole size from `maxSize` down to
// `minSize` at which it shows whole inside its box with every line broken between words,
// never inside one: long German and Russian words shrink the text instead of being cut.
// It refits whenever the text, its box or the canvas scale changed (a locale change
// refills texts).
class TextFitter : public Engine::Component {
public:
    TextFitter(float minSize, float maxSize)
        : _minSize(minSize)
        , _maxSize(maxSize)
    {
    }

    void Fit();

    // A wrapped line of the layout ends inside a word.
    static bool BreaksInsideWord(const Engine::Text& text);
    // The whole text shows in its box, with no word cut in two.
    static bool ShowsWhole(const Engine::Text& text);

protected:
    void Start() override { Fit(); }
    void Update(float deltaTime) override;

private:
    float _minSize;
    float _maxSize;
    std::string _fittedText;
    Engine::Vector2 _fittedBox;
    float _fittedScale = 0;
};

}
