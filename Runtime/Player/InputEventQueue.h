#pragma once
#include <deque>

#include "Runtime/Core/Misc/InputEvent.h"

// The one GUI input event (type codes, positions, owned command name).
using InputEvent = Orvan::InputEvent;

// The process-wide queue of input events in arrival order: the player's
// mouse emulation pushes, the GUI manager takes them through the GUI and
// removes the used ones, script code pops, and the player loop clears it at
// the end of the frame. Main thread.
class InputEventQueue {
public:
    // Appends a copy; an event of type kIgnore is dropped.
    void Push(const InputEvent& event) {
        if (event.type != InputEvent::kIgnore) m_Events.push_back(event);
    }
    // False when empty (out is left as it was); otherwise the front event is
    // assigned to out and removed.
    bool Pop(InputEvent& out) {
        if (m_Events.empty()) return false;
        out = m_Events.front();
        m_Events.pop_front();
        return true;
    }
    int Count() const { return static_cast<int>(m_Events.size()); }
    // Front is 0; index must be below Count().
    InputEvent& At(int index) { return m_Events[static_cast<size_t>(index)]; }
    const InputEvent& At(int index) const { return m_Events[static_cast<size_t>(index)]; }
    // Removes one event (an index outside the queue is ignored).
    void RemoveAt(int index) {
        if (index < 0 || index >= Count()) return;
        m_Events.erase(m_Events.begin() + index);
    }
    void Clear() { m_Events.clear(); }
    const std::deque<InputEvent>& GetEvents() const { return m_Events; }

private:
    std::deque<InputEvent> m_Events;
};

// The queue. The GUI module makes it at engine start-up (start-up pair,
// order 0) and destroys it at shut-down; a call without one makes it anew,
// so callers always get a queue.
InputEventQueue& GetInputEventQueue();
void CreateInputEventQueue();
void DestroyInputEventQueue();
