#include "Classes/FrameCapture.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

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

// The writers with a thread, finished when the process exits.
std::mutex s_WritersLock;
std::vector<CaptureWriter*> s_Writers;

void AddWriter(CaptureWriter* writer) {
    std::lock_guard<std::mutex> lock(s_WritersLock);
    s_Writers.push_back(writer);
}

void RemoveWriter(CaptureWriter* writer) {
    std::lock_guard<std::mutex> lock(s_WritersLock);
    std::erase(s_Writers, writer);
}

}  // namespace

void FinishCaptureWriters() {
    std::vector<CaptureWriter*> writers;
    {
        std::lock_guard<std::mutex> lock(s_WritersLock);
        writers = s_Writers;
    }
    for (CaptureWriter* writer : writers) writer->Finish();
}

CaptureWriter::CaptureWriter(size_t capacity) : m_Capacity(capacity ? capacity : 1) {}

CaptureWriter::~CaptureWriter() { Finish(); }

void CaptureWriter::Write(std::string path, int width, int height, bool bottomUp, std::vector<uint8_t>& pixels) {
    std::unique_lock<std::mutex> lock(m_Lock);
    if (!m_Thread.joinable()) {
        m_Stopping = false;
        m_Thread = std::thread([this] { Run(); });
        AddWriter(this);
    }
    m_Changed.wait(lock, [this] { return m_Queue.size() < m_Capacity; });
    Job job{std::move(path), width, height, bottomUp, std::move(pixels)};
    m_Queue.push_back(std::move(job));
    pixels.clear();
    if (!m_Spare.empty()) {
        pixels = std::move(m_Spare.back());
        m_Spare.pop_back();
    }
    m_Changed.notify_all();
}

void CaptureWriter::Flush() {
    std::unique_lock<std::mutex> lock(m_Lock);
    m_Changed.wait(lock, [this] { return m_Queue.empty() && !m_Busy; });
}

void CaptureWriter::Finish() {
    {
        std::unique_lock<std::mutex> lock(m_Lock);
        if (!m_Thread.joinable()) return;
        m_Changed.wait(lock, [this] { return m_Queue.empty() && !m_Busy; });
        m_Stopping = true;
        m_Changed.notify_all();
    }
    m_Thread.join();
    RemoveWriter(this);
}

std::string CaptureWriter::GetLastError() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Error;
}

void CaptureWriter::Run() {
    std::unique_lock<std::mutex> lock(m_Lock);
    for (;;) {
        m_Changed.wait(lock, [this] { return m_Stopping || !m_Queue.empty(); });
        if (m_Queue.empty()) return;
        Job job = std::move(m_Queue.front());
        m_Queue.pop_front();
        m_Busy = true;
        m_Changed.notify_all();
        lock.unlock();
        MakeOpaque(job.pixels);
        host::PngWriteOptions options;
        options.bottomUp = job.bottomUp;
        options.fast = true;
        std::string error;
        const bool written = host::WritePNG(job.path, job.width, job.height, job.pixels.data(), options, &error);
        if (written) ++m_Written;
        else host::HostLog("capture: %s", error.c_str());
        lock.lock();
        if (!written) m_Error = error;
        if (m_Spare.size() < m_Capacity) m_Spare.push_back(std::move(job.pixels));
        m_Busy = false;
        m_Changed.notify_all();
    }
}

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
        if (!Captures(m_Frame)) return;
        if (!gl::ReadRenderbufferPixelsBottomUp(renderbuffer, w, h, m_Pixels)) {
            m_Error = "the presented renderbuffer could not be read";
            host::HostLog("capture: %s", m_Error.c_str());
            return;
        }
        m_Writer.Write(FramePath(), w, h, true, m_Pixels);
    });
    return true;
}

std::string FrameCapture::FramePath() const {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06d.png", m_Frame);
    return m_Folder + name;
}

bool FrameCapture::Captures(int64_t frame) const {
    if (m_Frames.empty()) return true;
    const auto after = std::upper_bound(m_Frames.begin(), m_Frames.end(), frame,
                                        [](int64_t f, const std::pair<int64_t, int64_t>& r) { return f < r.first; });
    return after != m_Frames.begin() && frame <= std::prev(after)->second;
}

bool FrameCapture::CaptureTexture(const metal::Texture& texture) {
    if (!m_Started) return false;
    if (!Captures(m_Frame)) return true;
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
        m_Pixels[i + 3] = 255;
    }
    // Metal texture rows run top down.
    m_Writer.Write(FramePath(), w, h, false, m_Pixels);
    return true;
}

void FrameCapture::Stop() {
    if (!m_Started) return;
    gl::SetPresentHandler(nullptr);
    m_Started = false;
    m_Writer.Finish();
}
