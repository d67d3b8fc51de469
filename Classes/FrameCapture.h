#pragma once
#include <cstdint>
#include <string>

namespace gl {
class Context;
class HeadlessFramebuffer;
}

// Stands in for the main view's presented surface until the views and
// displays task brings them: one renderbuffer of the main screen's pixel
// size on the main context. Each present clears it and presents it through
// the context; with a capture folder, every presented renderbuffer is
// written as <folder>/frame-%06d.png, numbered by the frame's pass.
class FrameCapture {
public:
    FrameCapture();
    ~FrameCapture();
    FrameCapture(const FrameCapture&) = delete;
    FrameCapture& operator=(const FrameCapture&) = delete;

    // Makes the renderbuffer with the context current (restoring the one
    // before); false when GL cannot make it. The folder is created.
    bool Start(const std::string& folder, gl::Context* context, int width, int height);
    void Stop();
    bool IsStarted() const { return m_Framebuffer != nullptr; }

    void Present(int pass);
    uint64_t GetWrittenCount() const { return m_Written; }
    const std::string& GetLastError() const { return m_Error; }

private:
    std::string m_Folder;
    gl::Context* m_Context = nullptr;
    gl::HeadlessFramebuffer* m_Framebuffer = nullptr;
    int m_Pass = 0;
    uint64_t m_Written = 0;
    std::string m_Error;
};
