#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"

namespace OrvanEngine {

class Object;

// Script code's lines in the engine's log.
struct Debug {
    // Levels of the engine call: 0 message, 1 warning, 2 error.
    static constexpr int32_t kLogLevel = 0;
    static constexpr int32_t kWarningLevel = 1;
    static constexpr int32_t kErrorLevel = 2;

    // The message's own text (a fixed text for null), no context object.
    static void Log(const sr::Ref<System::Object>& message);
    // A null message throws NullReferenceException and logs nothing.
    static void LogWarning(const sr::Ref<System::Object>& message);
    static void LogError(const sr::Ref<System::Object>& message);
    // The engine call.
    static void Internal_Log(int32_t level, const sr::Ref<System::String>& message, const sr::Ref<Object>& context);
};

}  // namespace OrvanEngine
