#include "Classes/FrameCapture.h"

#include <sys/stat.h>

#include <cstdio>
#include <vector>

#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLReadback.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Host/PngWriter.h"

FrameCapture::FrameCapture() = default;

FrameCapture::~FrameCapture() { Stop(); }

bool FrameCapture::Start(const std::string& folder) {
    Stop();
    if (folder.empty()) return false;
    mkdir(folder.c_str(), 0755);
    m_Folder = folder;
    m_Started = true;
    gl::SetPresentHandler([this](gl::Context&, unsigned renderbuffer, int w, int h) {
        std::vector<uint8_t> rgba;
        if (!gl::ReadRenderbufferPixels(renderbuffer, w, h, rgba)) {
            m_Error = "the presented renderbuffer could not be read";
            host::HostLog("capture: %s", m_Error.c_str());
            return;
        }
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%06d.png", m_Frame);
        if (!host::WritePNG(m_Folder + name, w, h, rgba.data(), 0, &m_Error)) {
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
