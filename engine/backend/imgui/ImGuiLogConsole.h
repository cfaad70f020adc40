#pragma once
#include "engine/debug/LogConsoleQueue.h"
#include "engine/platform/LogConsole.h"
#include "engine/render/TriangleMesh.h"

#include <deque>
#include <memory>
#include <vector>

struct ImGuiContext;
struct ImFont;

namespace Engine {

// The log console of developer builds, drawn with Dear ImGui as indexed triangles over its
// font atlas (the draw list's Triangles commands), so any backend that draws those shows it.
// A small "Log" button in the top-right corner opens the console window; labels asked for
// by Label() are drawn over everything for the frame they were asked in.
class ImGuiLogConsole final : public ILogConsole {
public:
    explicit ImGuiLogConsole(std::size_t capacity = LogConsoleQueue::DefaultCapacity);
    ~ImGuiLogConsole() override;
    ImGuiLogConsole(const ImGuiLogConsole&) = delete;
    ImGuiLogConsole& operator=(const ImGuiLogConsole&) = delete;

    void Attach() override;
    void Detach() override;
    bool IsAttached() const override { return _sink != 0; }
    void SetOpen(bool open) override { _open = open; }
    bool IsOpen() const override { return _open; }
    void Label(const Rect& box, const std::string& text, int fontSize, Color color) override;
    void FilterInput(const Screen& screen, std::vector<InputEvent>& events) override;
    void AppendTo(World& world, DrawList& list) override;

    // The lines the console shows now (taken from the queue at the last frame), oldest first.
    const std::deque<LogConsoleQueue::Entry>& GetLines() const { return _lines; }
    std::uint64_t GetDropped() const { return _queue.GetDropped(); }
    LogConsoleQueue& GetQueue() { return _queue; }

private:
    struct PendingLabel {
        Rect box;
        std::string text;
        int fontSize = 0;
        Color color;
    };
    bool HitsOverlay(Vector2 point) const;
    void BuildInterface(float scale);
    void CollectMeshes(DrawList& list);

    LogConsoleQueue _queue;
    std::deque<LogConsoleQueue::Entry> _lines;
    int _sink = 0;
    bool _open = false;
    ImGuiContext* _context = nullptr;
    ImFont* _textFont = nullptr;
    ImFont* _labelFont = nullptr;
    PixelImage _atlas;
    std::vector<PendingLabel> _labels;
    std::vector<std::unique_ptr<TriangleMesh>> _meshes;
    // Where the overlay's windows were on the last frame, for taking pointers that land there.
    std::vector<Rect> _windowRects;
    // Pointers that went down on the overlay: theirs until they go up.
    std::vector<int> _heldPointers;
    Vector2 _mousePosition { -1, -1 };
    bool _mouseDown = false;
    // A press and release within one frame: shown to ImGui as down for a frame, then up.
    bool _releaseNextFrame = false;
    bool _scrollToEnd = true;
};

}
