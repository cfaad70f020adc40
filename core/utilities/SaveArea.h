#pragma once

namespace Engine {
class Screen;
}

namespace MyGame::Core {

// The screen's unsafe height, read from the screen at every access.
class SaveArea {
public:
    explicit SaveArea(const Engine::Screen& screen)
        : _screen(screen)
    {
    }

    // Pixels of the screen outside the safe area, top and bottom together.
    float Top() const;
    float Bottom() const { return 0; }

private:
    const Engine::Screen& _screen;
};

}
