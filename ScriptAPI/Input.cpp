#include "ScriptAPI/Input.h"

#include "ScriptAPI/SceneInternalCalls.h"

namespace OrvanEngine {

bool Input::GetKey(int32_t key) { return SceneInternalCalls::Input_GetKeyInt(key); }
bool Input::GetKeyDown(int32_t key) { return SceneInternalCalls::Input_GetKeyDownInt(key); }
bool Input::GetKeyUp(int32_t key) { return SceneInternalCalls::Input_GetKeyUpInt(key); }
bool Input::GetMouseButton(int32_t button) { return SceneInternalCalls::Input_GetMouseButton(button); }
bool Input::GetMouseButtonDown(int32_t button) { return SceneInternalCalls::Input_GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int32_t button) { return SceneInternalCalls::Input_GetMouseButtonUp(button); }
int32_t Input::get_touchCount() { return SceneInternalCalls::Input_GetTouchCount(); }
Touch Input::GetTouch(int32_t index) { return SceneInternalCalls::Input_GetTouch(index); }

}  // namespace OrvanEngine
