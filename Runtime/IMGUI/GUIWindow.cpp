#include "Runtime/IMGUI/GUIWindow.h"

#include <algorithm>

namespace {

GUIWindowScriptHooks s_Hooks;
GUIWindowFrameDrawer s_FrameDrawer = nullptr;

bool Contains(const Rectf& r, const Vector2f& p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

void Release(GUIScriptHandle& handle) {
    if (handle.handle && s_Hooks.freeHandle) s_Hooks.freeHandle(handle.handle);
    handle = GUIScriptHandle();
}

// What a window pass changes on the state and puts back.
struct SavedDrawingState {
    explicit SavedDrawingState(GUIState& s)
        : state(s),
          matrix(s.clipState.GetMatrix()),
          color(s.color),
          backgroundColor(s.backgroundColor),
          contentColor(s.contentColor),
          enabled(s.enabled) {}
    ~SavedDrawingState() {
        InputEvent& event = *state.currentEvent;
        state.clipState.SetMatrix(event, matrix);
        state.color = color;
        state.backgroundColor = backgroundColor;
        state.contentColor = contentColor;
        state.enabled = enabled;
    }
    GUIState& state;
    Matrix4x4f matrix;
    ColorRGBAf color, backgroundColor, contentColor;
    int enabled;
};

}  // namespace

void SetGUIWindowScriptHooks(const GUIWindowScriptHooks& hooks) { s_Hooks = hooks; }
const GUIWindowScriptHooks& GetGUIWindowScriptHooks() { return s_Hooks; }
void SetGUIWindowFrameDrawer(GUIWindowFrameDrawer drawer) { s_FrameDrawer = drawer; }

// --- Records

GUIWindowRecord::GUIWindowRecord() { matrix.SetIdentity(); }

GUIWindowRecord::~GUIWindowRecord() { ReleaseScriptReferences(); }

void GUIWindowRecord::ReleaseScriptReferences() {
    Release(windowFunction);
    Release(skin);
    Release(style);
}

void GUIWindowRecord::OnGUI(GUIState& state) {
    InputEvent& event = *state.currentEvent;
    state.color = color;
    state.backgroundColor = backgroundColor;
    state.contentColor = contentColor;
    state.enabled = enabled ? 1 : 0;
    state.clipState.SetMatrix(event, matrix);
    GUIWindowList* list = state.windows.get();
    if (list) list->SetRunningWindow(this);

    const bool repaint = GetGUIEventType(event) == kGUIRepaint;
    const bool mouseInside = Contains(rect, event.mousePosition);
    if (repaint && mouseInside) state.mouseUsed = 1;

    const bool focused = list && list->GetFocusedWindowID() == id;
    const int savedKeyboardFocus = state.hasKeyboardFocus;
    state.hasKeyboardFocus = savedKeyboardFocus && focused ? 1 : 0;
    if (repaint && style.native && s_FrameDrawer) s_FrameDrawer(state, *this, mouseInside, focused);

    state.clipState.Push(event, rect, Vector2f(0.f, 0.f), Vector2f(0.f, 0.f), false);
    GUIControlIDList* savedList = state.idList;
    state.BeginOnGUI(idList);
    state.hasKeyboardFocus = focused ? 1 : 0;
    if (windowFunction.handle && s_Hooks.callWindowFunction) s_Hooks.callWindowFunction(state, *this);
    state.EndOnGUI();
    state.idList = savedList;
    state.clipState.Pop(*state.currentEvent);
    if (list) list->SetRunningWindow(nullptr);
    state.hasKeyboardFocus = savedKeyboardFocus;
}

// --- The list

GUIWindowList::GUIWindowList() = default;
GUIWindowList::~GUIWindowList() = default;

GUIWindowRecord* GUIWindowList::FindWindow(int id) {
    for (auto& window : m_Windows)
        if (window->id == id) return window.get();
    return nullptr;
}

GUIWindowRecord* GUIWindowList::GetFocusedWindow() { return FindWindow(m_FocusedWindow); }

GUIWindowRecord& GUIWindowList::FindOrCreate(int id) {
    if (GUIWindowRecord* window = FindWindow(id)) return *window;
    auto record = std::make_unique<GUIWindowRecord>();
    record->id = id;
    m_Windows.push_back(std::move(record));
    m_NeedsSort = true;
    return *m_Windows.back();
}

void GUIWindowList::Sort() {
    std::stable_sort(m_Windows.begin(), m_Windows.end(),
                     [](const auto& a, const auto& b) { return a->depth < b->depth; });
    for (size_t i = 0; i < m_Windows.size(); ++i) m_Windows[i]->depth = int(i);
    m_NeedsSort = false;
}

void GUIWindowList::SortIfNeeded() {
    if (m_NeedsSort) Sort();
}

GUIWindowRecord* GUIWindowList::FindWindowUnderMouse(GUIState& state) {
    for (auto& window : m_Windows) {
        // A copy of the event, so that only the clip state's matrix changes.
        InputEvent probe = *state.currentEvent;
        probe.type = kGUIIgnore;
        state.clipState.SetMatrix(probe, window->matrix);
        if (Contains(window->rect, probe.mousePosition)) return window.get();
    }
    return nullptr;
}

void GUIWindowList::DispatchEvent(GUIState& state, bool pushClip) {
    InputEvent& event = *state.currentEvent;
    GUIWindowRecord* target = nullptr;
    {
        SavedDrawingState saved(state);
        if (pushClip) state.clipState.BeginOnGUI(event);
        SortIfNeeded();
        const int hot = state.shared->hotControl;
        switch (GetGUIEventType(event)) {
            case kGUIMouseDown:
                m_FocusedWindow = -1;
                target = FindWindowUnderMouse(state);
                if (target) {
                    target->depth = -1;
                    m_FocusedWindow = target->id;
                    Sort();
                }
                break;
            case kGUIMouseUp:
            case kGUIMouseMove:
            case kGUIMouseDrag:
                target = hot == 0 ? FindWindowUnderMouse(state) : GetFocusedWindow();
                break;
            case kGUIScrollWheel:
            case kGUIDragUpdated:
            case kGUIDragPerform:
            case kGUIDragExited:
                target = FindWindowUnderMouse(state);
                break;
            case kGUIRepaint:
                state.shared->hoverAllowed = FindWindowUnderMouse(state) == nullptr;
                break;
            case kGUILayout:
                for (auto& window : m_Windows) window->used = false;
                break;
            default:
                target = GetFocusedWindow();
                break;
        }
        if (target && target->windowFunction.handle) target->OnGUI(state);
    }
    if (pushClip) state.clipState.EndOnGUI(event);
}

void GUIWindowList::RunWindows(GUIState& state) {
    InputEvent& event = *state.currentEvent;
    const int type = GetGUIEventType(event);
    {
        SavedDrawingState saved(state);
        if (type == kGUIRepaint) {
            GUIWindowRecord* under = FindWindowUnderMouse(state);
            for (size_t i = m_Windows.size(); i-- > 0;) {
                state.shared->hoverAllowed = m_Windows[i].get() == under;
                m_Windows[i]->OnGUI(state);
            }
            state.shared->hoverAllowed = true;
        } else if (type == kGUILayout) {
            for (size_t i = m_Windows.size(); i-- > 0;)
                if (!m_Windows[i]->used) m_Windows.erase(m_Windows.begin() + std::ptrdiff_t(i));
            if (!FindWindow(m_FocusedWindow)) m_FocusedWindow = -1;
            SortIfNeeded();
            for (size_t i = 0; i < m_Windows.size(); ++i) m_Windows[i]->OnGUI(state);
        }
    }
    if (type != kGUILayout) ReleaseScriptReferences();
}

void GUIWindowList::ReleaseScriptReferences() {
    for (auto& window : m_Windows) window->ReleaseScriptReferences();
}

// --- Script-facing calls

Rectf DoWindow(GUIState& state, int id, const Rectf& rect, GUIScriptHandle windowFunction,
               const GUIContent& title, GUIScriptHandle style, GUIScriptHandle skin, bool forceRect) {
    if (!state.windows) state.windows = std::make_unique<GUIWindowList>();
    GUIWindowRecord& window = state.windows->FindOrCreate(id);
    if (window.moved)
        window.moved = false;
    else
        window.rect = rect;
    window.title = title;
    window.ReleaseScriptReferences();
    window.windowFunction = windowFunction;
    window.skin = skin;
    window.style = style;
    window.used = true;
    window.forceRect = forceRect;
    window.color = state.color;
    window.backgroundColor = state.backgroundColor;
    window.contentColor = state.contentColor;
    window.enabled = state.enabled != 0;
    window.matrix = state.clipState.GetMatrix();
    return window.rect;
}

void MoveWindow(GUIState& state, int id, const Rectf& rect) {
    if (!state.windows) return;
    GUIWindowRecord* window = state.windows->FindWindow(id);
    if (!window || window->rect == rect) return;
    window->rect = rect;
    window->moved = true;
}

Rectf GetWindowRect(GUIState& state, int id) {
    if (!state.windows) return Rectf();
    GUIWindowRecord* window = state.windows->FindWindow(id);
    return window ? window->rect : Rectf();
}
