#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {

// The host's video capture devices. There is no camera: tests (and a run
// that wants one) list the devices; an opened session delivers a generated
// picture on the main queue at its frame rate on the process clock.
struct CaptureFrameRateRange {
    float minRate = 0.0f;  // frames a second
    float maxRate = 0.0f;
};
struct CaptureDeviceDescription {
    std::string name;
    bool front = false;  // faces the user
    // The session presets the device takes, each by its width (352, 640,
    // 1280, 1920). Empty: the device takes any requested size as it is.
    std::vector<int> presetWidths{};
    // Its active format's frame-rate ranges, in order.
    std::vector<CaptureFrameRateRange> frameRateRanges{};
    // Rows of its frames are padded to a multiple of this many bytes; 0 packs
    // them tightly.
    int rowAlignment = 0;
};

// In enumeration order. Empty by default.
void SetCaptureDevices(std::vector<CaptureDeviceDescription> devices);
const std::vector<CaptureDeviceDescription>& GetCaptureDevices();

// Whether the platform's video texture cache is there for camera frames
// (true by default).
void SetCaptureTextureCacheSupported(bool supported);
bool IsCaptureTextureCacheSupported();

// The rotation of a camera picture for an interface orientation (1 portrait,
// 2 upside down, 3 landscape left, 4 landscape right); 0 for any other.
int CaptureRotationDegrees(int interfaceOrientation, bool front);

// The test pattern (tightly packed rows): eight vertical colour bars (white, yellow, cyan, green,
// magenta, red, blue, black) in BGRA, rows top first; the first pixel holds
// the frame number in its blue, green and red bytes (low byte first) and
// alpha 255.
void FillCapturePattern(uint8_t* bgra, int width, int height, uint32_t frameNumber);
// The colour of bar 0..7 as a BGRA value (blue in the low byte).
uint32_t CapturePatternBar(int bar);

// One open capture of one device. Frames arrive only while started, each a
// full picture of the session's size; the first frame of a session is
// number 1. Main thread.
class CaptureSession {
public:
    // Rows of bytesPerRow bytes, top first.
    using FrameHandler =
        std::function<void(const uint8_t* bgra, size_t bytesPerRow, int width, int height, uint32_t frameNumber)>;

    // Null for a device index outside the list. A size of 0 takes 640 x 480,
    // a rate of 0 or less 30 frames a second.
    static std::unique_ptr<CaptureSession> open(int deviceIndex, int width, int height, int framesPerSecond,
                                                FrameHandler handler);
    CaptureSession(const CaptureSession&) = delete;
    CaptureSession& operator=(const CaptureSession&) = delete;
    ~CaptureSession();

    void start();
    void pause();
    // Ends the session; start does nothing after it.
    void stop();
    bool isRunning() const { return m_Timer != 0; }

    int width() const { return m_Width; }
    int height() const { return m_Height; }
    int framesPerSecond() const { return m_Rate; }
    bool isFront() const { return m_Front; }
    size_t bytesPerRow() const { return m_BytesPerRow; }
    uint32_t framesDelivered() const { return m_Frames; }

    // Sessions alive now (tests).
    static int liveCount();

private:
    CaptureSession(int width, int height, int rate, bool front, int rowAlignment, FrameHandler handler);
    void deliver();

    int m_Width;
    int m_Height;
    int m_Rate;
    bool m_Front;
    bool m_Stopped = false;
    uint64_t m_Timer = 0;
    uint32_t m_Frames = 0;
    size_t m_BytesPerRow;
    std::vector<uint8_t> m_Picture;
    std::vector<uint8_t> m_Padded;
    FrameHandler m_Handler;
    std::shared_ptr<bool> m_Alive;
};

}  // namespace host
