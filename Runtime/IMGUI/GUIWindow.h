#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/IMGUI/GUIState.h"

class GUIStyle;

// A script object a window holds from DoWindow to the end of the event: its
// strong handle, and the native record behind it where there is one (the
// style's).
struct GUIScriptHandle {
    uint32_t handle = 0;
    void* native = nullptr;
};

// One declared window, kept across events by its script ID.
struct GUIWindowRecord {
    int id = 0;
    GUIControlIDList idList;
    Rectf rect;
    int depth = -1;  // 0 = front
    GUIContent title;
    bool used = false;
    bool moved = false;
    bool forceRect = false;
    GUIScriptHandle windowFunction;
    GUIScriptHandle skin;
    GUIScriptHandle style;
    ColorRGBAf color{1.f, 1.f, 1.f, 1.f};
    ColorRGBAf backgroundColor{1.f, 1.f, 1.f, 1.f};
    ColorRGBAf contentColor{1.f, 1.f, 1.f, 1.f};
    Matrix4x4f matrix;
    bool enabled = true;

    GUIWindowRecord();
    ~GUIWindowRecord();
    GUIWindowRecord(const GUIWindowRecord&) = delete;
    GUIWindowRecord& operator=(const GUIWindowRecord&) = delete;

    void ReleaseScriptReferences();
    // Runs the window's function in its own clip area and ID list.
    void OnGUI(GUIState& state);
};

// What the window code asks of the script side; the script bindings install
// it. Without it no window function runs and handles are not freed.
struct GUIWindowScriptHooks {
    // Calls the window function (window ID, skin, force-rect flag, width,
    // height, style) and deals with an exception it throws.
    void (*callWindowFunction)(GUIState& state, GUIWindowRecord& window) = nullptr;
    void (*freeHandle)(uint32_t handle) = nullptr;
};
void SetGUIWindowScriptHooks(const GUIWindowScriptHooks& hooks);
const GUIWindowScriptHooks& GetGUIWindowScriptHooks();

// Draws a window's frame with its style at repaints; installed with style
// drawing.
using GUIWindowFrameDrawer = void (*)(GUIState& state, GUIWindowRecord& window, bool hover, bool on);
void SetGUIWindowFrameDrawer(GUIWindowFrameDrawer drawer);

// The windows of one GUI manager, kept sorted by depth. Windows are never
// modal here.
class GUIWindowList {
public:
    GUIWindowList();
    ~GUIWindowList();

    // Routes the event to its window before the on-GUI callbacks see it.
    void DispatchEvent(GUIState& state, bool pushClip);
    // Paints windows back to front at repaints; at layouts forgets windows not
    // declared since the last layout and runs the others' layout passes.
    void RunWindows(GUIState& state);
    void ReleaseScriptReferences();

    GUIWindowRecord* GetFocusedWindow();
    GUIWindowRecord* FindWindow(int id);
    GUIWindowRecord* GetRunningWindow() const { return m_Running; }
    void SetRunningWindow(GUIWindowRecord* window) { m_Running = window; }
    int GetFocusedWindowID() const { return m_FocusedWindow; }
    const std::vector<std::unique_ptr<GUIWindowRecord>>& GetWindows() const { return m_Windows; }

    GUIWindowRecord& FindOrCreate(int id);
    void SortIfNeeded();

private:
    // The front-most window under the event's mouse, seen through each
    // window's matrix (left set on the clip state).
    GUIWindowRecord* FindWindowUnderMouse(GUIState& state);
    void Sort();

    std::vector<std::unique_ptr<GUIWindowRecord>> m_Windows;
    int m_FocusedWindow = -1;
    bool m_NeedsSort = false;
    GUIWindowRecord* m_Running = nullptr;
};

// Declares a window for this event and answers its rect (the moved one once
// after MoveWindow). The handles are taken over by the record.
Rectf DoWindow(GUIState& state, int id, const Rectf& rect, GUIScriptHandle windowFunction,
               const GUIContent& title, GUIScriptHandle style, GUIScriptHandle skin, bool forceRect);
void MoveWindow(GUIState& state, int id, const Rectf& rect);
Rectf GetWindowRect(GUIState& state, int id);
