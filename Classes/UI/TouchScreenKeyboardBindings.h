#pragma once

// The script keyboard's internal calls ("OrvanEngine.TouchScreenKeyboard::...")
// over NativeTouchScreenKeyboard. The script object keeps its native object in
// its first field.
void RegisterTouchScreenKeyboardBindings();

// Adds the registration to the bridge's and has a level load hide the
// keyboard. The shell runs it at start-up, before the script runtime starts.
void InstallTouchScreenKeyboardServices();
