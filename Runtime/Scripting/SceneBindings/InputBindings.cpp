// Bodies of OrvanEngine.Input: keys by key code, mouse buttons, touches.
#include <cstring>

#include "Runtime/Core/Objects/ScriptingHooks.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/TouchInput.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/SceneBindings/SceneBindings.h"
#include "ScriptAPI/Input.h"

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
}
