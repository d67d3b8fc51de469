#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIEventTypes.h"

class GUIWindowList;
class GUIState;

// The focus types of control-ID requests: keyboard controls take part in Tab
// navigation, passive ones are kept out of control naming too. Values other
// than 0 and 2 count as keyboard.
enum GUIFocusType : int { kFocusNative = 0, kFocusKeyboard = 1, kFocusPassive = 2 };

// Text, tooltip and image (a texture instance ID, 0 = none) of a control.
class GUIContent {
public:
    std::u16string text;
    std::u16string tooltip;
    int image = 0;

    void Clear() {
        text.clear();
        tooltip.clear();
        image = 0;
    }
    // The one content every control call from script fills.
    static GUIContent& Temp();
};

struct GUIControlIDRecord {
    int hint = 0;
    int id = 0;
    bool focusable = false;
    Rectf rect{-1.f, -1.f, -1.f, -1.f};
};

// The control IDs of one on-GUI script component or window: records are
// matched by hint in call order, so IDs stay stable between events. During a
// key-down pass it also notes which focusable controls come before and after
// the focused one.
class GUIControlIDList {
public:
    int scanState = 1;  // 1 before the focused control, 2 just met it, 3 past the next one
    int firstFocusID = -1;
    int lastFocusID = -1;
    int beforeFocusID = -1;
    int afterFocusID = -1;
    int holdsFocus = 0;

    // The focus summary to its start values and the cursor to the first
    // record; the records stay.
    void Reset();
    // -1 for a used event.
    int GetControlID(GUIState& state, int hint, int focusType);
    // As GetControlID; the rect is stored with a focusable control's record
    // except at layout and used events.
    int GetControlIDWithRect(GUIState& state, int hint, int focusType, const Rectf& rect);

    const std::vector<GUIControlIDRecord>& GetRecords() const { return m_Records; }

private:
    int FindOrAdd(GUIState& state, int hint, bool focusable);
    void NoteFocus(GUIState& state, int id, bool focusable);

    std::vector<GUIControlIDRecord> m_Records;
    size_t m_Cursor = 0;
};

// Names given to controls: name -> (control ID, window ID or -1).
using GUINamedControls = std::map<std::string, std::pair<int, int>>;

// One record per process, made with the first GUI state and kept.
struct GUISharedState {
    int nextControlID = 1;
    int hotControl = 0;  // the control that owns the mouse
    bool hoverAllowed = true;
};
GUISharedState& GetGUISharedState();

// The part of the GUI state one GUI manager keeps between events.
struct GUIFocusState {
    int keyboardControl = 0;
    int hasKeyboardFocus = 1;
    std::unique_ptr<GUIWindowList> windows;
    std::unique_ptr<GUINamedControls> namedControls;

    GUIFocusState();
    ~GUIFocusState();
    GUIFocusState(const GUIFocusState&) = delete;
    GUIFocusState& operator=(const GUIFocusState&) = delete;

    // The four members move into the state, and back.
    void LoadInto(GUIState& state);
    void SaveFrom(GUIState& state);
    // The window list lets go of its script references.
    void EndEvent();
};

// The process-wide immediate-mode GUI record: interaction state, drawing
// parameters, the clip stack, the current event and the control-ID
// bookkeeping of the running pass. Main thread only.
class GUIState {
public:
    int keyboardControl = 0;
    std::unique_ptr<GUINamedControls> namedControls;
    std::unique_ptr<GUIWindowList> windows;  // moved in from the manager for one event
    ColorRGBAf color{1.f, 1.f, 1.f, 1.f};
    ColorRGBAf backgroundColor{1.f, 1.f, 1.f, 1.f};
    ColorRGBAf contentColor{1.f, 1.f, 1.f, 1.f};
    int enabled = 1;
    int changed = 0;
    int callbackDepth = 0;
    int hasKeyboardFocus = 1;
    std::unique_ptr<std::string> nextControlName;
    std::unique_ptr<std::u16string> mouseTooltip;
    std::unique_ptr<std::u16string> keyboardTooltip;
    GUIControlIDList* idList = nullptr;
    GUIClipState clipState;
    int mouseUsed = 0;
    GUISharedState* shared = nullptr;
    InputEvent* currentEvent = nullptr;
    int guiDepth = 0;

    GUIState();
    ~GUIState();
    GUIState(const GUIState&) = delete;
    GUIState& operator=(const GUIState&) = delete;

    // Opens an on-GUI pass on the list: colours white, enabled, unchanged,
    // the list rewound.
    void BeginOnGUI(GUIControlIDList& list);
    // Drops the pass's tooltips and pending name.
    void EndOnGUI();

    // Lets script code take the master event as its current one (when the
    // script side has the method), then copies the event into it.
    void SetEvent(const InputEvent& event);
    void SetCurrentEvent(InputEvent* event) { currentEvent = event; }
    InputEvent& GetMasterEvent() { return *m_MasterEvent; }

    // From the pass's ID list, or the shared counter outside a pass.
    int GetControlID(int hint, int focusType);
    int GetControlID(int hint, int focusType, const Rectf& rect);

    // The new keyboard control (0 when none) after moving forward or back
    // through the lists in calling order; stored in keyboardControl.
    int CycleKeyboardFocus(const std::vector<GUIControlIDList*>& lists, bool forward);

    void SetMouseTooltip(const std::u16string& tooltip);
    void SetKeyboardTooltip(const std::u16string& tooltip);
    void SetNextControlName(const std::string& name) { nextControlName = std::make_unique<std::string>(name); }

private:
    int NameControl(int id, int focusType);

    std::unique_ptr<InputEvent> m_MasterEvent;
};

// Null before the GUI manager exists.
GUIState* GetGUIStatePtr();
GUIState& GetGUIState();
void CreateGUIState();
void DestroyGUIState();

// The event type as the GUI sees it (disabled GUI and pointer outside the
// clip hide events), and as one control sees it (the hot and the keyboard
// control still see theirs).
int GetEventType(const GUIState& state, const InputEvent& event);
int GetEventTypeForControl(const GUIState& state, const InputEvent& event, int controlID);
