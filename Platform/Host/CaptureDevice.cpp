#include "Platform/Host/CaptureDevice.h"

#include <atomic>
#include <cstring>

#include "Platform/Host/RunLoop.h"

namespace host {

namespace {

std::vector<CaptureDeviceDescription>& Devices() {
    static std::vector<CaptureDeviceDescription> devices;
    return devices;
}

std::atomic<bool> s_TextureCacheSupported{true};
std::atomic<int> s_LiveSessions{0};

constexpr uint32_t kBars[8] = {
    0xFFFFFFFFu,  // white
    0xFFFFFF00u,  // yellow
    0xFF00FFFFu,  // cyan
    0xFF00FF00u,  // green
    0xFFFF00FFu,  // magenta
    0xFFFF0000u,  // red
    0xFF0000FFu,  // blue
    0xFF000000u,  // black
};

}  // namespace

void SetCaptureDevices(std::vector<CaptureDeviceDescription> devices) { Devices() = std::move(devices); }
const std::vector<CaptureDeviceDescription>& GetCaptureDevices() { return Devices(); }

void SetCaptureTextureCacheSupported(bool supported) { s_TextureCacheSupported = supported; }
bool IsCaptureTextureCacheSupported() { return s_TextureCacheSupported; }

int CaptureRotationDegrees(int interfaceOrientation, bool front) {
    switch (interfaceOrientation) {
        case 1: return 90;
        case 2: return 270;
        case 3: return front ? 180 : 0;
        case 4: return front ? 0 : 180;
        default: return 0;
    }
}

// kBars hold ARGB; the bytes in memory are B, G, R, A.
uint32_t CapturePatternBar(int bar) { return kBars[bar & 7]; }

void FillCapturePattern(uint8_t* bgra, int width, int height, uint32_t frameNumber) {
    if (!bgra || width <= 0 || height <= 0) return;
    for (int y = 0; y < height; ++y) {
        uint8_t* row = bgra + size_t(y) * size_t(width) * 4;
        for (int x = 0; x < width; ++x) {
            const uint32_t argb = kBars[size_t(x) * 8 / size_t(width)];
            row[x * 4 + 0] = uint8_t(argb);
            row[x * 4 + 1] = uint8_t(argb >> 8);
            row[x * 4 + 2] = uint8_t(argb >> 16);
            row[x * 4 + 3] = uint8_t(argb >> 24);
        }
    }
    bgra[0] = uint8_t(frameNumber);
    bgra[1] = uint8_t(frameNumber >> 8);
    bgra[2] = uint8_t(frameNumber >> 16);
    bgra[3] = 255;
}

std::unique_ptr<CaptureSession> CaptureSession::open(int deviceIndex, int width, int height, int framesPerSecond,
                                                     FrameHandler handler) {
    const auto& devices = Devices();
    if (deviceIndex < 0 || size_t(deviceIndex) >= devices.size()) return nullptr;
    if (width <= 0 || height <= 0) {
        width = 640;
        height = 480;
    }
    if (framesPerSecond <= 0) framesPerSecond = 30;
    const CaptureDeviceDescription& device = devices[size_t(deviceIndex)];
    return std::unique_ptr<CaptureSession>(
        new CaptureSession(width, height, framesPerSecond, device.front, device.rowAlignment, std::move(handler)));
}

CaptureSession::CaptureSession(int width, int height, int rate, bool front, int rowAlignment, FrameHandler handler)
    : m_Width(width), m_Height(height), m_Rate(rate), m_Front(front), m_Handler(std::move(handler)),
      m_Alive(std::make_shared<bool>(true)) {
    const size_t tight = size_t(width) * 4;
    const size_t alignment = rowAlignment > 0 ? size_t(rowAlignment) : 1;
    m_BytesPerRow = (tight + alignment - 1) / alignment * alignment;
    m_Picture.resize(tight * size_t(height));
    if (m_BytesPerRow != tight) m_Padded.assign(m_BytesPerRow * size_t(height), 0);
    ++s_LiveSessions;
}

CaptureSession::~CaptureSession() {
    stop();
    *m_Alive = false;
    --s_LiveSessions;
}

int CaptureSession::liveCount() { return s_LiveSessions; }

void CaptureSession::start() {
    if (m_Stopped || m_Timer) return;
    std::weak_ptr<bool> alive = m_Alive;
    m_Timer = RunLoop::main().addTimer(1.0 / double(m_Rate), true, [this, alive] {
        if (auto still = alive.lock(); still && *still) deliver();
    });
}

void CaptureSession::pause() {
    if (!m_Timer) return;
    RunLoop::main().cancelTimer(m_Timer);
    m_Timer = 0;
}

void CaptureSession::stop() {
    pause();
    m_Stopped = true;
}

void CaptureSession::deliver() {
    if (!m_Timer) return;
    ++m_Frames;
    FillCapturePattern(m_Picture.data(), m_Width, m_Height, m_Frames);
    if (!m_Handler) return;
    if (m_Padded.empty()) {
        m_Handler(m_Picture.data(), m_BytesPerRow, m_Width, m_Height, m_Frames);
        return;
    }
    const size_t tight = size_t(m_Width) * 4;
    for (int y = 0; y < m_Height; ++y)
        std::memcpy(m_Padded.data() + size_t(y) * m_BytesPerRow, m_Picture.data() + size_t(y) * tight, tight);
    m_Handler(m_Padded.data(), m_BytesPerRow, m_Width, m_Height, m_Frames);
}

}  // namespace host
