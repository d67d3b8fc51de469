#include "Runtime/Scripting/ScriptingExceptions.h"

#include <cstdarg>
#include <cstdio>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Scripting/ScriptRuntimeManager.h"

namespace {

// 5,119 characters and the terminating zero.
constexpr size_t kMessageBufferSize = 5120;

[[noreturn]] void RaiseNew(const sr::Class* klass, const char* message) {
    sr::Ref<System::Exception> exception = sr::CreateException(klass, message ? message : "");
    // Only a broken image lacks the class; a plain exception still unwinds.
    if (!exception) exception = sr::CreateException(System::Exception::StaticClass(), message ? message : "");
    sr::Raise(exception.get());
}

// The message of a format; empty without one.
void FormatMessage(char* message, size_t size, const char* format, va_list args) {
    if (format) std::vsnprintf(message, size, format, args);
    else message[0] = '\0';
}

[[noreturn]] void RaiseFromCorlib(const char* nameSpace, const char* className, const char* message) {
    RaiseNew(sr::GetCorlibImage()->ClassFromName(nameSpace ? nameSpace : "", className ? className : ""), message);
}

}  // namespace

void RaiseScriptingExceptionFromCorlib(const char* nameSpace, const char* className, const char* format, ...) {
    char message[kMessageBufferSize];
    va_list args;
    va_start(args, format);
    FormatMessage(message, sizeof message, format, args);
    va_end(args);
    RaiseFromCorlib(nameSpace, className, message);
}

#define ORVAN_DEFINE_CORLIB_RAISE(Function, NameSpace, ClassName) \
    void Function(const char* format, ...) {                      \
        char message[kMessageBufferSize];                         \
        va_list args;                                             \
        va_start(args, format);                                   \
        FormatMessage(message, sizeof message, format, args);    \
        va_end(args);                                             \
        RaiseFromCorlib(NameSpace, ClassName, message);           \
    }

ORVAN_DEFINE_CORLIB_RAISE(RaiseIndexOutOfRangeException, "System", "IndexOutOfRangeException")
ORVAN_DEFINE_CORLIB_RAISE(RaiseNullReferenceException, "System", "NullReferenceException")
ORVAN_DEFINE_CORLIB_RAISE(RaiseArgumentException, "System", "ArgumentException")
ORVAN_DEFINE_CORLIB_RAISE(RaiseSecurityException, "System.Security", "SecurityException")

#undef ORVAN_DEFINE_CORLIB_RAISE

void RaiseNullReferenceForObject(ScriptingObjectPtr) {
    RaiseNew(System::NullReferenceException::StaticClass(), "");
}

void RaiseScriptingException(ScriptingExceptionPtr exception) { sr::Raise(exception); }

void ScriptingCheckArgumentNotNull(const void* value) {
    if (!value) RaiseNew(System::NullReferenceException::StaticClass(), "(null)");
}

void RaiseOrvanExceptionMessage(const char* message) {
    char text[kMessageBufferSize];
    std::snprintf(text, sizeof text, "%s", message ? message : "");
    // The engine assembly is the first image of the script manager.
    const sr::Class* klass = nullptr;
    if (ScriptRuntimeManager* manager = GetScriptRuntimeManager())
        if (ScriptingImagePtr engine = manager->GetAssemblyImage(0))
            klass = engine->ClassFromName("OrvanEngine", "OrvanException");
    if (!klass)
        if (const sr::Image* engine = sr::FindImage("OrvanEngine")) klass = engine->ClassFromName("OrvanEngine", "OrvanException");
    RaiseNew(klass, text);
}
