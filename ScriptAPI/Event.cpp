#include "ScriptAPI/Event.h"

#include <cstring>
#include <iterator>
#include <string>
#include <unordered_map>

#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/SharedStatics.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/IMGUI/GUITexts.h"
#include "ScriptAPI/InternalCallCell.h"
#include "ScriptAPI/KeyCode.h"
#include "ScriptAPI/StringUtil.h"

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

std::string EventTypeName(EventType type) { return sr::EnumToString(type)->ToUtf8(); }

void Event::Construct() {
    s_Init(this);
    m_OwnsRecord = true;
}

sr::Ref<Event> Event::Copy(const sr::Ref<Event>& other) {
    if (!other.get()) throw sr::Error<System::ArgumentException>(Texts::kEventCopyOfNull);
    sr::Ref<Event> copy = sr::New<Event>();
    s_Cleanup(copy.get());
    copy->m_OwnsRecord = false;
    s_InitCopy(copy.get(), other.get());
    copy->m_OwnsRecord = true;
    return copy;
}

sr::Ref<Event> Event::FromNativeRecord(void* record) {
    sr::Ref<Event> event = sr::New<Event>();
    s_Cleanup(event.get());
    event->m_OwnsRecord = false;
    s_InitPtr(event.get(), record);
    event->m_OwnsRecord = true;
    return event;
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
    sr::Ref<Event> current = value.get() ? value : s_MasterEvent.GetRef();
    if (!current.get()) throw sr::Error<System::NullReferenceException>();
    s_Current.Set(current);
    s_SetNativeEvent(current->m_Ptr);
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
Ray Event::get_mouseRay() { return Ray(Vector3(0.f, 1.f, 0.f), Vector3(0.f, 1.f, 0.f)); }
void Event::set_mouseRay(Ray) {}

bool Event::HasModifier(int32_t flag) { return (get_modifiers() & flag) != 0; }
void Event::SetModifier(int32_t flag, bool value) {
    const int32_t modifiers = get_modifiers();
    set_modifiers(value ? modifiers | flag : modifiers & ~flag);
}
bool Event::get_shift() { return HasModifier(int32_t(EventModifiers::Shift)); }
void Event::set_shift(bool value) { SetModifier(int32_t(EventModifiers::Shift), value); }
bool Event::get_control() { return HasModifier(int32_t(EventModifiers::Control)); }
void Event::set_control(bool value) { SetModifier(int32_t(EventModifiers::Control), value); }
bool Event::get_alt() { return HasModifier(int32_t(EventModifiers::Alt)); }
void Event::set_alt(bool value) { SetModifier(int32_t(EventModifiers::Alt), value); }
bool Event::get_command() { return HasModifier(int32_t(EventModifiers::Command)); }
void Event::set_command(bool value) { SetModifier(int32_t(EventModifiers::Command), value); }
bool Event::get_capsLock() { return HasModifier(int32_t(EventModifiers::CapsLock)); }
void Event::set_capsLock(bool value) { SetModifier(int32_t(EventModifiers::CapsLock), value); }
bool Event::get_numeric() { return HasModifier(int32_t(EventModifiers::Numeric)); }
void Event::set_numeric(bool value) { SetModifier(int32_t(EventModifiers::Numeric), value); }
bool Event::get_functionKey() { return HasModifier(int32_t(EventModifiers::FunctionKey)); }

namespace {

constexpr int32_t kShift = int32_t(EventModifiers::Shift), kControl = int32_t(EventModifiers::Control),
                  kAlt = int32_t(EventModifiers::Alt), kCommand = int32_t(EventModifiers::Command),
                  kFunctionKey = int32_t(EventModifiers::FunctionKey);

// The key names a description may use: each index's entry in KeyEntry.
constexpr const char* kKeyNames[] = {
    "[0]", "[1]", "[2]", "[3]", "[4]", "[5]", "[6]", "[7]", "[8]", "[9]", "[.]", "[/]", "[-]", "[+]", "=", "[=]",
    "[enter]", "up", "down", "left", "right", "insert", "home", "end", "page down", "page up", "pgup", "pgdown",
    "backspace", "delete", "tab", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12", "f13",
    "f14", "f15", "escape", "return", "space"};
static_assert(std::size(kKeyNames) == 49);

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

// The key-name table, built on first use.
int KeyIndex(const std::u16string& name) {
    static const std::unordered_map<std::u16string, int> table = [] {
        std::unordered_map<std::u16string, int> made;
        made.reserve(49);
        for (int i = 0; i < int(std::size(kKeyNames)); ++i) {
            std::u16string key;
            for (const char* c = kKeyNames[i]; *c; ++c) key.push_back(char16_t(*c));
            made.emplace(std::move(key), i);
        }
        return made;
    }();
    auto it = table.find(name);
    return it == table.end() ? -1 : it->second;
}

void ApplyKeyEntry(Event& event, int index) {
    auto keyWith = [&](int32_t code, bool function) {
        event.set_keyCode(code);
        if (function) event.set_modifiers(event.get_modifiers() | kFunctionKey);
    };
    if (index <= 9) {
        event.set_character(char16_t(u'0' + index));
        event.set_keyCode(256 + index);
        return;
    }
    switch (index) {
        case 10: event.set_character(u'.'); event.set_keyCode(266); return;
        case 11: event.set_character(u'/'); event.set_keyCode(267); return;
        case 12: event.set_character(u'-'); event.set_keyCode(269); return;
        case 13: event.set_character(u'+'); event.set_keyCode(270); return;
        case 14:
        case 15: event.set_character(u'='); event.set_keyCode(272); return;
        case 16: event.set_character(u'\n'); event.set_keyCode(271); return;
        case 17: keyWith(273, true); return;
        case 18: keyWith(274, true); return;
        case 19: keyWith(276, true); return;
        case 20: keyWith(275, true); return;
        case 21: keyWith(277, true); return;
        case 22: keyWith(278, true); return;
        case 23: keyWith(279, true); return;
        case 24:
        case 27: keyWith(281, true); return;
        case 25:
        case 26: keyWith(280, true); return;
        case 28: keyWith(8, true); return;
        case 29: keyWith(127, true); return;
        case 30: event.set_keyCode(9); return;
        case 46: event.set_keyCode(27); return;
        case 47:
            event.set_character(u'\n');
            event.set_keyCode(13);
            event.set_modifiers(event.get_modifiers() & ~kFunctionKey);
            return;
        case 48:
            event.set_keyCode(32);
            event.set_character(u' ');
            event.set_modifiers(event.get_modifiers() & ~kFunctionKey);
            return;
        default: keyWith(282 + (index - 31), true); return;  // f1 .. f15
    }
}

bool IsKeyType(EventType type) { return type == EventType::KeyDown || type == EventType::KeyUp; }
bool IsMouseType(EventType type) { return int32_t(type) >= 0 && int32_t(type) <= 3; }

}  // namespace

bool Event::get_isKey() { return IsKeyType(get_type()); }
bool Event::get_isMouse() { return IsMouseType(get_type()); }

sr::Ref<Event> Event::KeyboardEvent(const StringRef& key) {
    sr::Ref<Event> event = sr::New<Event>();
    event->set_type(EventType::KeyDown);
    if (!key.get() || key->Length() == 0) return event;
    const std::u16string_view text = key->View();
    size_t at = 0;
    for (; at < text.size(); ++at) {
        int32_t flag = 0;
        switch (text[at]) {
            case u'#': flag = kShift; break;
            case u'^': flag = kControl; break;
            case u'&': flag = kAlt; break;
            case u'%': flag = kCommand; break;
            default: break;
        }
        if (!flag) break;
        event->set_modifiers(event->get_modifiers() | flag);
    }
    std::u16string name(text.substr(at));
    for (char16_t& c : name) c = Lower(c);
    if (const int index = KeyIndex(name); index >= 0) {
        ApplyKeyEntry(*event, index);
        return event;
    }
    if (name.size() == 1) {
        event->set_character(Lower(name[0]));
        event->set_keyCode(int32_t(name[0]));
        if (event->get_modifiers() != 0) event->set_character(0);
        return event;
    }
    try {
        event->set_keyCode(int32_t(sr::EnumParse<KeyCode>(name, true)));
        return event;
    } catch (const sr::Error<System::ArgumentException>&) {
        // Not a key name: logged below, key code 0.
    }
    Debug::LogError(StringUtil::Format(Texts::kUnknownKeyName, {System::String::New(name)}));
    return event;
}

int32_t Event::GetHashCode() const {
    auto* self = const_cast<Event*>(this);
    const EventType type = self->get_type();
    uint32_t hash = 1;
    if (IsKeyType(type)) {
        hash = uint32_t(self->get_keyCode()) & 0xFFFFu;
    } else if (IsMouseType(type)) {
        const Vector2 p = self->get_mousePosition();
        uint32_t x, y;
        std::memcpy(&x, &p.x, 4);
        std::memcpy(&y, &p.y, 4);
        hash = x ^ (y << 2);
    }
    return int32_t(hash * 37u | uint32_t(self->get_modifiers()));
}

bool Event::Equals(const System::Object* other) const {
    if (!other) return false;
    if (other == this) return true;
    if (other->GetClass() != GetClass()) return false;
    auto* self = const_cast<Event*>(this);
    auto* that = const_cast<Event*>(static_cast<const Event*>(other));
    const EventType type = self->get_type();
    if (type != that->get_type() || self->get_modifiers() != that->get_modifiers()) return false;
    if (IsKeyType(type)) return self->get_keyCode() == that->get_keyCode();
    if (IsMouseType(type)) {
        const Vector2 a = self->get_mousePosition(), b = that->get_mousePosition();
        const float dx = a.x - b.x, dy = a.y - b.y;
        return dx * dx + dy * dy < 9.99999944e-11f;
    }
    return false;
}

sr::Ref<System::String> Event::ToString() const {
    auto* self = const_cast<Event*>(this);
    const EventType type = self->get_type();
    // Enumeration values print as their names.
    const sr::Ref<System::String> typeText = sr::EnumToString(type);
    const sr::Ref<System::String> modifiers = sr::EnumToString(EventModifiers(self->get_modifiers()));
    if (IsKeyType(type)) {
        const sr::Ref<System::String> keyCode = sr::EnumToString(KeyCode(self->get_keyCode()));
        const char16_t character = self->get_character();
        if (character == 0) return StringUtil::Format(Texts::kEventKeyFormat, {typeText, modifiers, keyCode});
        std::string text = Texts::kEventKeyTextType;
        text += sr::ToUtf8(typeText.get());
        text += Texts::kEventKeyTextCharacter;
        text += std::to_string(int(character));
        text += Texts::kEventKeyTextModifiers;
        text += sr::ToUtf8(modifiers.get());
        text += Texts::kEventKeyTextKeyCode;
        text += sr::ToUtf8(keyCode.get());
        return StringUtil::Format(std::string_view(text), std::initializer_list<sr::Ref<System::Object>>{});
    }
    if (IsMouseType(type))
        return StringUtil::Format(Texts::kEventMouseFormat, {typeText, sr::Box(self->get_mousePosition()), modifiers});
    if (type == EventType::ValidateCommand || type == EventType::ExecuteCommand)
        return StringUtil::Format(Texts::kEventCommandFormat, {typeText, self->get_commandName()});
    return typeText;
}

void AddEventClasses(sr::Image& engine) {
    engine.Add<EventType>();
    engine.Add<EventModifiers>();
    engine.Add<KeyCode>();
    engine.Add<Event>();
}

}  // namespace OrvanEngine
