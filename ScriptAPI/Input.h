#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptAPI/Vector2.h"

namespace OrvanEngine {

// One touch of the current frame, copied field for field from the engine.
struct Touch {
    SR_STRUCT_IN("OrvanEngine", Touch);

    SR_FIELD(int32_t, m_FingerId) = 0;
    SR_FIELD(Vector2, m_Position);
    SR_FIELD(Vector2, m_RawPosition);
    SR_FIELD(Vector2, m_PositionDelta);
    SR_FIELD(float, m_TimeDelta) = 0.0f;
    SR_FIELD(int32_t, m_TapCount) = 0;
    SR_FIELD(int32_t, m_Phase) = 0;

    int32_t get_fingerId() const { return m_FingerId; }
    Vector2 get_position() const { return m_Position; }
    Vector2 get_deltaPosition() const { return m_PositionDelta; }
    int32_t get_tapCount() const { return m_TapCount; }
    int32_t get_phase() const { return m_Phase; }
};
static_assert(sizeof(Touch) == 40, "the engine copies touches as 40-byte records");

// Keys (as key codes), mouse buttons and touches.
struct Input {
    static bool GetKey(int32_t key);
    static bool GetKeyDown(int32_t key);
    static bool GetKeyUp(int32_t key);
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    static int32_t get_touchCount();
    static Touch GetTouch(int32_t index);
    static bool get_mousePresent() { return false; }
    static bool get_touchSupported() { return true; }
};

}  // namespace OrvanEngine
