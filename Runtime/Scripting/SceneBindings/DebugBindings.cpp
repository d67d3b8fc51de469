// Bodies of OrvanEngine.Debug: script lines and exceptions in the engine log.
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/SceneBindings/SceneBindings.h"
#include "Runtime/Scripting/ScriptingExceptionLog.h"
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

void Debug_Internal_LogException(ScriptingObjectPtr exception, ScriptingObjectPtr context) {
    LogScriptingException(exception, ScriptingObjectGetInstanceID(context), "");
}

// Lines and breaks belong to the editor.
void Debug_DrawLine(const void*, const void*, const void*, float, bool) {}
void Debug_Break() {}

bool Debug_get_isDebugBuild() { return GetBuildSettings().isDebugBuild; }

}  // namespace

void RegisterDebugBindings() {
    AddInternalCall("OrvanEngine.Debug::Internal_Log", &Debug_Internal_Log);
    AddInternalCall("OrvanEngine.Debug::Internal_LogException", &Debug_Internal_LogException);
    AddInternalCall("OrvanEngine.Debug::INTERNAL_CALL_DrawLine", &Debug_DrawLine);
    AddInternalCall("OrvanEngine.Debug::Break", &Debug_Break);
    AddInternalCall("OrvanEngine.Debug::get_isDebugBuild", &Debug_get_isDebugBuild);
}
