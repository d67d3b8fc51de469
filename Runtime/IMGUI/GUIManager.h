#pragma once
#include <vector>

#include "Runtime/IMGUI/GUIState.h"

// One participant of the GUI manager's passes: a script component with an
// on-GUI method, or a native stand-in for one.
class IGUIBehaviour {
public:
    virtual bool UsesGUILayout() = 0;
    // Runs one on-GUI pass for the state's current event (with or without
    // automatic layout); true when the event came out used.
    virtual bool DoGUI(GUIState& state, bool layout) = 0;
    // The behaviour's own control-ID list, made on first use.
    virtual GUIControlIDList& GetObjectGUIState() = 0;

protected:
    ~IGUIBehaviour() = default;
};

// Runs one on-GUI pass on the list around the callback: the GUI state's and
// the clip stack's begin and end. A callback that throws leaves the clip
// stack cleared and the pass closed, and the exception goes on.
template <class F>
bool RunGUIPass(GUIState& state, GUIControlIDList& list, F&& onGUI);

// The behaviours the scripting side contributes, in the order they joined;
// the script bindings install the source. Native behaviours follow them.
using GUIScriptBehaviourSource = void (*)(std::vector<IGUIBehaviour*>& out);
void SetGUIScriptBehaviourSource(GUIScriptBehaviourSource source);

// The pending user-authorisation dialog as a behaviour, or null; installed
// with the script bindings.
using GUIAuthorizationDialogSource = IGUIBehaviour* (*)();
void SetGUIAuthorizationDialogSource(GUIAuthorizationDialogSource source);

// Whether the cursor is locked (every GUI event then sees the mouse at
// (-10000, -10000)); by default the screen manager's answer.
using GUICursorLockedQuery = bool (*)();
void SetGUICursorLockedQuery(GUICursorLockedQuery query);

// Runs the scripts' immediate-mode GUI for every queued input event and once
// per rendered frame: layout passes first, windows at their depth, input
// stopping at the first behaviour that uses it, Tab moving the keyboard
// focus. Main thread only.
class GUIManager {
public:
    GUIManager();
    ~GUIManager();

    void AddGUIBehaviour(IGUIBehaviour* behaviour);
    void RemoveGUIBehaviour(IGUIBehaviour* behaviour);

    // Every queued event except mouse moves; used events leave the queue.
    void ProcessInputEvents();
    // A repaint made from the last input event.
    void Repaint();
    // The event's type comes back as the pass left it (12 when used).
    void DoGUIEvent(InputEvent& event, bool isInputEvent);

    bool GetMouseUsed() const { return m_MouseUsedByGUI; }
    GUIFocusState& GetFocusState() { return m_SavedGUIState; }
    const InputEvent& GetLastInputEvent() const { return m_LastInputEvent; }

private:
    struct LayoutEntry {
        int depth;
        IGUIBehaviour* behaviour;
    };

    std::vector<IGUIBehaviour*> CollectBehaviours() const;

    std::vector<IGUIBehaviour*> m_Behaviours;
    bool m_MouseUsedByGUI = false;
    std::vector<LayoutEntry> m_LayoutOrder;
    InputEvent m_LastInputEvent;
    GUIFocusState m_SavedGUIState;
};

// Null before CreateGUIManager.
GUIManager* GetGUIManagerPtr();
GUIManager& GetGUIManager();
// The manager, then the GUI state.
void CreateGUIManager();
// The GUI state, then the manager.
void DestroyGUIManager();

// The push button: true on a release inside after a press inside.
class GUIStyle;
bool GUIButton(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style);

template <class F>
bool RunGUIPass(GUIState& state, GUIControlIDList& list, F&& onGUI) {
    InputEvent& event = *state.currentEvent;
    state.BeginOnGUI(list);
    state.clipState.BeginOnGUI(event);
    try {
        onGUI();
    } catch (...) {
        state.clipState.Clear();
        state.EndOnGUI();
        throw;
    }
    state.clipState.EndOnGUI(*state.currentEvent);
    state.EndOnGUI();
    return GetGUIEventType(*state.currentEvent) == kGUIUsed;
}
