#include "Platform/ScriptRuntime/ShadowStack.h"

#include "Platform/ScriptRuntime/Class.h"

namespace sr {

namespace {

std::vector<FrameInfo>& Frames() {
    thread_local std::vector<FrameInfo> frames;
    return frames;
}

}  // namespace

StackFrame::StackFrame(const Method* method) noexcept { Frames().push_back(FrameInfo{method, nullptr, nullptr, 0}); }

StackFrame::StackFrame(const char* name, const char* file, int line) noexcept {
    Frames().push_back(FrameInfo{nullptr, name, file, line});
}

StackFrame::~StackFrame() { Frames().pop_back(); }

std::vector<FrameInfo> CaptureStack() {
    const std::vector<FrameInfo>& frames = Frames();
    return std::vector<FrameInfo>(frames.rbegin(), frames.rend());
}

std::string FormatStack(const std::vector<FrameInfo>& frames) {
    std::string text;
    for (const FrameInfo& f : frames) {
        if (f.method) {
            text += f.method->FullName();
            text += '(';
            for (int i = 0; i < f.method->ParamCount(); ++i) {
                if (i) text += ',';
                text += f.method->ParamType(i)->Name();
            }
            text += ')';
        } else {
            text += f.name ? f.name : "?";
        }
        if (f.file) {
            text += " src:";
            text += f.file;
            text += ':';
            text += std::to_string(f.line);
        }
        text += '\n';
    }
    return text;
}

std::string CurrentStackTrace() { return FormatStack(CaptureStack()); }

int StackDepth() { return static_cast<int>(Frames().size()); }

}  // namespace sr
