#include "Runtime/IMGUI/GUIState.h"

#include "Runtime/IMGUI/GUIWindow.h"
#include "Runtime/Player/Services/ScriptingServices.h"

namespace {

GUIState* s_State = nullptr;

bool IsFocusable(int focusType) { return focusType == kFocusKeyboard || focusType > kFocusPassive; }

}  // namespace

GUIContent& GUIContent::Temp() {
    static GUIContent content;
    return content;
}

// --- Control-ID lists

void GUIControlIDList::Reset() {
    scanState = 1;
    firstFocusID = lastFocusID = beforeFocusID = afterFocusID = -1;
    holdsFocus = 0;
    m_Cursor = 0;
}

int GUIControlIDList::FindOrAdd(GUIState& state, int hint, bool focusable) {
    for (size_t i = m_Cursor; i < m_Records.size(); ++i) {
        if (m_Records[i].hint != hint) continue;
        m_Cursor = i + 1;
        if (m_Records[i].id != 0) return m_Records[i].id;
        break;
    }
    GUISharedState& shared = state.shared ? *state.shared : GetGUISharedState();
    GUIControlIDRecord record;
    record.hint = hint;
    record.id = shared.nextControlID++;
    record.focusable = focusable;
    m_Records.push_back(record);
    m_Cursor = m_Records.size();
    return record.id;
}

void GUIControlIDList::NoteFocus(GUIState& state, int id, bool focusable) {
    if (!state.currentEvent || GetGUIEventType(*state.currentEvent) != kGUIKeyDown) return;
    if (state.enabled != 1 || !focusable) return;
    if (scanState == 2) {
        afterFocusID = id;
        scanState = 3;
    } else if (scanState == 1) {
        if (firstFocusID == -1) firstFocusID = id;
        if (id == state.keyboardControl) {
            scanState = 2;
            holdsFocus = 1;
        } else {
            beforeFocusID = id;
        }
    }
    lastFocusID = id;
}

int GUIControlIDList::GetControlID(GUIState& state, int hint, int focusType) {
    if (state.currentEvent && GetGUIEventType(*state.currentEvent) == kGUIUsed) return -1;
    const bool focusable = IsFocusable(focusType);
    const int id = FindOrAdd(state, hint, focusable);
    NoteFocus(state, id, focusable);
    return id;
}

int GUIControlIDList::GetControlIDWithRect(GUIState& state, int hint, int focusType, const Rectf& rect) {
    const int id = GetControlID(state, hint, focusType);
    if (id == -1) return id;
    const int type = state.currentEvent ? GetGUIEventType(*state.currentEvent) : kGUIIgnore;
    // The record just used is the one before the cursor.
    if (type != kGUILayout && type != kGUIUsed && IsFocusable(focusType) && m_Cursor > 0)
        m_Records[m_Cursor - 1].rect = rect;
    return id;
}

// --- Shared and focus state

GUISharedState& GetGUISharedState() {
    static GUISharedState shared;
    return shared;
}

GUIFocusState::GUIFocusState() = default;
GUIFocusState::~GUIFocusState() = default;

void GUIFocusState::LoadInto(GUIState& state) {
    state.keyboardControl = keyboardControl;
    state.hasKeyboardFocus = hasKeyboardFocus;
    state.windows = std::move(windows);
    state.namedControls = std::move(namedControls);
}

void GUIFocusState::SaveFrom(GUIState& state) {
    keyboardControl = state.keyboardControl;
    hasKeyboardFocus = state.hasKeyboardFocus;
    windows = std::move(state.windows);
    namedControls = std::move(state.namedControls);
}

void GUIFocusState::EndEvent() {
    if (windows) windows->ReleaseScriptReferences();
}

// --- The state

GUIState::GUIState() : shared(&GetGUISharedState()), m_MasterEvent(std::make_unique<InputEvent>()) {
    currentEvent = m_MasterEvent.get();
}

GUIState::~GUIState() = default;

void GUIState::BeginOnGUI(GUIControlIDList& list) {
    idList = &list;
    color = backgroundColor = contentColor = ColorRGBAf(1.f, 1.f, 1.f, 1.f);
    enabled = 1;
    changed = 0;
    callbackDepth = 1;
    list.Reset();
    ++guiDepth;
}

void GUIState::EndOnGUI() {
    nextControlName.reset();
    mouseTooltip.reset();
    keyboardTooltip.reset();
    idList = nullptr;
    --guiDepth;
}

void GUIState::SetEvent(const InputEvent& event) {
    // The script side's current event becomes the wrapper of the master
    // event; a script side without the method is not called.
    ScriptStaticCall("OrvanEngine", "Event", "Internal_MakeMasterEventCurrent").Invoke();
    *currentEvent = event;
}

int GUIState::NameControl(int id, int focusType) {
    if (focusType == kFocusPassive || !nextControlName) return id;
    if (!namedControls) namedControls = std::make_unique<GUINamedControls>();
    int windowID = -1;
    if (windows)
        if (const GUIWindowRecord* running = windows->GetRunningWindow()) windowID = running->id;
    (*namedControls)[*nextControlName] = std::make_pair(id, windowID);
    nextControlName.reset();
    return id;
}

int GUIState::GetControlID(int hint, int focusType) {
    if (!idList) return shared->nextControlID++;
    return NameControl(idList->GetControlID(*this, hint, focusType), focusType);
}

int GUIState::GetControlID(int hint, int focusType, const Rectf& rect) {
    if (!idList) return shared->nextControlID++;
    return NameControl(idList->GetControlIDWithRect(*this, hint, focusType, rect), focusType);
}

int GUIState::CycleKeyboardFocus(const std::vector<GUIControlIDList*>& lists, bool forward) {
    const int count = int(lists.size());
    int result = 0;
    if (count > 0) {
        int focus = -1;
        for (int i = 0; i < count; ++i)
            if (lists[i]->holdsFocus) {
                focus = i;
                break;
            }
        if (forward) {
            if (focus >= 0 && lists[focus]->afterFocusID != -1) {
                result = lists[focus]->afterFocusID;
            } else {
                const int start = focus >= 0 ? (focus + 1) % count : 0;
                for (int k = 0; k < count; ++k) {
                    const GUIControlIDList* list = lists[(start + k) % count];
                    if (list->firstFocusID != -1) {
                        result = list->firstFocusID;
                        break;
                    }
                }
            }
        } else {
            if (focus >= 0 && lists[focus]->beforeFocusID != -1) {
                result = lists[focus]->beforeFocusID;
            } else {
                const int start = focus >= 0 ? (focus - 1 + count) % count : count - 1;
                for (int k = 0; k < count; ++k) {
                    const GUIControlIDList* list = lists[(start - k + count) % count];
                    if (list->lastFocusID != -1) {
                        result = list->lastFocusID;
                        break;
                    }
                }
            }
        }
    }
    keyboardControl = result;
    return result;
}

void GUIState::SetMouseTooltip(const std::u16string& tooltip) {
    mouseTooltip = std::make_unique<std::u16string>(tooltip);
}

void GUIState::SetKeyboardTooltip(const std::u16string& tooltip) {
    keyboardTooltip = std::make_unique<std::u16string>(tooltip);
}

GUIState* GetGUIStatePtr() { return s_State; }
GUIState& GetGUIState() { return *s_State; }

void CreateGUIState() {
    if (!s_State) s_State = new GUIState();
}

void DestroyGUIState() {
    delete s_State;
    s_State = nullptr;
}

// --- Event types as the GUI sees them

int GetEventType(const GUIState& state, const InputEvent& event) {
    const int type = GetGUIEventType(event);
    if (state.enabled) {
        const bool positional =
            type == kGUIMouseDown || type == kGUIMouseUp || type == kGUIDragUpdated || type == kGUIDragPerform;
        if (positional && !state.clipState.IsEnabled()) return kGUIIgnore;
        return type;
    }
    if (type == kGUIRepaint || type == kGUILayout || type == kGUIUsed) return type;
    return kGUIIgnore;
}

int GetEventTypeForControl(const GUIState& state, const InputEvent& event, int controlID) {
    const int hot = state.shared ? state.shared->hotControl : GetGUISharedState().hotControl;
    if (hot == 0) return GetEventType(state, event);
    const int type = GetGUIEventType(event);
    const bool inside = state.clipState.IsEnabled();
    if (type >= kGUIMouseDown && type <= kGUIMouseDrag) {
        if (!state.enabled) return kGUIIgnore;
        return inside || controlID == hot ? type : kGUIIgnore;
    }
    if (type >= kGUIKeyDown && type <= kGUIScrollWheel) {
        if (!state.enabled) return kGUIIgnore;
        return inside || controlID == hot || controlID == state.keyboardControl ? type : kGUIIgnore;
    }
    return type;
}
