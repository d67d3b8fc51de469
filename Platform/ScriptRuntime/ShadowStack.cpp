#include "Platform/ScriptRuntime/ShadowStack.h"

#include "Platform/ScriptRuntime/Class.h"

namespace sr {

namespace {

std::vector<FrameInfo>& Frames() {
    thread_local std::vector<FrameInfo> frames;
    return frames;
}

}  // namespace

namespace {

// Out of line, so that a push with room (every push but the first few)
// saves and restores no registers.
[[gnu::noinline, gnu::cold]] void GrowFrames(std::vector<FrameInfo>& frames) {
    frames.reserve(frames.empty() ? 32 : frames.capacity() * 2);
}

[[gnu::always_inline]] inline void PushFrame(const FrameInfo& frame) noexcept {
    std::vector<FrameInfo>& frames = Frames();
    if (frames.size() == frames.capacity()) [[unlikely]] GrowFrames(frames);
    if (frames.size() == frames.capacity()) __builtin_unreachable();
    frames.push_back(frame);
}

}  // namespace

StackFrame::StackFrame(const Method* method) noexcept { PushFrame(FrameInfo{method, nullptr, nullptr, 0}); }

StackFrame::StackFrame(const char* name, const char* file, int line) noexcept {
    PushFrame(FrameInfo{nullptr, name, file, line});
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
