#pragma once
#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// Script exceptions and stack traces on the engine's log. The texts come
// from the engine's script class StackTraceUtility, through the methods the
// script manager looked up when it woke; without them the steps are no-ops.

struct ScriptingExceptionInfo {
    EngineString message;
    EngineString stackTrace;     // post-processed
    EngineString rawStackTrace;  // as the script reported it
    int line = 0;
    EngineString file;
    int column = -1;
};

// The file every script exception entry names.
inline constexpr const char* kScriptExceptionFileText = "currently not available on vantrix";

// Message and stack texts of one exception. A failing extraction is logged
// and leaves the texts empty (line 0, column -1).
void ExtractExceptionInfo(ScriptingObjectPtr exception, ScriptingExceptionInfo& info);
// The script's clean-up of a raw stack text into out; out stays as it is
// when the script cannot do it. The first call of the run also hands the
// project folder to the script side.
void PostprocessStackTrace(const char* rawStackTrace, EngineString& out);
// One exception entry (mode 0x20104) for the engine object whose script was
// running; a non-empty prefix goes right before the message.
void LogScriptingException(ScriptingObjectPtr exception, int instanceID, const char* prefix);

// The log's pre-processing hook: on the main thread, the script stack of
// the moment becomes the entry's stack trace (with the entry's file and
// line appended unless the message comes from script code); mode bit
// 0x40000 asks for none.
void ExtractStackTrace(const char* message, EngineString& scriptStackTrace, EngineString& outputStackTrace,
                       int errorNum, EngineString& file, int& line, int mode, int instanceID);
