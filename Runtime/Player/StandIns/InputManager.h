#pragma once
#include "Runtime/Core/Math/Vector2f.h"

// Stands in for the input manager until the input task brings it: the quit
// request scripts set, the mouse position and the two frame steps of the
// player loop. Main thread.
class InputManager {
public:
    // Set by the script quit call and by --frames; the player loop ends the
    // process after the frame that sees it.
    bool m_QuitRequested = false;

    // Screen pixels, origin bottom left.
    Vector2f GetMousePosition() const { return m_MousePosition; }
    void SetMousePosition(const Vector2f& position) { m_MousePosition = position; }

    void UpdateAxes() {}
    void EndFrame() {}

private:
    Vector2f m_MousePosition = Vector2f(0.0f, 0.0f);
};

InputManager& GetInputManager();
