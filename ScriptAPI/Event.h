#pragma once
#include <cstdint>
#include <string>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Ray.h"
#include "ScriptAPI/Vector2.h"

namespace sr {
class Image;
}

namespace OrvanEngine {

enum class EventType : int32_t {
    MouseDown = 0,
    MouseUp = 1,
    MouseMove = 2,
    MouseDrag = 3,
    KeyDown = 4,
    KeyUp = 5,
    ScrollWheel = 6,
    Repaint = 7,
    Layout = 8,
    DragUpdated = 9,
    DragPerform = 10,
    Ignore = 11,
    Used = 12,
    ValidateCommand = 13,
    ExecuteCommand = 14,
    DragExited = 15,
};
SR_ENUM_NAMED(EventType, "OrvanEngine", "EventType",
              {{"MouseDown", 0}, {"MouseUp", 1}, {"MouseMove", 2}, {"MouseDrag", 3}, {"KeyDown", 4}, {"KeyUp", 5},
               {"ScrollWheel", 6}, {"Repaint", 7}, {"Layout", 8}, {"DragUpdated", 9}, {"DragPerform", 10},
               {"Ignore", 11}, {"Used", 12}, {"ValidateCommand", 13}, {"ExecuteCommand", 14}, {"DragExited", 15}});

// The modifier keys held with an event, as bits.
enum class EventModifiers : int32_t {
    None = 0,
    Shift = 1,
    Control = 2,
    Alt = 4,
    Command = 8,
    Numeric = 16,
    CapsLock = 32,
    FunctionKey = 64,
};
SR_ENUM_NAMED(EventModifiers, "OrvanEngine", "EventModifiers",
              {{"None", 0}, {"Shift", 1}, {"Control", 2}, {"Alt", 4}, {"Command", 8}, {"Numeric", 16},
               {"CapsLock", 32}, {"FunctionKey", 64}});

// The type's name as script code prints it ("Repaint"); the number for a
// value without a name.
std::string EventTypeName(EventType type);

// A GUI event: the one being processed (current), or one of the script's
// own. Each keeps an engine event record: its own, or the GUI's.
class Event final : public System::Object {
    SR_CLASS_IN("OrvanEngine", Event, System::Object);

public:
    using StringRef = sr::Ref<System::String>;

    // A new event of type Ignore.
    void Construct() override;
    // A copy of the other event (ArgumentException without one).
    static sr::Ref<Event> Copy(const sr::Ref<Event>& other);
    // An event over an engine record, which it owns from then on.
    static sr::Ref<Event> FromNativeRecord(void* record);
    ~Event() override;

    // The event being processed; null outside the GUI's passes until the
    // engine made its master event current.
    static sr::Ref<Event> get_current();
    // Null makes the master event current again (NullReferenceException
    // before there is one).
    static void set_current(const sr::Ref<Event>& value);
    // Called by the engine each time the GUI takes a new event: the master
    // event (made once) becomes current and its record the GUI's event.
    static void Internal_MakeMasterEventCurrent();
    SR_STATIC_METHOD(Internal_MakeMasterEventCurrent);

    // Moves the oldest queued input event into outEvent; false when none.
    static bool PopEvent(const sr::Ref<Event>& outEvent);
    static int32_t GetEventCount();

    // As the GUI sees it (a disabled GUI hides input).
    EventType get_type();
    void set_type(EventType value);
    EventType get_rawType();
    EventType GetTypeForControl(int32_t controlID);
    // Marks the event used.
    void Use();

    Vector2 get_mousePosition();
    void set_mousePosition(Vector2 value);
    Vector2 get_delta();
    void set_delta(Vector2 value);
    int32_t get_button();
    void set_button(int32_t value);
    int32_t get_modifiers();
    void set_modifiers(int32_t value);
    float get_pressure();
    void set_pressure(float value);
    int32_t get_clickCount();
    void set_clickCount(int32_t value);
    char16_t get_character();
    void set_character(char16_t value);
    int32_t get_keyCode();
    void set_keyCode(int32_t value);
    // The empty string without a name.
    StringRef get_commandName();
    void set_commandName(const StringRef& value);
    // Touch events carry no ray: always up from (0, 1, 0); setting it does
    // nothing.
    Ray get_mouseRay();
    void set_mouseRay(Ray value);

    // The modifier flags, each one bit of the modifiers.
    bool get_shift();
    void set_shift(bool value);
    bool get_control();
    void set_control(bool value);
    bool get_alt();
    void set_alt(bool value);
    bool get_command();
    void set_command(bool value);
    bool get_capsLock();
    void set_capsLock(bool value);
    bool get_numeric();
    void set_numeric(bool value);
    // Set by key descriptions for the arrow, editing, page and F keys.
    bool get_functionKey();
    // By the type as the GUI sees it: key down or up; one of the mouse types.
    bool get_isKey();
    bool get_isMouse();

    // A key-down event from a description: prefix characters "#" shift,
    // "^" control, "&" alt, "%" command, then a key name or one character.
    // A name without a key code logs an error and gives key code 0.
    static sr::Ref<Event> KeyboardEvent(const StringRef& key);

    // Key events by key code, mouse events by position, with the modifiers.
    int32_t GetHashCode() const override;
    bool Equals(const System::Object* other) const override;
    // The type with what matters for it: character, modifiers and key code;
    // position and modifiers; the command name; or the type alone.
    sr::Ref<System::String> ToString() const override;

    void* GetNativeRecord() const noexcept { return m_Ptr; }

private:
    bool HasModifier(int32_t flag);
    void SetModifier(int32_t flag, bool value);

    // The engine's record (first field); owned unless adopted.
    SR_PRIVATE_FIELD(void*, m_Ptr) = nullptr;
    SR_PRIVATE_FIELD(bool, m_OwnsRecord) = false;
    // The current and the master event are shared statics of the runtime.
};

void AddEventClasses(sr::Image& engine);

}  // namespace OrvanEngine
