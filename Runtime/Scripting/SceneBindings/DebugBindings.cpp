// Body of OrvanEngine.Debug::Internal_Log.
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/SceneBindings/SceneBindings.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

namespace {

// Script lines name their own source rather than this file.
constexpr const char* kScriptLogSource = "OrvanEngineDebug";
constexpr int kScriptLogLine = 56;

int ModeOfLevel(int level) {
    if (level == 0) return kLogScriptingLog;
    if (level == 1) return kLogScriptingWarning;
    return kLogScriptingError;
}

void Debug_Internal_Log(int level, ScriptingStringPtr message, ScriptingObjectPtr context) {
    const EngineString text = message ? ScriptingStringToUtf8(message) : EngineString();
    LogMessage(text.c_str(), 0, kScriptLogSource, kScriptLogLine, ModeOfLevel(level),
               ScriptingObjectGetInstanceID(context), 0);
}

}  // namespace

void RegisterDebugBindings() { AddInternalCall("OrvanEngine.Debug::Internal_Log", &Debug_Internal_Log); }
