#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Vector3.h"

namespace System {
class Exception;
}

namespace OrvanEngine {

class Object;

// Script code's lines in the engine's log.
struct Debug {
    // Levels of the engine call: 0 message, 1 warning, 2 error.
    static constexpr int32_t kLogLevel = 0;
    static constexpr int32_t kWarningLevel = 1;
    static constexpr int32_t kErrorLevel = 2;

    // The message's own text (a fixed text for null).
    static void Log(const sr::Ref<System::Object>& message);
    static void Log(const sr::Ref<System::Object>& message, const sr::Ref<Object>& context);
    // A null message throws NullReferenceException and logs nothing.
    static void LogWarning(const sr::Ref<System::Object>& message);
    static void LogWarning(const sr::Ref<System::Object>& message, const sr::Ref<Object>& context);
    static void LogError(const sr::Ref<System::Object>& message);
    static void LogError(const sr::Ref<System::Object>& message, const sr::Ref<Object>& context);
    // The exception with its stack text, as the engine logs script exceptions.
    static void LogException(const sr::Ref<System::Exception>& exception);
    static void LogException(const sr::Ref<System::Exception>& exception, const sr::Ref<Object>& context);

    // Lines and the break are editor aids: nothing happens in the player.
    static void DrawLine(Vector3 start, Vector3 end, Color color, float duration, bool depthTest);
    static void DrawLine(Vector3 start, Vector3 end, Color color);
    static void DrawRay(Vector3 start, Vector3 dir, Color color);
    static void DrawRay(Vector3 start, Vector3 dir, Color color, float duration);
    static void DrawRay(Vector3 start, Vector3 dir, Color color, float duration, bool depthTest);
    static void Break();
    static bool get_isDebugBuild();

    // The engine call.
    static void Internal_Log(int32_t level, const sr::Ref<System::String>& message, const sr::Ref<Object>& context);
};

}  // namespace OrvanEngine
