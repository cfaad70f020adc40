/*
 * Turns log lines and one-frame labels into textured triangle meshes. A log sink pushes lines into
 * a queue from whichever thread logs; AppendTo drains that queue on the frame's side, runs one
 * ImGui frame through BuildInterface and has CollectMeshes copy the result into the draw list.
 * FilterInput works with the window rectangles BuildInterface recorded in the previous frame, so
 * pointers are tested against what was last drawn. The console has an ImGui context of its own,
 * made current just for the work and then replaced by the one before it. The draw list receives
 * raw pointers into _meshes, which stay valid until CollectMeshes next runs.
 */
#include "engine/backend/imgui/ImGuiLogConsole.h"

#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/Fonts.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Sizes at a 1080-pixel-wide screen; the overlay scales with the screen's width.
constexpr float TextPixels = 30;
constexpr float LabelPixels = 64;
constexpr float ReferenceWidth = 1080;

ImFont* LoadFont(ImFontAtlas& atlas, const char* name, float pixels)
{
    // An empty path or a file that ImGui cannot load leaves font null, and ImGui's built-in font
    // then takes its place at the same pixel size.
    std::string path = Fonts::PathOf(name);
    ImFont* font = nullptr;
    if (!path.empty()) {
        // The console shows Cyrillic and accented log lines too.
        font = atlas.AddFontFromFileTTF(path.c_str(), pixels, nullptr, atlas.GetGlyphRangesCyrillic());
    }
    if (!font) {
        ImFontConfig config;
        config.SizePixels = pixels;
        font = atlas.AddFontDefault(&config);
    }
    return font;
}

ImU32 ToImColor(Color color)
{
    // Clamps before rounding: 0.5 becomes 127.5 and then 128, while 1.7 becomes 255 rather than
    // spilling into the neighbouring channel of the packed colour.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

bool IsPointer(const InputEvent& event)
{
    return event.type == InputEventType::PointerDown || event.type == InputEventType::PointerUp
        || event.type == InputEventType::PointerMove;
}

}

ImGuiLogConsole::ImGuiLogConsole(std::size_t capacity)
    : _queue(capacity)
{
    // The host may be running an ImGui context of its own; it is remembered here and made current
    // again at the end.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    _context = ImGui::CreateContext();
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    _textFont = LoadFont(*io.Fonts, "DejaVuSans", TextPixels);
    _labelFont = LoadFont(*io.Fonts, "DejaVuSans-Bold", LabelPixels);
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // Builds the atlas from the fonts added above, so both must be loaded by now. The pixels
    // belong to ImGui, hence the copy of width * height * 4 bytes before ClearTexData releases
    // them.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    _atlas.id = PixelImage::NewId();
    _atlas.width = width;
    _atlas.height = height;
    _atlas.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // This address comes back from GetTexID in CollectMeshes as a mesh's image, so _atlas must
    // stay where it is for as long as the console lives.
    io.Fonts->SetTexID(static_cast<ImTextureID>(&_atlas));
    io.Fonts->ClearTexData();
    ImGui::SetCurrentContext(previous);
}

ImGuiLogConsole::~ImGuiLogConsole()
{
    // The sink's lambda holds this, so it has to be removed before the members it uses are
    // destroyed.
    Detach();
    ImGui::DestroyContext(_context);
}

void ImGuiLogConsole::Attach()
{
    // Zero marks the detached state; without this check a second call would add another sink, and
    // each line would show twice.
    if (_sink != 0)
        return;
    // Called on whatever thread logs; the queue takes its own lock.
    _sink = Log::AddSink([this](LogLevel level, std::string_view text) { _queue.Push(level, text); });
}

void ImGuiLogConsole::Detach()
{
    if (_sink == 0)
        return;
    Log::RemoveSink(_sink);
    _sink = 0;
    _open = false;
}

void ImGuiLogConsole::Label(const Rect& box, const std::string& text, int fontSize, Color color)
{
    _labels.push_back({ box, text, fontSize, color });
}

bool ImGuiLogConsole::HitsOverlay(Vector2 point) const
{
    return std::any_of(
        _windowRects.begin(), _windowRects.end(), [point](const Rect& rect) { return rect.Contains(point); });
}

void ImGuiLogConsole::FilterInput(const Screen& screen, std::vector<InputEvent>& events)
{
    (void)screen;
    if (_sink == 0)
        return;
    // A press that starts on the overlay puts its pointer id in _heldPointers, and its later moves
    // and release are then kept from the game even outside the windows. A press that starts
    // elsewhere stays with the game, even when it is dragged over the console.
    std::erase_if(events, [this](const InputEvent& event) {
        if (!IsPointer(event))
            return false;
        auto held = std::find(_heldPointers.begin(), _heldPointers.end(), event.pointerId);
        bool taken = held != _heldPointers.end();
        if (event.type == InputEventType::PointerDown && !taken && HitsOverlay(event.position)) {
            _heldPointers.push_back(event.pointerId);
            taken = true;
        }
        if (!taken) {
            // A free mouse still moves ImGui's cursor so buttons can show hover, but the event
            // also goes on to the game.
            if (event.type == InputEventType::PointerMove && event.pointerId == 0)
                _mousePosition = event.position;
            return false;
        }
        _mousePosition = event.position;
        if (event.type == InputEventType::PointerDown)
            _mouseDown = true;
        if (event.type == InputEventType::PointerUp) {
            // A tap within one frame still has to be seen pressed by the interface once.
            _releaseNextFrame = true;
            _heldPointers.erase(std::find(_heldPointers.begin(), _heldPointers.end(), event.pointerId));
        }
        return true;
    });
}

void ImGuiLogConsole::AppendTo(World& world, DrawList& list)
{
    if (_sink == 0 && _labels.empty())
        return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    const Screen& screen = world.GetScreen();
    io.DisplaySize = ImVec2(
        static_cast<float>(std::max(screen.GetWidth(), 1)), static_cast<float>(std::max(screen.GetHeight(), 1)));
    // ImGui needs a time step above zero, and a paused or very first frame may report none.
    io.DeltaTime = std::max(world.GetTime().GetRealDeltaTime(), 1.0f / 1000.0f);
    io.MousePos = ImVec2(_mousePosition.x, _mousePosition.y);
    io.MouseDown[0] = _mouseDown;
    std::size_t before = _lines.size();
    _queue.TakeInto(_lines);
    if (_lines.size() != before)
        _scrollToEnd = true;

    // The order is fixed by ImGui: widgets go between NewFrame and Render, and the draw data
    // exists after Render until the next NewFrame.
    ImGui::NewFrame();
    BuildInterface(io.DisplaySize.x / ReferenceWidth);
    ImGui::Render();
    CollectMeshes(list);
    _labels.clear();
    // MouseDown was handed over as pressed above, so the release takes effect in the next frame,
    // when ImGui sees the button go up and counts the click.
    if (_releaseNextFrame) {
        _mouseDown = false;
        _releaseNextFrame = false;
    }
    ImGui::SetCurrentContext(previous);
}

void ImGuiLogConsole::BuildInterface(float scale)
{
    _windowRects.clear();
    // A 540-pixel-wide screen gives 0.5; one of 200 pixels would give about 0.19 and is held at
    // 0.25 so that text stays visible.
    scale = std::max(scale, 0.25f);
    ImGuiIO& io = ImGui::GetIO();
    io.FontGlobalScale = scale;
    ImGui::PushFont(_textFont);
    if (_sink != 0) {
        const ImGuiWindowFlags buttonFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove
            | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings
            | ImGuiWindowFlags_NoFocusOnAppearing;
        // The pivot (1, 0) pins the window's top-right corner, so the button grows to the left
        // when its caption gets longer.
        ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x - 8 * scale, 8 * scale), ImGuiCond_Always, ImVec2(1, 0));
        ImGui::SetNextWindowBgAlpha(0.6f);
        if (ImGui::Begin("##log-toggle", nullptr, buttonFlags)) {
            if (ImGui::Button(_open ? "Close log" : "Log"))
                _open = !_open;
            ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
            _windowRects.push_back({ pos.x, pos.y, size.x, size.y });
        }
        // ImGui wants End after Begin whatever Begin returned, so it stands outside the if.
        ImGui::End();
    }
    if (_sink != 0 && _open) {
        ImGui::SetNextWindowPos(ImVec2(0, io.DisplaySize.y * 0.5f), ImGuiCond_Always);
        ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x, io.DisplaySize.y * 0.5f), ImGuiCond_Always);
        const ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse
            | ImGuiWindowFlags_NoSavedSettings;
        if (ImGui::Begin("Console", &_open, flags)) {
            std::uint64_t dropped = _queue.GetDropped();
            ImGui::Text("%zu lines", _lines.size());
            if (dropped > 0) {
                ImGui::SameLine();
                ImGui::TextColored(
                    ImVec4(1, 0.75f, 0.2f, 1), "(%llu older lines dropped)", static_cast<unsigned long long>(dropped));
            }
            ImGui::SameLine();
            if (ImGui::Button("Clear"))
                _lines.clear();
            ImGui::Separator();
            ImGui::BeginChild("lines", ImVec2(0, 0), false, ImGuiWindowFlags_HorizontalScrollbar);
            for (const LogConsoleQueue::Entry& line : _lines) {
                ImVec4 colour = line.level == LogLevel::Error ? ImVec4(1, 0.4f, 0.4f, 1)
                    : line.level == LogLevel::Warning         ? ImVec4(1, 0.85f, 0.3f, 1)
                                                              : ImVec4(0.9f, 0.9f, 0.9f, 1);
                // The line goes through "%s" because a percent sign in logged text would otherwise
                // be read as a format.
                ImGui::TextColored(colour, "%s", line.text.c_str());
            }
            if (_scrollToEnd) {
                // Aligns the spot after the last line with the bottom of the child, so it must
                // come after the lines and before EndChild.
                ImGui::SetScrollHereY(1.0f);
                _scrollToEnd = false;
            }
            ImGui::EndChild();
            ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
            _windowRects.push_back({ pos.x, pos.y, size.x, size.y });
        }
        ImGui::End();
    }
    ImGui::PopFont();
    ImDrawList* foreground = ImGui::GetForegroundDrawList();
    for (const PendingLabel& label : _labels) {
        float size = static_cast<float>(std::max(label.fontSize, 1));
        // Centres the measured text: in a box at x 100 and 200 wide, text 80 wide starts at 160.
        // The size is the label's own and ignores the interface scale.
        ImVec2 extent = _labelFont->CalcTextSizeA(size, 1e6f, 0, label.text.c_str());
        ImVec2 at(
            label.box.x + (label.box.width - extent.x) * 0.5f, label.box.y + (label.box.height - extent.y) * 0.5f);
        foreground->AddText(_labelFont, size, at, ToImColor(label.color), label.text.c_str());
    }
}

void ImGuiLogConsole::CollectMeshes(DrawList& list)
{
    // Frees the previous frame's meshes, so a draw list filled then must no longer be drawn.
    _meshes.clear();
    ImDrawData* data = ImGui::GetDrawData();
    if (!data)
        return;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* source = data->CmdLists[n];
        for (const ImDrawCmd& command : source->CmdBuffer) {
            if (command.UserCallback || command.ElemCount == 0)
                continue;
            auto mesh = std::make_unique<TriangleMesh>();
            mesh->image = static_cast<const PixelImage*>(command.GetTexID());
            // Only the vertices this command uses, so each mesh stands on its own.
            unsigned first = command.IdxOffset, last = command.IdxOffset + command.ElemCount;
            // Finds the range of vertices in use and rebases the indices on it: 10, 11, 12 give
            // low 10 and high 12, three copied vertices and the indices 0, 1, 2.
            unsigned low = ~0u, high = 0;
            for (unsigned i = first; i < last; ++i) {
                unsigned index = source->IdxBuffer[static_cast<int>(i)] + command.VtxOffset;
                low = std::min(low, index);
                high = std::max(high, index);
            }
            mesh->vertices.reserve(high - low + 1);
            for (unsigned v = low; v <= high; ++v) {
                const ImDrawVert& vertex = source->VtxBuffer[static_cast<int>(v)];
                TriangleVertex out;
                out.position = { vertex.pos.x, vertex.pos.y };
                out.uv = { vertex.uv.x, vertex.uv.y };
                out.r = static_cast<std::uint8_t>(vertex.col >> IM_COL32_R_SHIFT);
                out.g = static_cast<std::uint8_t>(vertex.col >> IM_COL32_G_SHIFT);
                out.b = static_cast<std::uint8_t>(vertex.col >> IM_COL32_B_SHIFT);
                out.a = static_cast<std::uint8_t>(vertex.col >> IM_COL32_A_SHIFT);
                mesh->vertices.push_back(out);
            }
            mesh->indices.reserve(command.ElemCount);
            for (unsigned i = first; i < last; ++i)
                mesh->indices.push_back(
                    static_cast<int>(source->IdxBuffer[static_cast<int>(i)] + command.VtxOffset - low));
            // ImGui gives the clip as two corners, while the mesh wants a corner and a size.
            mesh->clip = { command.ClipRect.x, command.ClipRect.y, command.ClipRect.z - command.ClipRect.x,
                command.ClipRect.w - command.ClipRect.y };
            DrawCommand draw;
            draw.kind = DrawCommand::Kind::Triangles;
            draw.mesh = mesh.get();
            list.commands.push_back(draw);
            // Moving the unique_ptr leaves the mesh at its address, so the pointer stored in draw
            // stays good as the vector grows.
            _meshes.push_back(std::move(mesh));
        }
    }
}

}
