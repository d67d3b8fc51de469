#pragma once
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ShadowStack.h"
#include "Platform/ScriptRuntime/String.h"

namespace OrvanEngine {

// The stack texts of the engine's log. The engine calls four of these
// methods by name (SetProjectFolder once at start, ExtractStackTrace when it
// logs from script code, ExtractStringFromExceptionInternal for exceptions,
// PostprocessStacktrace to clean the runtime's stack texts).
class StackTraceUtility final : public System::Object {
    SR_CLASS_IN("OrvanEngine", StackTraceUtility, System::Object);

public:
    using StringRef = sr::Ref<System::String>;

    // Source paths in stack texts are shown relative to this folder.
    static void SetProjectFolder(StringRef folder);
    // The formatted stack of the caller (its own frame left out).
    static StringRef ExtractStackTrace();
    // The innermost exception's "Type: message" and the stack text of the
    // whole chain, inner frames first, then the current stack. A null
    // argument or one that is no exception throws ArgumentException.
    static void ExtractStringFromExceptionInternal(sr::Ref<System::Object> exception, StringRef& message,
                                                   StringRef& stackTrace);
    // Message, a line break and stack text.
    static StringRef ExceptionText(sr::Ref<System::Object> exception);
    // The runtime's stack text cleaned for the log: runtime noise dropped,
    // paths relative to the project folder with forward slashes and source
    // positions as "(from file:line)"; strip also drops the runtime's own
    // frames.
    static StringRef PostprocessStacktrace(StringRef text, bool stripInternal);
    // One line per frame: "Namespace.Type:Method(Param1,Param2) (from file:line)"
    // (frames without a declaring type are left out; frames of the engine's
    // log class get no source position).
    static StringRef FormatFrames(const std::vector<sr::FrameInfo>& frames);
    // True for the line of a frame of the runtime's own types.
    static bool IsRuntimeTypeLine(sr::Ref<System::Object> line);

    SR_STATIC_METHOD(SetProjectFolder);
    SR_STATIC_METHOD(ExtractStackTrace);
    SR_STATIC_METHOD(ExtractStringFromExceptionInternal);
    SR_STATIC_METHOD(ExceptionText);
    SR_STATIC_METHOD(PostprocessStacktrace);
    SR_STATIC_METHOD(IsRuntimeTypeLine);

private:
    SR_STATIC_FIELD(StringRef, projectFolder);
};

}  // namespace OrvanEngine
