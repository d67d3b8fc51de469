// Bodies of OrvanEngine.Input: keys by key code or name, mouse buttons and
// position, axes, touches, motion and text composition.
#include <cstring>

#include "Runtime/Core/Objects/ScriptingHooks.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/KeyNames.h"
#include "Runtime/Player/TouchInput.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Player/Scripting/PlayerScriptingModule.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Vector3.h"

namespace {

constexpr int kKeyCodeCount = 570;
constexpr int kFirstMouseButtonKey = 323;

enum class KeySet { kHeldOrPressed, kPressed, kReleased };

bool TestKey(int key, KeySet set) {
    const InputManager* input = GetInputManager();
    if (!input) return false;
    switch (set) {
        case KeySet::kHeldOrPressed: return input->GetKey(key);
        case KeySet::kPressed: return input->GetKeyDown(key);
        case KeySet::kReleased: return input->GetKeyUp(key);
    }
    return false;
}

bool KeyCodeOrRaise(int key, KeySet set) {
    if (key == 0) return false;
    if (key < 0 || key >= kKeyCodeCount) RaiseOrvanException("Invalid KeyCode enum.");
    return TestKey(key, set);
}

// A button whose key code falls outside the key sets reads as not pressed.
bool MouseButton(int button, KeySet set) {
    const long long key = static_cast<long long>(kFirstMouseButtonKey) + button;
    if (key < 0 || key >= kKeyCodeCount) return false;
    return TestKey(int(key), set);
}

bool Input_GetKeyInt(int key) { return KeyCodeOrRaise(key, KeySet::kHeldOrPressed); }
bool Input_GetKeyDownInt(int key) { return KeyCodeOrRaise(key, KeySet::kPressed); }
bool Input_GetKeyUpInt(int key) { return KeyCodeOrRaise(key, KeySet::kReleased); }
bool Input_GetMouseButton(int button) { return MouseButton(button, KeySet::kHeldOrPressed); }
bool Input_GetMouseButtonDown(int button) { return MouseButton(button, KeySet::kPressed); }
bool Input_GetMouseButtonUp(int button) { return MouseButton(button, KeySet::kReleased); }

int Input_get_touchCount() { return int(GetActiveTouchCount()); }

OrvanEngine::Touch Input_GetTouch(int index) {
    if (index < 0 || unsigned(index) >= GetActiveTouchCount()) RaiseOrvanException("Index out of bounds.");
    Touch touch{};
    if (!GetActiveTouch(unsigned(index), touch)) RaiseOrvanException("Internal error.");
    OrvanEngine::Touch out;
    out.m_FingerId = touch.fingerId;
    out.m_Position = {touch.position.x, touch.position.y};
    out.m_RawPosition = {touch.viewLocation.x, touch.viewLocation.y};
    out.m_PositionDelta = {touch.positionChange.x, touch.positionChange.y};
    out.m_TimeDelta = touch.timeChange;
    out.m_TapCount = touch.tapCount;
    out.m_Phase = touch.phase;
    return out;
}

bool Input_GetKeyUpString(ScriptingStringPtr name) {
    const EngineString text = ScriptingStringToUtf8(name);
    const int key = StringToKey(text);
    if (key == 0) RaiseOrvanException("Input Key named: %s is unknown", text.c_str());
    return TestKey(key, KeySet::kReleased);
}

float Input_GetAxis(ScriptingStringPtr name) {
    const InputManager* input = GetInputManager();
    return input ? input->GetAxis(ScriptingStringToUtf8(name)) : 0.0f;
}

float Input_GetAxisRaw(ScriptingStringPtr name) {
    const InputManager* input = GetInputManager();
    return input ? input->GetAxisRaw(ScriptingStringToUtf8(name)) : 0.0f;
}

bool Input_GetButtonDown(ScriptingStringPtr name) {
    const InputManager* input = GetInputManager();
    return input && input->GetButtonDown(ScriptingStringToUtf8(name));
}

void Input_INTERNAL_get_mousePosition(OrvanEngine::Vector3* out) {
    const InputManager* input = GetInputManager();
    *out = input ? OrvanEngine::Vector3(input->m_MousePosition.x, input->m_MousePosition.y, 0.0f)
                 : OrvanEngine::Vector3::get_zero();
}

void Input_INTERNAL_get_mouseScrollDelta(OrvanEngine::Vector3* out) {
    const InputManager* input = GetInputManager();
    *out = input ? OrvanEngine::Vector3(input->m_ScrollDelta.x, input->m_ScrollDelta.y, 0.0f)
                 : OrvanEngine::Vector3::get_zero();
}

void Input_INTERNAL_get_acceleration(OrvanEngine::Vector3* out) {
    const Vector3f a = GetAcceleration();
    *out = OrvanEngine::Vector3(a.x, a.y, a.z);
}

// The platform starts its orientation notifications on the first query.
int Input_get_deviceOrientation() { return GetDeviceOrientation(); }

void Input_set_imeCompositionMode(int mode) {
    if (InputManager* input = GetInputManager()) input->m_CompositionMode = mode;
}

ScriptingStringPtr Input_get_compositionString() {
    const InputManager* input = GetInputManager();
    return ScriptingStringNew(input ? input->m_CompositionString.c_str() : "");
}

void Input_INTERNAL_set_compositionCursorPos(const OrvanEngine::Vector2* position) {
    if (InputManager* input = GetInputManager()) input->m_CompositionCursorPos = Vector2f(position->x, position->y);
}

}  // namespace

void RegisterInputBindings() {
    AddInternalCall("OrvanEngine.Input::GetKeyInt", &Input_GetKeyInt);
    AddInternalCall("OrvanEngine.Input::GetKeyDownInt", &Input_GetKeyDownInt);
    AddInternalCall("OrvanEngine.Input::GetKeyUpInt", &Input_GetKeyUpInt);
    AddInternalCall("OrvanEngine.Input::GetMouseButton", &Input_GetMouseButton);
    AddInternalCall("OrvanEngine.Input::GetMouseButtonDown", &Input_GetMouseButtonDown);
    AddInternalCall("OrvanEngine.Input::GetMouseButtonUp", &Input_GetMouseButtonUp);
    AddInternalCall("OrvanEngine.Input::get_touchCount", &Input_get_touchCount);
    AddInternalCall("OrvanEngine.Input::GetTouch", &Input_GetTouch);
    AddInternalCall("OrvanEngine.Input::GetKeyUpString", &Input_GetKeyUpString);
    AddInternalCall("OrvanEngine.Input::GetAxis", &Input_GetAxis);
    AddInternalCall("OrvanEngine.Input::GetAxisRaw", &Input_GetAxisRaw);
    AddInternalCall("OrvanEngine.Input::GetButtonDown", &Input_GetButtonDown);
    AddInternalCall("OrvanEngine.Input::INTERNAL_get_mousePosition", &Input_INTERNAL_get_mousePosition);
    AddInternalCall("OrvanEngine.Input::INTERNAL_get_mouseScrollDelta", &Input_INTERNAL_get_mouseScrollDelta);
    AddInternalCall("OrvanEngine.Input::INTERNAL_get_acceleration", &Input_INTERNAL_get_acceleration);
    AddInternalCall("OrvanEngine.Input::get_deviceOrientation", &Input_get_deviceOrientation);
    AddInternalCall("OrvanEngine.Input::set_imeCompositionMode", &Input_set_imeCompositionMode);
    AddInternalCall("OrvanEngine.Input::get_compositionString", &Input_get_compositionString);
    AddInternalCall("OrvanEngine.Input::INTERNAL_set_compositionCursorPos", &Input_INTERNAL_set_compositionCursorPos);
}
