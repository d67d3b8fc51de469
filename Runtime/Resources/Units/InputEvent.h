#pragma once
#include <cstdint>

namespace Orvan {

// One GUI input event. It owns its command name (a heap copy). In the
// engine namespace: the player's touch emulation has a plain event record
// of the same name.
struct InputEvent {
    int64_t type;
    float mousePosition[2];
    float delta[2];
    int32_t button;
    int32_t modifiers;
    float pressure;
    int32_t clickCount;
    uint16_t character;
    uint16_t keyCode;
    char* commandName;

    // Type 11, everything else zero, no command name.
    InputEvent();
    InputEvent(const InputEvent& other);
    InputEvent& operator=(const InputEvent& other);
    ~InputEvent();

    static constexpr int64_t kIgnoreType = 11;
};

}  // namespace Orvan
