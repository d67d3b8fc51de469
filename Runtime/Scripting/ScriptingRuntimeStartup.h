#pragma once
#include "Platform/ScriptRuntime/Image.h"

// The script runtime's start during player start-up, before the engine is
// initialised: every internal call is registered first, then the runtime's
// settings are handed over and its root domain "VANTRIX Root Domain" is
// made on the calling (main) thread, with the core library, the engine image
// and the images listed with AddScriptImageRegistration. The bridge's
// scripting hooks and the liveness rule of engine objects are installed.
// Returns true (the caller stops the player on false).
bool StartScriptingRuntime(const char* configurationFolder, const char* dataFolder, int argumentCount,
                           const char** arguments);
bool IsScriptingRuntimeStarted();

// After the engine has shut down (its objects, the script manager with
// them, are gone): a full collection frees the script objects nobody holds
// and the core's built-in scripting hooks answer again. A later start
// installs the bridge again.
void ShutdownScriptingRuntime();

// An image function of the game (RegisterImage_...), run by the runtime's
// start; call before StartScriptingRuntime. Images registered later are
// found too, as long as they exist before the script manager wakes.
using ScriptImageRegistration = sr::Image* (*)();
void AddScriptImageRegistration(ScriptImageRegistration registration);
