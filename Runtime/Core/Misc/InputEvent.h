#pragma once
#include <cstdint>
#include <cstring>

#include "Runtime/Core/Math/Vector2f.h"

namespace Orvan {

// One GUI input event: what the player's mouse emulation queues for the GUI
// and what the script side's events wrap. It owns its command name (a heap
// copy). Header-only, so that the player and the GUI share it without a
// library between them.
struct InputEvent {
    // The type codes as the GUI tests them. 9 and 10 are filtered like mouse
    // down and up outside the clip, 15 is pointer-positioned, 13 and 14 carry
    // a command name; nothing in the engine makes those. A new event is to be
    // ignored and is never queued; a used one was consumed by a control.
    enum Type : int32_t {
        kMouseDown = 0,
        kMouseUp = 1,
        kMouseMove = 2,
        kMouseDrag = 3,
        kKeyDown = 4,
        kKeyUp = 5,
        kScrollWheel = 6,
        kRepaint = 7,
        kLayout = 8,
        kPointerDownLike = 9,
        kPointerUpLike = 10,
        kIgnore = 11,
        kUsed = 12,
        kCommandCheck = 13,
        kCommandRun = 14,
        kPointerPositioned = 15,
    };
    // Modifier bits.
    enum Modifier : int32_t {
        kShift = 1,
        kControl = 2,
        kAlt = 4,
        kCommand = 8,
        kNumeric = 16,
        kCapsLock = 32,
        kFunctionKey = 64,
    };

    int32_t type = kIgnore;
    Vector2f mousePosition{0.0f, 0.0f};  // GUI pixels, origin top left
    Vector2f delta{0.0f, 0.0f};
    int32_t button = 0;
    int32_t modifiers = 0;
    float pressure = 0.0f;
    int32_t clickCount = 0;
    uint16_t character = 0;
    int16_t keyCode = 0;
    char* commandName = nullptr;  // owned, or null

    // Replaces the command name with a copy of name (null clears it).
    void SetCommandName(const char* name) {
        char* copy = CopyName(name);
        delete[] commandName;
        commandName = copy;
    }

    InputEvent() = default;
    InputEvent(const InputEvent& other) { CopyFieldsFrom(other); }
    InputEvent& operator=(const InputEvent& other) {
        if (this == &other) return *this;
        delete[] commandName;
        commandName = nullptr;
        CopyFieldsFrom(other);
        return *this;
    }
    ~InputEvent() { delete[] commandName; }

private:
    void CopyFieldsFrom(const InputEvent& other) {
        type = other.type;
        mousePosition = other.mousePosition;
        delta = other.delta;
        button = other.button;
        modifiers = other.modifiers;
        pressure = other.pressure;
        clickCount = other.clickCount;
        character = other.character;
        keyCode = other.keyCode;
        commandName = CopyName(other.commandName);
    }
    static char* CopyName(const char* name) {
        if (!name) return nullptr;
        const size_t length = std::strlen(name);
        char* copy = new char[length + 1];
        std::memcpy(copy, name, length + 1);
        return copy;
    }
};

}  // namespace Orvan
