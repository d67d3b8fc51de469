#include "Runtime/Scripting/ScriptingExceptionLog.h"

#include <atomic>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Scripting/ScriptingArguments.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"

namespace {

std::atomic<bool> s_ProjectFolderGiven{false};

const CommonScriptingClasses* GetCommon() {
    ScriptingManager* manager = GetScriptingManager();
    return manager ? &manager->GetCommonClasses() : nullptr;
}

}  // namespace

void ExtractExceptionInfo(ScriptingObjectPtr exception, ScriptingExceptionInfo& info) {
    info = ScriptingExceptionInfo();
    const CommonScriptingClasses* common = GetCommon();
    if (!common || !common->extractStringFromExceptionInternal) return;

    sr::Ref<System::Object> message;
    sr::Ref<System::Object> stackTrace;
    ScriptingArguments arguments;
    arguments.AddObject(exception);
    arguments.AddStruct(&message);
    arguments.AddStruct(&stackTrace);
    ScriptingExceptionPtr failure = nullptr;
    InvokeScriptingMethodRaw(common->extractStringFromExceptionInternal, nullptr, &arguments, &failure);
    if (failure) {
        LogMessage(EngineString("Couldn't extract exception string from exception (another exception of class '") +
                       ScriptingClassGetName(ScriptingObjectGetClass(failure)) +
                       "' was thrown while processing the stack trace)",
                   0, __FILE__, __LINE__, kLogError, 0, 0);
        return;
    }
    if (message && message->GetClass() == System::String::StaticClass())
        info.message = ScriptingStringToUtf8(static_cast<System::String*>(message.get()));
    if (stackTrace && stackTrace->GetClass() == System::String::StaticClass())
        info.rawStackTrace = ScriptingStringToUtf8(static_cast<System::String*>(stackTrace.get()));
    PostprocessStackTrace(info.rawStackTrace.c_str(), info.stackTrace);
    info.line = 0;
    info.file = kScriptExceptionFileText;
    info.column = -1;
}

void PostprocessStackTrace(const char* rawStackTrace, EngineString& out) {
    const CommonScriptingClasses* common = GetCommon();
    if (!common) return;

    if (!s_ProjectFolderGiven.exchange(true) && common->setProjectFolder) {
        ScriptingArguments arguments;
        arguments.AddString("VANTRIXTOBEIMPLEMENTED");
        ScriptingExceptionPtr failure = nullptr;
        InvokeScriptingMethodRaw(common->setProjectFolder, nullptr, &arguments, &failure);
        if (failure) LogScriptingException(failure, 0, nullptr);
    }

    if (!common->postprocessStacktrace) return;
    ScriptingArguments arguments;
    arguments.AddString(rawStackTrace ? rawStackTrace : "");
    arguments.AddBoolean(true);
    ScriptingExceptionPtr failure = nullptr;
    ScriptingObjectPtr result = InvokeScriptingMethodRaw(common->postprocessStacktrace, nullptr, &arguments, &failure);
    if (failure) {
        ConsolePrintf("Failed to postprocess stacktrace\n");
        return;
    }
    if (result && result->GetClass() == System::String::StaticClass())
        out = ScriptingStringToUtf8(static_cast<System::String*>(result));
}

void LogScriptingException(ScriptingObjectPtr exception, int instanceID, const char* prefix) {
    ScriptingExceptionInfo info;
    ExtractExceptionInfo(exception, info);
    if (prefix && *prefix) info.message = EngineString(prefix) + info.message;
    // The extraction leaves these when it cannot run; the entry always names them.
    DispatchLogMessage(info.message.c_str(), info.stackTrace.c_str(), info.rawStackTrace.c_str(), 0,
                       kScriptExceptionFileText, 0, kLogScriptingException, instanceID, 0);
}

void ExtractStackTrace(const char*, EngineString& scriptStackTrace, EngineString& outputStackTrace, int,
                       EngineString& file, int& line, int mode, int) {
    if (!Thread::IsMainThread() || !sr::IsThreadAttached() || (mode & kLogDontExtractStacktrace)) return;

    ScriptingClassPtr utility = ScriptingAnyAssemblyClass("OrvanEngine.dll", "OrvanEngine", "StackTraceUtility");
    ScriptingMethodPtr extract = utility ? ScriptingClassFindMethod(utility, "ExtractStackTrace", 0, 0) : nullptr;
    if (!extract) return;

    ScriptingExceptionPtr failure = nullptr;
    ScriptingObjectPtr result = InvokeScriptingMethodRaw(extract, nullptr, nullptr, &failure);
    if (failure) {
        ConsolePrintf("Failed to extract vantrix stacktrace from Log message\n");
        return;
    }
    if (!result || result->GetClass() != System::String::StaticClass()) return;
    EngineString raw = ScriptingStringToUtf8(static_cast<System::String*>(result));
    if (raw.empty()) return;
    if (!(mode & kLogFromScript)) raw = Format("%s\n[%s line %d]", raw.c_str(), file.c_str(), line);
    outputStackTrace = raw;
    PostprocessStackTrace(raw.c_str(), scriptStackTrace);
}
