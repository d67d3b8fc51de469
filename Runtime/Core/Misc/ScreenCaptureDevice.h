#pragma once
#include <cstdint>

// What screenshots need of the graphics device: the read-back of a
// rectangle of the current render target. The graphics layer installs the
// current device's at start-up; until then a pattern stands in.
class IScreenCaptureDevice {
public:
    virtual ~IScreenCaptureDevice() = default;
    // width × height RGBA32 pixels, rows bottom first; false when nothing was read.
    virtual bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) = 0;
};

IScreenCaptureDevice& GetScreenCaptureDevice();
// Null restores the pattern. Not owned.
void SetScreenCaptureDevice(IScreenCaptureDevice* device);

// Fills pixel (x, y) of the rectangle with (left + x, bottom + y, seed, 255)
// (each channel modulo 256) and counts the read-backs.
class PatternScreenCaptureDevice : public IScreenCaptureDevice {
public:
    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) override;
    int GetCaptureCount() const { return m_Captures; }
    void SetSeed(uint8_t seed) { m_Seed = seed; }
    void SetFails(bool fails) { m_Fails = fails; }
    void Reset() {
        m_Captures = 0;
        m_Seed = 0;
        m_Fails = false;
    }

private:
    int m_Captures = 0;
    uint8_t m_Seed = 0;
    bool m_Fails = false;
};

PatternScreenCaptureDevice& GetPatternScreenCaptureDevice();
