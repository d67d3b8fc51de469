#include "Classes/FrameCapture.h"

#include <sys/stat.h>

#include <cstdio>
#include <vector>

#include "Classes/Orvan/GlesHelper.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDisplay.h"
#include "Platform/GL/GLReadback.h"
#include "Platform/GL/HeadlessFramebuffer.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Host/PngWriter.h"
#include "Runtime/Core/Logging/LogMessage.h"

namespace {

// The three GL calls of the clear, looked up by name: the shell's own GL
// work stays outside the graphics device's headers.
struct ClearCalls {
    using Viewport = void (*)(int, int, int, int);
    using ClearColor = void (*)(float, float, float, float);
    using Clear = void (*)(unsigned);
    using GetError = unsigned (*)();
    static constexpr unsigned kColorBufferBit = 0x4000;

    Viewport viewport = reinterpret_cast<Viewport>(gl::GetProcAddress("glViewport"));
    ClearColor clearColor = reinterpret_cast<ClearColor>(gl::GetProcAddress("glClearColor"));
    Clear clear = reinterpret_cast<Clear>(gl::GetProcAddress("glClear"));
    GetError getError = reinterpret_cast<GetError>(gl::GetProcAddress("glGetError"));
    bool Complete() const { return viewport && clearColor && clear && getError; }
};

const ClearCalls& GetClearCalls() {
    static const ClearCalls calls;
    return calls;
}

void CheckGLError(const ClearCalls& calls, int line) {
    if (unsigned error = calls.getError(); error != 0)
        ConsolePrintf("OpenGLES error 0x%04X in %s:%i\n", error, "Classes/FrameCapture", line);
}

}  // namespace

FrameCapture::FrameCapture() = default;

FrameCapture::~FrameCapture() { Stop(); }

bool FrameCapture::Start(const std::string& folder, gl::Context* context, int width, int height) {
    Stop();
    if (!context || width <= 0 || height <= 0) return false;
    mkdir(folder.c_str(), 0755);
    ScopedGLContextSwitch sw(context);
    auto* framebuffer = new gl::HeadlessFramebuffer();
    if (!framebuffer->create(width, height)) {
        delete framebuffer;
        return false;
    }
    m_Folder = folder;
    m_Context = context;
    m_Framebuffer = framebuffer;
    gl::SetPresentHandler([this](gl::Context&, unsigned renderbuffer, int w, int h) {
        std::vector<uint8_t> rgba;
        if (!gl::ReadRenderbufferPixels(renderbuffer, w, h, rgba)) {
            m_Error = "the presented renderbuffer could not be read";
            host::HostLog("capture: %s", m_Error.c_str());
            return;
        }
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%06d.png", m_Pass);
        if (!host::WritePNG(m_Folder + name, w, h, rgba.data(), 0, &m_Error)) {
            host::HostLog("capture: %s", m_Error.c_str());
            return;
        }
        ++m_Written;
    });
    return true;
}

void FrameCapture::Stop() {
    if (!m_Framebuffer) return;
    gl::SetPresentHandler(nullptr);
    {
        ScopedGLContextSwitch sw(m_Context);
        delete m_Framebuffer;
    }
    m_Framebuffer = nullptr;
    m_Context = nullptr;
}

void FrameCapture::Present(int pass) {
    if (!m_Framebuffer) return;
    ScopedGLContextSwitch sw(m_Context);
    m_Pass = pass;
    m_Framebuffer->bind();
    const ClearCalls& gl = GetClearCalls();
    if (gl.Complete()) {
        gl.viewport(0, 0, m_Framebuffer->width(), m_Framebuffer->height());
        gl.clearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl.clear(ClearCalls::kColorBufferBit);
        CheckGLError(gl, __LINE__);
    }
    m_Framebuffer->present();
}
