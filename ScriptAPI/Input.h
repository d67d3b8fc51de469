#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"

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

// As the platform reports it.
enum class DeviceOrientation : int32_t {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};
SR_ENUM(DeviceOrientation, "OrvanEngine", "DeviceOrientation");

enum class IMECompositionMode : int32_t {
    Auto = 0,
    On = 1,
    Off = 2,
};
SR_ENUM(IMECompositionMode, "OrvanEngine", "IMECompositionMode");

// Keys (as key codes or names), mouse buttons and position, named axes,
// touches, the accelerometer, the device orientation and text composition.
struct Input {
    // Key codes 1 to 569; 0 is false; any other raises OrvanException
    // "Invalid KeyCode enum.".
    static bool GetKey(int32_t key);
    static bool GetKeyDown(int32_t key);
    static bool GetKeyUp(int32_t key);
    // OrvanException "Input Key named: <name> is unknown" for a name that is
    // no key.
    static bool GetKeyUp(const sr::Ref<System::String>& name);
    // Over the axes of that name, the value of the largest magnitude (the
    // first of equal ones); 0 for an unknown name.
    static float GetAxis(const sr::Ref<System::String>& axisName);
    static float GetAxisRaw(const sr::Ref<System::String>& axisName);
    static bool GetButtonDown(const sr::Ref<System::String>& buttonName);
    // Buttons whose key code falls outside the key sets read false.
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    // Pixels, origin at the bottom left; z is 0.
    static Vector3 get_mousePosition();
    static Vector3 get_mouseScrollDelta();
    // The latest accelerometer sample.
    static Vector3 get_acceleration();
    static int32_t get_touchCount();
    // OrvanException "Index out of bounds." outside 0 to touchCount - 1.
    static Touch GetTouch(int32_t index);
    static sr::Ref<sr::Array<Touch>> get_touches();
    static DeviceOrientation get_deviceOrientation();
    static void set_imeCompositionMode(IMECompositionMode value);
    static sr::Ref<System::String> get_compositionString();
    static void set_compositionCursorPos(Vector2 value);
    static bool get_mousePresent() { return false; }
    static bool get_touchSupported() { return true; }
    // The device has no mouse and takes touches.
    static bool get_mouseAvailable() { return false; }
    static bool get_touchAvailable() { return true; }
};

}  // namespace OrvanEngine
