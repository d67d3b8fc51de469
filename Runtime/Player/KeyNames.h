#pragma once
#include <string_view>

#include "Runtime/Core/Misc/EngineString.h"

// Key codes: 0 is no key, mouse button n is 323 + n, joystick buttons take
// 330 to 569 (330 + 20 * joystick + button, joystick 0 meaning any).
enum : int {
    kKeyCodeCount = 570,
    kKeyCodeMouse0 = 323,
    kKeyCodeJoystickButton0 = 330,
};

// The one table between key codes and their names. Names are lower-case and
// matched byte for byte ("Space" is no key). The input manager's class
// initialisation creates and fills the two maps before any manager is made;
// its clean-up frees them. Main thread.
void CreateKeyNameMaps();
void DestroyKeyNameMaps();
// Fills both maps; only the first call after the maps exist does anything.
void BuildKeyNameTable();

// 0 for an unknown or empty name (and while the maps do not exist).
int StringToKey(std::string_view name);
// The empty string for a code without a name.
const EngineString& KeyToString(int code);
// The entries of the code-to-name table (0 while the maps do not exist).
int GetKeyNameCount();
