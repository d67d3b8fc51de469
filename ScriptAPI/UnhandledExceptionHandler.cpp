#include "ScriptAPI/UnhandledExceptionHandler.h"

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/InternalCalls.h"
#include "ScriptAPI/ScriptAPITexts.h"

namespace OrvanEngine {

void UnhandledExceptionHandler::RegisterUECatcher() {
    sr::GetDomain()->AddUnhandledExceptionHandler(
        sr::UnhandledExceptionHandler::FromFunction(&UnhandledExceptionHandler::HandleUnhandledException));
}

void UnhandledExceptionHandler::HandleUnhandledException(sr::Ref<System::Object>,
                                                         sr::Ref<System::UnhandledExceptionEventArgs> args) {
    // An exception the engine caught at a call into script code has been
    // logged there, and the game goes on.
    if (!args->get_IsTerminating()) return;
    sr::Ref<System::Object> exception = args->get_ExceptionObject();
    if (exception.get() && exception->GetClass()->IsSubclassOf(System::Exception::StaticClass()))
        PrintException(sr::Str(Texts::kUnhandledExceptionTitle),
                       sr::Ref<System::Exception>(static_cast<System::Exception*>(exception.get())));
    NativeUnhandledExceptionHandler();
}

void UnhandledExceptionHandler::PrintException(sr::Ref<System::String> title, sr::Ref<System::Exception> e) {
    while (true) {
        Debug::LogError(title + e->ToString());
        if (!e->get_InnerException().get()) return;
        e = e->get_InnerException();
        title = sr::Str(Texts::kInnerExceptionTitle);
    }
}

void UnhandledExceptionHandler::NativeUnhandledExceptionHandler() {
    InternalCalls::UnhandledExceptionHandler_Native();
}

}  // namespace OrvanEngine
