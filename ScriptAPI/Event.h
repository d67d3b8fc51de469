#pragma once
#include <cstdint>
#include <string>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"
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
    // A copy of the other event (NullReferenceException without one).
    static sr::Ref<Event> Copy(const sr::Ref<Event>& other);
    ~Event() override;

    // The event being processed; null outside the GUI's passes until the
    // engine made its master event current.
    static sr::Ref<Event> get_current();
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

    // A key-down event from a description: prefix characters "#" shift,
    // "^" control, "&" alt, "%" command, then a key name or one character.
    // A name without a key code logs an error and gives key code 0.
    static sr::Ref<Event> KeyboardEvent(const StringRef& key);

    // Key events by key code, mouse events by position, with the modifiers.
    int32_t GetHashCode() const override;
    bool Equals(const System::Object* other) const override;

    void* GetNativeRecord() const noexcept { return m_Ptr; }

private:
    // The engine's record (first field); owned unless adopted.
    SR_PRIVATE_FIELD(void*, m_Ptr) = nullptr;
    SR_PRIVATE_FIELD(bool, m_OwnsRecord) = false;
    // The current and the master event are shared statics of the runtime.
};

void AddEventClasses(sr::Image& engine);

}  // namespace OrvanEngine
