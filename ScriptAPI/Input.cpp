#include "ScriptAPI/Input.h"

#include "ScriptAPI/PoseInternalCalls.h"
#include "ScriptAPI/SceneInternalCalls.h"

namespace OrvanEngine {

using namespace PoseInternalCalls;
using namespace SceneInternalCalls;

bool Input::GetKey(int32_t key) { return Input_GetKeyInt(key); }
bool Input::GetKeyDown(int32_t key) { return Input_GetKeyDownInt(key); }
bool Input::GetKeyUp(int32_t key) { return Input_GetKeyUpInt(key); }
bool Input::GetKeyUp(const sr::Ref<System::String>& name) { return Input_GetKeyUpString(name.get()); }
float Input::GetAxis(const sr::Ref<System::String>& axisName) { return Input_GetAxis(axisName.get()); }
float Input::GetAxisRaw(const sr::Ref<System::String>& axisName) { return Input_GetAxisRaw(axisName.get()); }
bool Input::GetButtonDown(const sr::Ref<System::String>& buttonName) { return Input_GetButtonDown(buttonName.get()); }
bool Input::GetMouseButton(int32_t button) { return Input_GetMouseButton(button); }
bool Input::GetMouseButtonDown(int32_t button) { return Input_GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int32_t button) { return Input_GetMouseButtonUp(button); }

Vector3 Input::get_mousePosition() {
    Vector3 value;
    Input_GetMousePosition(&value);
    return value;
}

Vector3 Input::get_mouseScrollDelta() {
    Vector3 value;
    Input_GetMouseScrollDelta(&value);
    return value;
}

Vector3 Input::get_acceleration() {
    Vector3 value;
    Input_GetAcceleration(&value);
    return value;
}

int32_t Input::get_touchCount() { return Input_GetTouchCount(); }
Touch Input::GetTouch(int32_t index) { return Input_GetTouch(index); }

sr::Ref<sr::Array<Touch>> Input::get_touches() {
    const int32_t count = get_touchCount();
    sr::Ref<sr::Array<Touch>> touches = sr::Array<Touch>::New(count);
    for (int32_t i = 0; i < count; ++i) (*touches)[i] = GetTouch(i);
    return touches;
}

DeviceOrientation Input::get_deviceOrientation() { return Input_GetDeviceOrientation(); }
void Input::set_imeCompositionMode(IMECompositionMode value) { Input_SetImeCompositionMode(value); }

sr::Ref<System::String> Input::get_compositionString() {
    return sr::Ref<System::String>(Input_GetCompositionString());
}

void Input::set_compositionCursorPos(Vector2 value) { Input_SetCompositionCursorPos(&value); }

}  // namespace OrvanEngine
