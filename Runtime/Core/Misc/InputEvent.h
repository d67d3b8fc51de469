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
    // The codes the mouse emulation makes; a new event is to be ignored.
    enum Type : int { kMouseDown = 0, kMouseUp = 1, kMouseMove = 2, kMouseDrag = 3, kIgnore = 11 };
    static constexpr int64_t kIgnoreType = kIgnore;

    int64_t type = kIgnore;
    Vector2f mousePosition{0.0f, 0.0f};  // pixels, origin top left
    Vector2f delta{0.0f, 0.0f};
    int32_t button = 0;
    int32_t modifiers = 0;
    float pressure = 0.0f;
    int32_t clickCount = 0;
    uint16_t character = 0;
    uint16_t keyCode = 0;
    char* commandName = nullptr;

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
