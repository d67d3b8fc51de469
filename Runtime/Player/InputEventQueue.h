#pragma once
#include <vector>

#include "Runtime/Core/Math/Vector2f.h"

// One platform input event for the immediate-mode GUI, as the touch table's
// mouse emulation makes them.
struct InputEvent {
    enum Type : int { kMouseDown = 0, kMouseUp = 1, kMouseMove = 2, kMouseDrag = 3, kIgnore = 11 };

    int type = kIgnore;
    Vector2f mousePosition{0.0f, 0.0f};  // pixels, origin top left
    Vector2f delta{0.0f, 0.0f};
    int button = 0;
    float pressure = 0.0f;
    int clickCount = 0;
};

// The queue the GUI drains once per frame. Pushing copies the event; an
// event of type kIgnore is not queued. Main thread.
class InputEventQueue {
public:
    void Push(const InputEvent& event) {
        if (event.type != InputEvent::kIgnore) m_Events.push_back(event);
    }
    const std::vector<InputEvent>& GetEvents() const { return m_Events; }
    void Clear() { m_Events.clear(); }

private:
    std::vector<InputEvent> m_Events;
};

InputEventQueue& GetInputEventQueue();
