#include "Runtime/IMGUI/GUIManager.h"

#include <algorithm>

#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIWindow.h"
#include "Runtime/Player/ScreenManager.h"

namespace {

GUIManager* s_Manager = nullptr;
GUIScriptBehaviourSource s_ScriptSource = nullptr;
GUIAuthorizationDialogSource s_DialogSource = nullptr;

bool ScreenCursorLocked() {
    ScreenManagerIPhone* screen = GetScreenManagerPtr();
    return screen && screen->GetLockCursor();
}
GUICursorLockedQuery s_CursorLocked = &ScreenCursorLocked;

void BeginWindows(GUIState& state) {
    if (state.windows) state.windows->DispatchEvent(state, true);
}

void EndWindows(GUIState& state) {
    if (state.windows) state.windows->RunWindows(state);
}

// The window pass's end inside the screen clip.
void EndWindowsInScreenClip(GUIState& state) {
    state.clipState.BeginOnGUI(*state.currentEvent);
    EndWindows(state);
    state.clipState.EndOnGUI(*state.currentEvent);
}

bool IsUsed(const InputEvent& event) { return GetGUIEventType(event) == kGUIUsed; }

}  // namespace

void SetGUIScriptBehaviourSource(GUIScriptBehaviourSource source) { s_ScriptSource = source; }
void SetGUIAuthorizationDialogSource(GUIAuthorizationDialogSource source) { s_DialogSource = source; }
void SetGUICursorLockedQuery(GUICursorLockedQuery query) { s_CursorLocked = query ? query : &ScreenCursorLocked; }

GUIManager::GUIManager() = default;
GUIManager::~GUIManager() = default;

void GUIManager::AddGUIBehaviour(IGUIBehaviour* behaviour) {
    RemoveGUIBehaviour(behaviour);
    m_Behaviours.push_back(behaviour);
}

void GUIManager::RemoveGUIBehaviour(IGUIBehaviour* behaviour) {
    m_Behaviours.erase(std::remove(m_Behaviours.begin(), m_Behaviours.end(), behaviour), m_Behaviours.end());
    m_LayoutOrder.erase(std::remove_if(m_LayoutOrder.begin(), m_LayoutOrder.end(),
                                       [&](const LayoutEntry& e) { return e.behaviour == behaviour; }),
                        m_LayoutOrder.end());
}

std::vector<IGUIBehaviour*> GUIManager::CollectBehaviours() const {
    std::vector<IGUIBehaviour*> result;
    if (s_ScriptSource) s_ScriptSource(result);
    result.insert(result.end(), m_Behaviours.begin(), m_Behaviours.end());
    return result;
}

void GUIManager::ProcessInputEvents() {
    InputEventQueue& queue = GetInputEventQueue();
    const int count = queue.Count();
    if (count > 0) m_LastInputEvent = queue.At(count - 1);
    std::vector<int> used;
    // Script code may pop events while the GUI runs: never read past the end.
    for (int i = 0; i < count && i < queue.Count(); ++i) {
        if (GetGUIEventType(queue.At(i)) == kGUIMouseMove) continue;
        InputEvent copy = queue.At(i);
        DoGUIEvent(copy, true);
        if (IsUsed(copy)) used.push_back(i);
    }
    // Events left in the queue can still be read by script code this frame.
    for (size_t k = used.size(); k-- > 0;) queue.RemoveAt(used[k]);
}

void GUIManager::Repaint() {
    InputEvent event = m_LastInputEvent;
    event.type = kGUIRepaint;
    DoGUIEvent(event, false);
}

void GUIManager::DoGUIEvent(InputEvent& event, bool isInputEvent) {
    GUIState& state = GetGUIState();
    state.SetEvent(event);
    InputEvent& ev = *state.currentEvent;
    m_SavedGUIState.LoadInto(state);

    IGUIBehaviour* dialog = s_DialogSource ? s_DialogSource() : nullptr;
    const std::vector<IGUIBehaviour*> behaviours = CollectBehaviours();
    if (behaviours.empty() && !dialog) {
        m_SavedGUIState.SaveFrom(state);
        m_MouseUsedByGUI = false;
        return;
    }

    if (s_CursorLocked())
        ev.mousePosition = Vector2f(-10000.f, -10000.f);

    const int incomingType = GetGUIEventType(ev);
    int tabDirection = 0;
    if (incomingType == kGUIKeyDown && (ev.character == 9 || ev.character == 25))
        tabDirection = (ev.modifiers & 1) ? -1 : 1;

    std::vector<IGUIBehaviour*> layoutUsers;
    bool used = false;
    if (dialog) {
        layoutUsers.push_back(dialog);
    } else {
        for (IGUIBehaviour* behaviour : behaviours) {
            if (behaviour->UsesGUILayout())
                layoutUsers.push_back(behaviour);
            else if (!used)
                used = behaviour->DoGUI(state, false);
        }
    }

    m_LayoutOrder.clear();
    if (!layoutUsers.empty()) {
        ev.type = kGUILayout;
        BeginWindows(state);
        for (IGUIBehaviour* behaviour : layoutUsers) {
            behaviour->DoGUI(state, true);
            m_LayoutOrder.push_back({state.callbackDepth, behaviour});
        }
        EndWindowsInScreenClip(state);
        std::stable_sort(m_LayoutOrder.begin(), m_LayoutOrder.end(),
                         [](const LayoutEntry& a, const LayoutEntry& b) { return a.depth < b.depth; });
        ev.type = incomingType;
    }

    if (isInputEvent) {
        state.mouseUsed = m_MouseUsedByGUI ? 1 : 0;
        if (!m_LayoutOrder.empty() && !IsUsed(ev)) {
            bool windowsRun = false;
            for (size_t j = 0; j < m_LayoutOrder.size(); ++j) {
                const LayoutEntry& entry = m_LayoutOrder[j];
                const bool last = j + 1 == m_LayoutOrder.size();
                const bool wrap = !windowsRun && (last || entry.depth >= 1);
                bool result;
                if (wrap) {
                    windowsRun = true;
                    BeginWindows(state);
                    result = entry.behaviour->DoGUI(state, true);
                    EndWindows(state);
                } else {
                    result = entry.behaviour->DoGUI(state, true);
                }
                if (result) {
                    used = true;
                    break;
                }
            }
        }
        if (incomingType == kGUIMouseDown && !used) state.keyboardControl = 0;
        if (incomingType == kGUIMouseDown || incomingType == kGUIMouseUp)
            state.mouseUsed = state.mouseUsed || used ? 1 : 0;
    } else {
        state.mouseUsed = 0;
        m_MouseUsedByGUI = false;
        BeginWindows(state);
        bool windowsRun = false;
        for (size_t k = m_LayoutOrder.size(); k-- > 0;) {
            m_LayoutOrder[k].behaviour->DoGUI(state, true);
            const bool lastOfWalk = k == 0;
            if (!windowsRun && (lastOfWalk || m_LayoutOrder[k - 1].depth < 1)) {
                windowsRun = true;
                EndWindowsInScreenClip(state);
            }
        }
    }

    if (tabDirection != 0 && !IsUsed(ev) && !m_LayoutOrder.empty()) {
        std::vector<GUIControlIDList*> lists;
        if (GUIWindowRecord* focused = state.windows ? state.windows->GetFocusedWindow() : nullptr)
            lists.push_back(&focused->idList);
        else
            for (const LayoutEntry& entry : m_LayoutOrder) lists.push_back(&entry.behaviour->GetObjectGUIState());
        state.CycleKeyboardFocus(lists, tabDirection > 0);
    }

    m_SavedGUIState.SaveFrom(state);
    m_SavedGUIState.EndEvent();
    m_MouseUsedByGUI = state.mouseUsed != 0;
    event.type = ev.type;
}

GUIManager* GetGUIManagerPtr() { return s_Manager; }
GUIManager& GetGUIManager() { return *s_Manager; }

void CreateGUIManager() {
    if (s_Manager) return;
    s_Manager = new GUIManager();
    CreateGUIState();
}

void DestroyGUIManager() {
    if (!s_Manager) return;
    DestroyGUIState();
    delete s_Manager;
    s_Manager = nullptr;
}

bool GUIButton(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style) {
    const int id = state.GetControlID(2001146706, kFocusNative, rect);
    InputEvent& event = *state.currentEvent;
    GUISharedState& shared = *state.shared;
    const Vector2f& mouse = event.mousePosition;
    const bool inside =
        mouse.x >= rect.x && mouse.x < rect.x + rect.width && mouse.y >= rect.y && mouse.y < rect.y + rect.height;
    switch (GetEventTypeForControl(state, event, id)) {
        case kGUIMouseDown:
            if (inside) {
                shared.hotControl = id;
                event.type = kGUIUsed;
            }
            return false;
        case kGUIMouseUp:
            if (shared.hotControl != id) return false;
            shared.hotControl = 0;
            event.type = kGUIUsed;
            if (!inside) return false;
            state.changed = 1;
            return true;
        case kGUIMouseDrag:
            if (shared.hotControl == id) event.type = kGUIUsed;
            return false;
        case kGUIKeyDown:
            if (event.character == 32 && state.keyboardControl == id) {
                event.type = kGUIUsed;
                state.changed = 1;
                return true;
            }
            return false;
        case kGUIRepaint:
            style.Draw(state, rect, content, id, false);
            return false;
        default:
            return false;
    }
}
