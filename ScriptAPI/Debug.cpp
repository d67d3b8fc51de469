#include "ScriptAPI/Debug.h"

#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ShadowStack.h"
#include "ScriptAPI/ApplicationInternalCalls.h"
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

void Debug::Log(const sr::Ref<System::Object>& message, const sr::Ref<Object>& context) {
    SR_FRAME("OrvanEngine.Debug.Log(System.Object,OrvanEngine.Object)");
    Internal_Log(kLogLevel, TextOf(message), context);
}

void Debug::LogWarning(const sr::Ref<System::Object>& message) {
    SR_FRAME("OrvanEngine.Debug.LogWarning(System.Object)");
    Internal_Log(kWarningLevel, message->ToString(), nullptr);
}

void Debug::LogWarning(const sr::Ref<System::Object>& message, const sr::Ref<Object>& context) {
    SR_FRAME("OrvanEngine.Debug.LogWarning(System.Object,OrvanEngine.Object)");
    Internal_Log(kWarningLevel, message->ToString(), context);
}

void Debug::LogError(const sr::Ref<System::Object>& message) {
    SR_FRAME("OrvanEngine.Debug.LogError(System.Object)");
    Internal_Log(kErrorLevel, message->ToString(), nullptr);
}

void Debug::LogError(const sr::Ref<System::Object>& message, const sr::Ref<Object>& context) {
    SR_FRAME("OrvanEngine.Debug.LogError(System.Object,OrvanEngine.Object)");
    Internal_Log(kErrorLevel, message->ToString(), context);
}

void Debug::LogException(const sr::Ref<System::Exception>& exception) { LogException(exception, nullptr); }

void Debug::LogException(const sr::Ref<System::Exception>& exception, const sr::Ref<Object>& context) {
    ApplicationInternalCalls::Debug_LogException(exception.get(), context.get());
}

void Debug::DrawLine(Vector3 start, Vector3 end, Color color, float duration, bool depthTest) {
    ApplicationInternalCalls::Debug_DrawLine(&start, &end, &color, duration, depthTest);
}
void Debug::DrawLine(Vector3 start, Vector3 end, Color color) { DrawLine(start, end, color, 0.0f, true); }
void Debug::DrawRay(Vector3 start, Vector3 dir, Color color) { DrawLine(start, start + dir, color, 0.0f, true); }
void Debug::DrawRay(Vector3 start, Vector3 dir, Color color, float duration) {
    DrawLine(start, start + dir, color, duration, true);
}
void Debug::DrawRay(Vector3 start, Vector3 dir, Color color, float duration, bool depthTest) {
    DrawLine(start, start + dir, color, duration, depthTest);
}
void Debug::Break() { ApplicationInternalCalls::Debug_Break(); }
bool Debug::get_isDebugBuild() { return ApplicationInternalCalls::Debug_GetIsDebugBuild(); }

void Debug::Internal_Log(int32_t level, const sr::Ref<System::String>& message, const sr::Ref<Object>& context) {
    InternalCalls::Debug_InternalLog(level, message.get(), context.get());
}

}  // namespace OrvanEngine
