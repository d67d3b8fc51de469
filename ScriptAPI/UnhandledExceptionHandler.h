#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Domain.h"
#include "Platform/ScriptRuntime/Exception.h"

namespace OrvanEngine {

// Catches the exceptions no script code handled. One that ends its thread
// (reported as terminating) is logged as an error with its inner exceptions,
// then the engine is told, which ends the process when the exception reached
// the main thread; one the engine caught at a call into script code (not
// terminating) was logged by the engine and is left alone. The runtime start
// invokes RegisterUECatcher by name once.
class UnhandledExceptionHandler final : public System::Object {
    SR_CLASS_IN("OrvanEngine", UnhandledExceptionHandler, System::Object);

public:
    // Subscribes HandleUnhandledException to the domain's UnhandledException event.
    static void RegisterUECatcher();
    // A null event argument throws NullReferenceException; a report that is
    // not terminating does nothing.
    static void HandleUnhandledException(sr::Ref<System::Object> sender,
                                         sr::Ref<System::UnhandledExceptionEventArgs> args);
    // One error line per exception of the chain, outermost first: the title
    // and the exception's text; inner ones under the second title.
    static void PrintException(sr::Ref<System::String> title, sr::Ref<System::Exception> e);
    // The engine call.
    static void NativeUnhandledExceptionHandler();

    SR_STATIC_METHOD(RegisterUECatcher);
    SR_STATIC_METHOD(HandleUnhandledException);
    SR_STATIC_METHOD(PrintException);
    SR_STATIC_METHOD(NativeUnhandledExceptionHandler);
};

}  // namespace OrvanEngine
