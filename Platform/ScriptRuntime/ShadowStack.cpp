#include "Platform/ScriptRuntime/ShadowStack.h"

#include <iterator>

#include "Platform/ScriptRuntime/Class.h"

namespace sr {

namespace {

// The frames [0, depth) of the thread's stack, in a block that only grows:
// a push writes into it, a pop moves the depth back.
struct Frames {
    std::vector<FrameInfo> block;
    size_t depth = 0;
};

Frames& ThreadFrames() {
    thread_local Frames frames;
    return frames;
}

// Out of line, so that a push with room (every push but the first few)
// saves and restores no registers.
[[gnu::noinline, gnu::cold]] void GrowFrames(Frames& frames) {
    frames.block.resize(frames.block.empty() ? 32 : frames.block.size() * 2);
}

[[gnu::always_inline]] inline void PushFrame(const FrameInfo& frame) noexcept {
    Frames& frames = ThreadFrames();
    if (frames.depth == frames.block.size()) [[unlikely]] GrowFrames(frames);
    frames.block[frames.depth++] = frame;
}

}  // namespace

StackFrame::StackFrame(const Method* method) noexcept { PushFrame(FrameInfo{method, nullptr, nullptr, 0}); }

StackFrame::StackFrame(const char* name, const char* file, int line) noexcept {
    PushFrame(FrameInfo{nullptr, name, file, line});
}

StackFrame::~StackFrame() { --ThreadFrames().depth; }

std::vector<FrameInfo> CaptureStack() {
    const Frames& frames = ThreadFrames();
    const auto top = frames.block.begin() + static_cast<std::ptrdiff_t>(frames.depth);
    return std::vector<FrameInfo>(std::make_reverse_iterator(top), frames.block.rend());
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

int StackDepth() { return static_cast<int>(ThreadFrames().depth); }

}  // namespace sr
