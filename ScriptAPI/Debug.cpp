#include "ScriptAPI/Debug.h"

#include "Platform/ScriptRuntime/ShadowStack.h"
#include "ScriptAPI/InternalCalls.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/ScriptAPITexts.h"

namespace OrvanEngine {

namespace {

sr::Ref<System::String> TextOf(const sr::Ref<System::Object>& message) {
    return message.get() ? message->ToString() : sr::Str(Texts::kNullLogMessage);
}

}  // namespace

// The frames name the log class, so that stack texts show these calls
// without a source position.
void Debug::Log(const sr::Ref<System::Object>& message) {
    SR_FRAME("OrvanEngine.Debug.Log(System.Object)");
    Internal_Log(kLogLevel, TextOf(message), nullptr);
}

void Debug::LogWarning(const sr::Ref<System::Object>& message) {
    SR_FRAME("OrvanEngine.Debug.LogWarning(System.Object)");
    Internal_Log(kWarningLevel, message->ToString(), nullptr);
}

void Debug::LogError(const sr::Ref<System::Object>& message) {
    SR_FRAME("OrvanEngine.Debug.LogError(System.Object)");
    Internal_Log(kErrorLevel, TextOf(message), nullptr);
}

void Debug::Internal_Log(int32_t level, const sr::Ref<System::String>& message, const sr::Ref<Object>& context) {
    InternalCalls::Debug_InternalLog(level, message.get(), context.get());
}

}  // namespace OrvanEngine
