#include "Classes/Orvan/CameraCapture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "Classes/Orvan/CMVideoSampling.h"
#include "Classes/Orvan/VideoTextureCache.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/CaptureDevice.h"
#include "Platform/Host/HostLog.h"
#include "Runtime/Audio/CameraCapture.h"
#include "Runtime/Audio/VideoTexture.h"

namespace {
int s_LiveControllers = 0;

void ReportAssertion(const char* method, const void* object, int line, const char* text) {
    host::HandleAssertionFailure(method, object, __FILE__, line, text);
}
}  // namespace

CameraCapturePreset PickCameraCapturePreset(int requestedWidth, const std::vector<int>& presetWidths) {
    const CameraCapturePreset* best = nullptr;
    long bestWidth = -10000;
    for (const CameraCapturePreset& preset : kCameraCapturePresets) {
        const bool usable = std::find(presetWidths.begin(), presetWidths.end(), preset.width) != presetWidths.end();
        if (usable && std::labs(long(requestedWidth) - preset.width) < std::labs(long(requestedWidth) - bestWidth)) {
            best = &preset;
            bestWidth = preset.width;
        }
    }
    if (best) return *best;
    ReportAssertion("-[CameraCaptureController pickPresetFromWidth:height:]", nullptr, __LINE__,
                    "Cannot pick capture preset");
    return kCameraCaptureHighPreset;
}

int PickCameraCaptureFrameRateRange(float framesPerSecond, const std::vector<host::CaptureFrameRateRange>& ranges) {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < ranges.size(); ++i) {
        float limited = framesPerSecond;
        if (framesPerSecond > ranges[i].maxRate) limited = ranges[i].maxRate;
        else if (framesPerSecond <= ranges[i].minRate) limited = ranges[i].minRate;
        const float distance = std::fabs(framesPerSecond - limited);
        if (distance < bestDistance) {
            best = int(i);
            bestDistance = distance;
        }
    }
    if (best < 0)
        ReportAssertion("-[CameraCaptureController pickFrameRateRange:]", nullptr, __LINE__,
                        "Cannot pick frame rate range");
    return best;
}

void CopyCaptureRowsFlipped(const uint8_t* rows, size_t bytesPerRow, int width, int height, uint8_t* destination) {
    const size_t rowBytes = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(destination + size_t(y) * rowBytes, rows + size_t(height - 1 - y) * bytesPerRow, rowBytes);
}

int CameraCaptureRotationForOrientation(int orientation, bool front) {
    switch (orientation) {
        case 1: return 90;
        case 2: return 270;
        case 3: return front ? 180 : 0;
        case 4: return front ? 0 : 180;
        default:
            ReportAssertion("OrvanCameraCaptureVideoRotationDeg", nullptr, __LINE__,
                            "false && \"bad orientation returned from OrvanCurrentOrientation()\"");
            return 0;
    }
}

class CameraCaptureController {
public:
    CameraCaptureController() { ++s_LiveControllers; }
    ~CameraCaptureController() {
        session.reset();
        CMVideoSampling_Uninitialize(&sampling);
        if (newest) ReleasePixelBuffer(newest);
        --s_LiveControllers;
    }
    CameraCaptureController(const CameraCaptureController&) = delete;
    CameraCaptureController& operator=(const CameraCaptureController&) = delete;

    bool initCapture(int deviceIndex, int width, int height, int framesPerSecond) {
        const auto& devices = host::GetCaptureDevices();
        if (deviceIndex < 0 || size_t(deviceIndex) >= devices.size()) return false;
        const host::CaptureDeviceDescription& device = devices[size_t(deviceIndex)];
        // With a range the device runs at its fastest rate; without one the
        // output's minimum frame duration is one over the requested rate.
        int rate = framesPerSecond;
        if (!device.frameRateRanges.empty() || !device.presetWidths.empty()) {
            const int range = PickCameraCaptureFrameRateRange(float(framesPerSecond), device.frameRateRanges);
            if (range >= 0) rate = int(device.frameRateRanges[size_t(range)].maxRate);
        }
        if (!device.presetWidths.empty()) {
            const CameraCapturePreset preset = PickCameraCapturePreset(width, device.presetWidths);
            width = preset.width;
            height = preset.height;
        }
        session = host::CaptureSession::open(
            deviceIndex, width, height, rate,
            [this](const uint8_t* bgra, size_t bytesPerRow, int w, int h, uint32_t) { OnFrame(bgra, bytesPerRow, w, h); });
        if (!session) return false;
        front = session->isFront();
        CMVideoSampling_Initialize(&sampling);
        return true;
    }

    void OnFrame(const uint8_t* bgra, size_t bytesPerRow, int width, int height) {
        VideoPixelBuffer* buffer = CreateCachePixelBuffer(width, height);
        if (!buffer) return;
        const size_t tight = size_t(width) * 4;
        uint8_t* pixels = GetPixelBufferBytes(buffer);
        for (int y = 0; y < height; ++y) std::memcpy(pixels + size_t(y) * tight, bgra + size_t(y) * bytesPerRow, tight);
        if (newest) ReleasePixelBuffer(newest);
        newest = buffer;
        VideoSampleBuffer sample{buffer};
        int sampledWidth = 0, sampledHeight = 0;
        const intptr_t texture = CMVideoSampling_SampleBuffer(&sampling, &sample, &sampledWidth, &sampledHeight);
        WebCamTexture::OnNewFrame(texture, userRecord);
    }

    std::unique_ptr<host::CaptureSession> session;
    CMVideoSampling sampling;
    VideoPixelBuffer* newest = nullptr;
    void* userRecord = nullptr;
    bool front = false;
};

void CameraCaptureEnumerateDevices(void* list, CameraCaptureDeviceCallback callback) {
    if (!callback) return;
    for (const host::CaptureDeviceDescription& device : host::GetCaptureDevices())
        callback(list, device.name.c_str(), device.front);
}

CameraCaptureController* CameraCaptureCreate(int deviceIndex, int width, int height, int framesPerSecond,
                                             void* userRecord) {
    auto controller = std::make_unique<CameraCaptureController>();
    if (!controller->initCapture(deviceIndex, width, height, framesPerSecond)) return nullptr;
    controller->userRecord = userRecord;
    return controller.release();
}

void CameraCaptureStart(CameraCaptureController* controller) {
    if (controller && controller->session) controller->session->start();
}

void CameraCapturePause(CameraCaptureController* controller) {
    if (controller && controller->session) controller->session->pause();
}

void CameraCaptureStop(CameraCaptureController* controller) {
    if (!controller) return;
    if (controller->session) controller->session->stop();
    delete controller;
}

void CameraCaptureGetExtents(CameraCaptureController* controller, int* width, int* height) {
    const VideoPixelBuffer* frame = controller ? controller->newest : nullptr;
    if (width) *width = frame ? GetPixelBufferWidth(frame) : 0;
    if (height) *height = frame ? GetPixelBufferHeight(frame) : 0;
}

void OrvanCameraCaptureReadToMemory(CameraCaptureController* controller, void* destination, int width, int height) {
    VideoPixelBuffer* frame = controller ? controller->newest : nullptr;
    if (!frame || !destination) return;
    if (GetPixelBufferWidth(frame) != width || GetPixelBufferHeight(frame) != height) {
        ReportAssertion("OrvanCameraCaptureReadToMemory", controller, __LINE__,
                        "w == controller->_width && h == controller->_height");
        return;
    }
    RetainPixelBuffer(frame);
    CopyCaptureRowsFlipped(GetPixelBufferBytes(frame), size_t(width) * 4, width, height,
                           static_cast<uint8_t*>(destination));
    ReleasePixelBuffer(frame);
}

int OrvanCameraCaptureVideoRotationDeg(CameraCaptureController* controller) {
    host::Application* application = host::Application::shared();
    const int orientation = application ? application->statusBarOrientation() : 1;
    return CameraCaptureRotationForOrientation(orientation, controller && controller->front);
}

bool CameraCaptureIsVerticallyMirrored(CameraCaptureController* controller) {
    if (!controller || !controller->sampling.cvTextureCacheTexture) return false;
    return IsCacheTextureFlipped(controller->sampling.cvTextureCacheTexture);
}

bool IsTextureCacheSupported() { return host::IsCaptureTextureCacheSupported() && IsVideoTextureCacheAvailable(); }

int LiveCameraCaptureControllers() { return s_LiveControllers; }

void InstallCameraCapture() {
    CameraCaptureServices services;
    services.enumerateDevices = [](void* list, CameraCaptureServices::DeviceCallback callback) {
        CameraCaptureEnumerateDevices(list, callback);
    };
    services.create = [](int device, int width, int height, int fps, void* record) -> void* {
        return CameraCaptureCreate(device, width, height, fps, record);
    };
    services.start = [](void* c) { CameraCaptureStart(static_cast<CameraCaptureController*>(c)); };
    services.pause = [](void* c) { CameraCapturePause(static_cast<CameraCaptureController*>(c)); };
    services.stop = [](void* c) { CameraCaptureStop(static_cast<CameraCaptureController*>(c)); };
    services.getExtents = [](void* c, int* width, int* height) {
        CameraCaptureGetExtents(static_cast<CameraCaptureController*>(c), width, height);
    };
    services.readToMemory = [](void* c, void* destination, int width, int height) {
        OrvanCameraCaptureReadToMemory(static_cast<CameraCaptureController*>(c), destination, width, height);
    };
    services.videoRotationDeg = [](void* c) {
        return OrvanCameraCaptureVideoRotationDeg(static_cast<CameraCaptureController*>(c));
    };
    services.isVerticallyMirrored = [](void* c) {
        return CameraCaptureIsVerticallyMirrored(static_cast<CameraCaptureController*>(c));
    };
    services.isTextureCacheSupported = &IsTextureCacheSupported;
    SetCameraCaptureServices(&services);
}
