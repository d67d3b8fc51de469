#pragma once
#include <vector>

#include "Runtime/Core/Misc/InputEvent.h"

// The one GUI input event (type codes, positions, owned command name).
using InputEvent = Orvan::InputEvent;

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
