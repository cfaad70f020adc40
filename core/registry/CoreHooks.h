#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

namespace Engine {
class GameObject;
}

namespace MyGame::Core {

class GameCore;

// A service the core owns for the rest of the run, made by an upper layer (the vibration
// service, the back key, ...). Its layer reaches it again with GameCore::GetService<T>().
class ICoreService {
public:
    virtual ~ICoreService() = default;
};

// The pieces the core makes at fixed points of its life cycle that live in upper layers.
enum class CorePiece {
    // The core's start, in this order.
    Vibration,
    WindowsManager,
    SceneManager,
    AudioManager,
    BackButton,
    // LoadMainComponents, after the network's request.
    Advertise,
    // LoadComponents, after the models started; made once per run.
    LocalNotifications,
    // LoadComponents, when Config.debugComponentsEnabled: fills the "[FPSCounter]" object.
    FrameCounter,
};
inline constexpr int CorePieceCount = 8;

// The name the core's log uses for a piece.
const char* NameOf(CorePiece piece);

// Where upper layers plug into the core. core/ includes no header above it: each layer's
// installer fills its hooks before the loader creates the core, and whatever is left
// empty is a piece that has not landed; the core goes on without it and its start log
// lists what it made. The developer console ("Console") and the cheat panel ("Cheater")
// are object templates, so registering those templates is all their layer does.
struct CoreHooks {
    // Makes a piece. What it returns the core owns (and destroys with itself); a maker whose
    // piece lives on engine objects of its own, or on the core's object, returns nullptr.
    using Maker = std::function<std::unique_ptr<ICoreService>(GameCore& core, Engine::GameObject& object)>;

    void Install(CorePiece piece, Maker maker) { makers[static_cast<int>(piece)] = std::move(maker); }
    const Maker& MakerOf(CorePiece piece) const { return makers[static_cast<int>(piece)]; }

    // The `object` handed to a maker: for the managers and the frame counter a fresh root
    // object named after the piece ("[WindowsManager]", "[SceneManager]", "[AudioManager]",
    // "[FPSCounter]") and kept across scene loads; for the other pieces the core's own object.
    std::array<Maker, CorePieceCount> makers;

    // The per-start steps, run by the core's start and again by a loader that comes after
    // a restart: choose the language (the strings component's Start) and the settings step
    // of Game::TryColdStart (start the settings, copy the music and sound switches into the
    // audio manager).
    std::function<void()> startStrings;
    std::function<void()> coldStart;

    // RestartGame: empties the back key's stack of escape actions.
    std::function<void()> clearEscapeActions;
    // RestartGame: loads a scene through the scene manager. Without it the world loads it.
    std::function<void(const std::string& scene)> loadScene;
};

}
