#include "Runtime/Core/Misc/ScreenCaptureDevice.h"

#include <atomic>

namespace {
std::atomic<IScreenCaptureDevice*> s_InstalledCapture{nullptr};
}

PatternScreenCaptureDevice& GetPatternScreenCaptureDevice() {
    static PatternScreenCaptureDevice device;
    return device;
}

IScreenCaptureDevice& GetScreenCaptureDevice() {
    IScreenCaptureDevice* installed = s_InstalledCapture.load();
    return installed ? *installed : GetPatternScreenCaptureDevice();
}

void SetScreenCaptureDevice(IScreenCaptureDevice* device) { s_InstalledCapture.store(device); }

bool PatternScreenCaptureDevice::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) {
    ++m_Captures;
    if (m_Fails || !rgba32 || width <= 0 || height <= 0) return false;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = rgba32 + (size_t(y) * size_t(width) + size_t(x)) * 4;
            p[0] = uint8_t(left + x);
            p[1] = uint8_t(bottom + y);
            p[2] = m_Seed;
            p[3] = 255;
        }
    }
    return true;
}
