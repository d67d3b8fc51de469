#include "Classes/FrameCapture.h"

#include <sys/stat.h>

#include <cstdio>

#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLReadback.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Host/PngWriter.h"
#include "Platform/Metal/MetalTypes.h"

namespace {

// The screen shows the presented colours opaque, whatever alpha the frame
// left in the buffer: so does a captured frame.
void MakeOpaque(std::vector<uint8_t>& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

}  // namespace

bool CaptureRenderbufferToPNG(unsigned renderbuffer, int width, int height, const std::string& path,
                              std::vector<uint8_t>& pixels, std::string* error) {
    if (!gl::ReadRenderbufferPixelsBottomUp(renderbuffer, width, height, pixels)) {
        if (error) *error = "the presented renderbuffer could not be read";
        return false;
    }
    MakeOpaque(pixels);
    host::PngWriteOptions options;
    options.bottomUp = true;
    options.fast = true;
    return host::WritePNG(path, width, height, pixels.data(), options, error);
}

FrameCapture::FrameCapture() = default;

FrameCapture::~FrameCapture() { Stop(); }

bool FrameCapture::Start(const std::string& folder) {
    Stop();
    if (folder.empty()) return false;
    mkdir(folder.c_str(), 0755);
    m_Folder = folder;
    m_Started = true;
    gl::SetPresentHandler([this](gl::Context&, unsigned renderbuffer, int w, int h) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%06d.png", m_Frame);
        if (!CaptureRenderbufferToPNG(renderbuffer, w, h, m_Folder + name, m_Pixels, &m_Error)) {
            host::HostLog("capture: %s", m_Error.c_str());
            return;
        }
        ++m_Written;
    });
    return true;
}

bool FrameCapture::CaptureTexture(const metal::Texture& texture) {
    if (!m_Started) return false;
    if (texture.pixelFormat() != metal::kPixelFormatBGRA8Unorm || texture.sampleCount() != 1) {
        m_Error = "the presented drawable is not a BGRA texture";
        host::HostLog("capture: %s", m_Error.c_str());
        return false;
    }
    const int w = texture.width(), h = texture.height();
    m_Pixels.resize(size_t(w) * size_t(h) * 4);
    const uint8_t* src = texture.bytes().data();
    for (size_t i = 0; i < m_Pixels.size(); i += 4) {
        m_Pixels[i] = src[i + 2];
        m_Pixels[i + 1] = src[i + 1];
        m_Pixels[i + 2] = src[i];
        m_Pixels[i + 3] = 255;  // shown opaque, as above
    }
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06d.png", m_Frame);
    // Metal texture rows run top down.
    host::PngWriteOptions options;
    options.bottomUp = false;
    options.fast = true;
    if (!host::WritePNG(m_Folder + name, w, h, m_Pixels.data(), options, &m_Error)) {
        host::HostLog("capture: %s", m_Error.c_str());
        return false;
    }
    ++m_Written;
    return true;
}

void FrameCapture::Stop() {
    if (!m_Started) return;
    gl::SetPresentHandler(nullptr);
    m_Started = false;
}
