#include "ScriptAPI/Event.h"

#include <iterator>

#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/SharedStatics.h"
#include "ScriptAPI/InternalCallCell.h"

namespace OrvanEngine {

namespace {

using Self = Event;

constinit InternalCallCell<void(Self*)> s_Init{"OrvanEngine.Event::Init()"};
constinit InternalCallCell<void(Self*)> s_Cleanup{"OrvanEngine.Event::Cleanup()"};
constinit InternalCallCell<void(Self*, Self*)> s_InitCopy{"OrvanEngine.Event::InitCopy(OrvanEngine.Event)"};
constinit InternalCallCell<void(Self*, void*)> s_InitPtr{"OrvanEngine.Event::InitPtr(System.IntPtr)"};
constinit InternalCallCell<EventType(Self*)> s_GetRawType{"OrvanEngine.Event::get_rawType()"};
constinit InternalCallCell<EventType(Self*)> s_GetType{"OrvanEngine.Event::get_type()"};
constinit InternalCallCell<void(Self*, EventType)> s_SetType{"OrvanEngine.Event::set_type(OrvanEngine.EventType)"};
constinit InternalCallCell<EventType(Self*, int32_t)> s_GetTypeForControl{
    "OrvanEngine.Event::GetTypeForControl(System.Int32)"};
constinit InternalCallCell<void(Self*, Vector2*)> s_SetMousePosition{
    "OrvanEngine.Event::INTERNAL_CALL_Internal_SetMousePosition(OrvanEngine.Event,OrvanEngine.Vector2&)"};
constinit InternalCallCell<void(Self*, Vector2*)> s_GetMousePosition{
    "OrvanEngine.Event::Internal_GetMousePosition(OrvanEngine.Vector2&)"};
constinit InternalCallCell<void(Self*, Vector2*)> s_SetMouseDelta{
    "OrvanEngine.Event::INTERNAL_CALL_Internal_SetMouseDelta(OrvanEngine.Event,OrvanEngine.Vector2&)"};
constinit InternalCallCell<void(Self*, Vector2*)> s_GetMouseDelta{
    "OrvanEngine.Event::Internal_GetMouseDelta(OrvanEngine.Vector2&)"};
constinit InternalCallCell<int32_t(Self*)> s_GetButton{"OrvanEngine.Event::get_button()"};
constinit InternalCallCell<void(Self*, int32_t)> s_SetButton{"OrvanEngine.Event::set_button(System.Int32)"};
constinit InternalCallCell<int32_t(Self*)> s_GetModifiers{"OrvanEngine.Event::get_modifiers()"};
constinit InternalCallCell<void(Self*, int32_t)> s_SetModifiers{"OrvanEngine.Event::set_modifiers(System.Int32)"};
constinit InternalCallCell<float(Self*)> s_GetPressure{"OrvanEngine.Event::get_pressure()"};
constinit InternalCallCell<void(Self*, float)> s_SetPressure{"OrvanEngine.Event::set_pressure(System.Single)"};
constinit InternalCallCell<int32_t(Self*)> s_GetClickCount{"OrvanEngine.Event::get_clickCount()"};
constinit InternalCallCell<void(Self*, int32_t)> s_SetClickCount{"OrvanEngine.Event::set_clickCount(System.Int32)"};
constinit InternalCallCell<uint16_t(Self*)> s_GetCharacter{"OrvanEngine.Event::get_character()"};
constinit InternalCallCell<void(Self*, int32_t)> s_SetCharacter{"OrvanEngine.Event::set_character(System.Char)"};
constinit InternalCallCell<int32_t(Self*)> s_GetKeyCode{"OrvanEngine.Event::get_keyCode()"};
constinit InternalCallCell<void(Self*, int32_t)> s_SetKeyCode{"OrvanEngine.Event::set_keyCode(OrvanEngine.KeyCode)"};
constinit InternalCallCell<System::String*(Self*)> s_GetCommandName{"OrvanEngine.Event::get_commandName()"};
constinit InternalCallCell<void(Self*, System::String*)> s_SetCommandName{
    "OrvanEngine.Event::set_commandName(System.String)"};
constinit InternalCallCell<void(void*)> s_SetNativeEvent{"OrvanEngine.Event::Internal_SetNativeEvent(System.IntPtr)"};
constinit InternalCallCell<void(Self*)> s_Use{"OrvanEngine.Event::Use()"};
constinit InternalCallCell<bool(Self*)> s_PopEvent{"OrvanEngine.Event::PopEvent(OrvanEngine.Event)"};
constinit InternalCallCell<int32_t()> s_GetEventCount{"OrvanEngine.Event::GetEventCount()"};

sr::SharedStatic<Event> s_Current{"OrvanEngine.Event.s_Current"};
sr::SharedStatic<Event> s_MasterEvent{"OrvanEngine.Event.s_MasterEvent"};

}  // namespace

std::string EventTypeName(EventType type) {
    static constexpr const char* kNames[] = {"MouseDown", "MouseUp",     "MouseMove",       "MouseDrag",
                                             "KeyDown",   "KeyUp",       "ScrollWheel",     "Repaint",
                                             "Layout",    "DragUpdated", "DragPerform",     "Ignore",
                                             "Used",      "ValidateCommand", "ExecuteCommand", "DragExited"};
    const int32_t value = static_cast<int32_t>(type);
    if (value >= 0 && value < int32_t(std::size(kNames))) return kNames[value];
    return std::to_string(value);
}

void Event::Construct() {
    s_Init(this);
    m_OwnsRecord = true;
}

sr::Ref<Event> Event::Copy(const sr::Ref<Event>& other) {
    sr::Ref<Event> copy = sr::New<Event>();
    s_Cleanup(copy.get());
    copy->m_OwnsRecord = false;
    s_InitCopy(copy.get(), other.get());
    copy->m_OwnsRecord = true;
    return copy;
}

Event::~Event() {
    // A finaliser lets no exception out; an adopted record is the engine's.
    if (!m_Ptr || !m_OwnsRecord) return;
    try {
        s_Cleanup(this);
    } catch (...) {
    }
}

sr::Ref<Event> Event::get_current() { return s_Current.GetRef(); }
void Event::set_current(const sr::Ref<Event>& value) {
    s_Current.Set(value);
    s_SetNativeEvent(value.get() ? value->m_Ptr : nullptr);
}

void Event::Internal_MakeMasterEventCurrent() {
    if (!s_MasterEvent) s_MasterEvent.Set(sr::New<Event>());
    s_Current.Set(s_MasterEvent.GetRef());
    s_SetNativeEvent(s_MasterEvent.Get()->m_Ptr);
}

bool Event::PopEvent(const sr::Ref<Event>& outEvent) { return s_PopEvent(outEvent.get()); }
int32_t Event::GetEventCount() { return s_GetEventCount(); }

EventType Event::get_type() { return s_GetType(this); }
void Event::set_type(EventType value) { s_SetType(this, value); }
EventType Event::get_rawType() { return s_GetRawType(this); }
EventType Event::GetTypeForControl(int32_t controlID) { return s_GetTypeForControl(this, controlID); }
void Event::Use() { s_Use(this); }

Vector2 Event::get_mousePosition() {
    Vector2 value;
    s_GetMousePosition(this, &value);
    return value;
}
void Event::set_mousePosition(Vector2 value) { s_SetMousePosition(this, &value); }
Vector2 Event::get_delta() {
    Vector2 value;
    s_GetMouseDelta(this, &value);
    return value;
}
void Event::set_delta(Vector2 value) { s_SetMouseDelta(this, &value); }
int32_t Event::get_button() { return s_GetButton(this); }
void Event::set_button(int32_t value) { s_SetButton(this, value); }
int32_t Event::get_modifiers() { return s_GetModifiers(this); }
void Event::set_modifiers(int32_t value) { s_SetModifiers(this, value); }
float Event::get_pressure() { return s_GetPressure(this); }
void Event::set_pressure(float value) { s_SetPressure(this, value); }
int32_t Event::get_clickCount() { return s_GetClickCount(this); }
void Event::set_clickCount(int32_t value) { s_SetClickCount(this, value); }
char16_t Event::get_character() { return char16_t(s_GetCharacter(this)); }
void Event::set_character(char16_t value) { s_SetCharacter(this, int32_t(value)); }
int32_t Event::get_keyCode() { return s_GetKeyCode(this); }
void Event::set_keyCode(int32_t value) { s_SetKeyCode(this, value); }
Event::StringRef Event::get_commandName() { return StringRef(s_GetCommandName(this)); }
void Event::set_commandName(const StringRef& value) { s_SetCommandName(this, value.get()); }

void AddEventClasses(sr::Image& engine) {
    engine.Add<EventType>();
    engine.Add<Event>();
}

}  // namespace OrvanEngine
