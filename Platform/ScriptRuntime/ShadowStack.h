#pragma once
#include <string>
#include <vector>

namespace sr {

struct Method;

// One frame of the shadow stack: the method an invoker entered, or a named
// frame of script code with its source position.
struct FrameInfo {
    const Method* method = nullptr;
    const char* name = nullptr;
    const char* file = nullptr;
    int line = 0;
};

// Pushes a frame for its lifetime. The shadow stack is per thread; script
// exceptions record it when they are thrown.
class StackFrame {
public:
    explicit StackFrame(const Method* method) noexcept;
    explicit StackFrame(const char* name, const char* file = nullptr, int line = 0) noexcept;
    ~StackFrame();
    StackFrame(const StackFrame&) = delete;
    StackFrame& operator=(const StackFrame&) = delete;
};

// The calling thread's frames, innermost first.
std::vector<FrameInfo> CaptureStack();
// One line per frame: "Namespace.Class.Method(System.Int32)", followed by
// " src:file:line" when the frame knows its source position.
std::string FormatStack(const std::vector<FrameInfo>& frames);
std::string CurrentStackTrace();
int StackDepth();

}  // namespace sr
