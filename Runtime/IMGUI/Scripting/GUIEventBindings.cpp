#include "Runtime/IMGUI/Scripting/GUIEventBindings.h"

#include <vector>

#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Player/InputEventQueue.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptValueTypes.h"

namespace {


InputEvent& Self(ScriptingObjectPtr self) { return *static_cast<InputEvent*>(GetNativePointerOrRaise(self)); }

// The GUI state stops pointing at a record that is about to go.
void ForgetCurrentEvent(InputEvent* record) {
    GUIState* state = GetGUIStatePtr();
    if (state && state->currentEvent == record) state->SetCurrentEvent(&state->GetMasterEvent());
}

void Event_Init(ScriptingObjectPtr self) {
    if (!self) RaiseNullReferenceException("GetRef");
    SetNativePointer(self, new InputEvent());
}

// The record's address in the event's first field; null for a null event.
void** RecordSlot(ScriptingObjectPtr self) {
    if (!self) return nullptr;
    std::vector<ScriptingFieldPtr> fields;
    ScriptingClassGetFields(ScriptingObjectGetClass(self), fields);
    for (ScriptingFieldPtr field : fields)
        if (!(ScriptingFieldGetFlags(field) & 0x10))
            return reinterpret_cast<void**>(reinterpret_cast<char*>(self) + ScriptingFieldGetOffset(field));
    return nullptr;
}

void Event_Cleanup(ScriptingObjectPtr self) {
    void** slot = RecordSlot(self);
    if (!slot || !*slot) return;
    auto* record = static_cast<InputEvent*>(*slot);
    *slot = nullptr;
    ForgetCurrentEvent(record);
    delete record;
}

void Event_InitCopy(ScriptingObjectPtr self, ScriptingObjectPtr other) {
    if (!self) RaiseNullReferenceException("GetRef");
    const InputEvent& source = Self(other);
    SetNativePointer(self, new InputEvent(source));
}

void Event_InitPtr(ScriptingObjectPtr self, void* record) {
    if (!self) RaiseNullReferenceException("GetRef");
    SetNativePointer(self, record);
}

int Event_get_rawType(ScriptingObjectPtr self) { return Self(self).type; }

int Event_get_type(ScriptingObjectPtr self) {
    const InputEvent& event = Self(self);
    const GUIState* state = GetGUIStatePtr();
    return state ? GetEventType(*state, event) : event.type;
}

void Event_set_type(ScriptingObjectPtr self, int type) { Self(self).type = type; }

int Event_GetTypeForControl(ScriptingObjectPtr self, int controlID) {
    const InputEvent& event = Self(self);
    const GUIState* state = GetGUIStatePtr();
    return state ? GetEventTypeForControl(*state, event, controlID) : event.type;
}

void Event_INTERNAL_CALL_Internal_SetMousePosition(ScriptingObjectPtr self, const ScriptVector2* value) {
    Self(self).mousePosition = Vector2f(value->x, value->y);
}
void Event_Internal_GetMousePosition(ScriptingObjectPtr self, ScriptVector2* out) {
    const Vector2f& p = Self(self).mousePosition;
    *out = {p.x, p.y};
}
void Event_INTERNAL_CALL_Internal_SetMouseDelta(ScriptingObjectPtr self, const ScriptVector2* value) {
    Self(self).delta = Vector2f(value->x, value->y);
}
void Event_Internal_GetMouseDelta(ScriptingObjectPtr self, ScriptVector2* out) {
    const Vector2f& d = Self(self).delta;
    *out = {d.x, d.y};
}

int Event_get_button(ScriptingObjectPtr self) { return Self(self).button; }
void Event_set_button(ScriptingObjectPtr self, int value) { Self(self).button = value; }
int Event_get_modifiers(ScriptingObjectPtr self) { return Self(self).modifiers; }
void Event_set_modifiers(ScriptingObjectPtr self, int value) { Self(self).modifiers = value; }
float Event_get_pressure(ScriptingObjectPtr self) { return Self(self).pressure; }
void Event_set_pressure(ScriptingObjectPtr self, float value) { Self(self).pressure = value; }
int Event_get_clickCount(ScriptingObjectPtr self) { return Self(self).clickCount; }
void Event_set_clickCount(ScriptingObjectPtr self, int value) { Self(self).clickCount = value; }
// The character and key code are 16-bit fields.
uint16_t Event_get_character(ScriptingObjectPtr self) { return Self(self).character; }
void Event_set_character(ScriptingObjectPtr self, int value) { Self(self).character = uint16_t(value); }
int Event_get_keyCode(ScriptingObjectPtr self) { return int(uint16_t(Self(self).keyCode)); }
void Event_set_keyCode(ScriptingObjectPtr self, int value) { Self(self).keyCode = int16_t(uint16_t(value)); }

ScriptingStringPtr Event_get_commandName(ScriptingObjectPtr self) {
    const char* name = Self(self).commandName;
    return ScriptingStringNew(name ? name : "");
}
void Event_set_commandName(ScriptingObjectPtr self, ScriptingStringPtr value) {
    InputEvent& event = Self(self);
    event.SetCommandName(value ? ScriptingStringToUtf8(value).c_str() : nullptr);
}

void Event_Internal_SetNativeEvent(void* record) {
    GUIState* state = GetGUIStatePtr();
    if (!state) return;
    state->SetCurrentEvent(record ? static_cast<InputEvent*>(record) : &state->GetMasterEvent());
}

void Event_Use(ScriptingObjectPtr self) { Self(self).type = InputEvent::kUsed; }

bool Event_PopEvent(ScriptingObjectPtr event) {
    InputEvent& target = Self(event);
    return GetInputEventQueue().Pop(target);
}

int Event_GetEventCount() { return GetInputEventQueue().Count(); }

}  // namespace

void RegisterGUIEventInternalCalls() {
    AddInternalCall("OrvanEngine.Event::Init", &Event_Init);
    AddInternalCall("OrvanEngine.Event::Cleanup", &Event_Cleanup);
    AddInternalCall("OrvanEngine.Event::InitCopy", &Event_InitCopy);
    AddInternalCall("OrvanEngine.Event::InitPtr", &Event_InitPtr);
    AddInternalCall("OrvanEngine.Event::get_rawType", &Event_get_rawType);
    AddInternalCall("OrvanEngine.Event::get_type", &Event_get_type);
    AddInternalCall("OrvanEngine.Event::set_type", &Event_set_type);
    AddInternalCall("OrvanEngine.Event::GetTypeForControl", &Event_GetTypeForControl);
    AddInternalCall("OrvanEngine.Event::INTERNAL_CALL_Internal_SetMousePosition",
                    &Event_INTERNAL_CALL_Internal_SetMousePosition);
    AddInternalCall("OrvanEngine.Event::Internal_GetMousePosition", &Event_Internal_GetMousePosition);
    AddInternalCall("OrvanEngine.Event::INTERNAL_CALL_Internal_SetMouseDelta",
                    &Event_INTERNAL_CALL_Internal_SetMouseDelta);
    AddInternalCall("OrvanEngine.Event::Internal_GetMouseDelta", &Event_Internal_GetMouseDelta);
    AddInternalCall("OrvanEngine.Event::get_button", &Event_get_button);
    AddInternalCall("OrvanEngine.Event::set_button", &Event_set_button);
    AddInternalCall("OrvanEngine.Event::get_modifiers", &Event_get_modifiers);
    AddInternalCall("OrvanEngine.Event::set_modifiers", &Event_set_modifiers);
    AddInternalCall("OrvanEngine.Event::get_pressure", &Event_get_pressure);
    AddInternalCall("OrvanEngine.Event::set_pressure", &Event_set_pressure);
    AddInternalCall("OrvanEngine.Event::get_clickCount", &Event_get_clickCount);
    AddInternalCall("OrvanEngine.Event::set_clickCount", &Event_set_clickCount);
    AddInternalCall("OrvanEngine.Event::get_character", &Event_get_character);
    AddInternalCall("OrvanEngine.Event::set_character", &Event_set_character);
    AddInternalCall("OrvanEngine.Event::get_keyCode", &Event_get_keyCode);
    AddInternalCall("OrvanEngine.Event::set_keyCode", &Event_set_keyCode);
    AddInternalCall("OrvanEngine.Event::get_commandName", &Event_get_commandName);
    AddInternalCall("OrvanEngine.Event::set_commandName", &Event_set_commandName);
    AddInternalCall("OrvanEngine.Event::Internal_SetNativeEvent", &Event_Internal_SetNativeEvent);
    AddInternalCall("OrvanEngine.Event::Use", &Event_Use);
    AddInternalCall("OrvanEngine.Event::PopEvent", &Event_PopEvent);
    AddInternalCall("OrvanEngine.Event::GetEventCount", &Event_GetEventCount);
}
