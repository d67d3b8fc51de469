#include "Classes/FrameCapture.h"

#include <sys/stat.h>

#include <cstdio>

#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLReadback.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Host/PngWriter.h"

bool CaptureRenderbufferToPNG(unsigned renderbuffer, int width, int height, const std::string& path,
                              std::vector<uint8_t>& pixels, std::string* error) {
    if (!gl::ReadRenderbufferPixelsBottomUp(renderbuffer, width, height, pixels)) {
        if (error) *error = "the presented renderbuffer could not be read";
        return false;
    }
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

void FrameCapture::Stop() {
    if (!m_Started) return;
    gl::SetPresentHandler(nullptr);
    m_Started = false;
}
