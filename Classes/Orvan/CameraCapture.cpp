#include "Classes/Orvan/CameraCapture.h"

#include <cstring>
#include <memory>
#include <vector>

#include "Classes/Orvan/CMVideoSampling.h"
#include "Classes/Orvan/VideoTextureCache.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/CaptureDevice.h"
#include "Runtime/Audio/CameraCapture.h"
#include "Runtime/Audio/VideoTexture.h"

namespace {
int s_LiveControllers = 0;
}  // namespace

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
        session = host::CaptureSession::open(deviceIndex, width, height, framesPerSecond,
                                             [this](const uint8_t* bgra, int w, int h, uint32_t) { OnFrame(bgra, w, h); });
        if (!session) return false;
        front = session->isFront();
        CMVideoSampling_Initialize(&sampling);
        return true;
    }

    void OnFrame(const uint8_t* bgra, int width, int height) {
        VideoPixelBuffer* buffer = CreateCachePixelBuffer(width, height);
        if (!buffer) return;
        std::memcpy(GetPixelBufferBytes(buffer), bgra, size_t(width) * size_t(height) * 4);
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
    if (!frame || !destination || GetPixelBufferWidth(frame) != width || GetPixelBufferHeight(frame) != height) return;
    RetainPixelBuffer(frame);
    const uint8_t* rows = GetPixelBufferBytes(frame);
    const size_t rowBytes = size_t(width) * 4;
    auto* out = static_cast<uint8_t*>(destination);
    for (int y = 0; y < height; ++y)
        std::memcpy(out + size_t(y) * rowBytes, rows + size_t(height - 1 - y) * rowBytes, rowBytes);
    ReleasePixelBuffer(frame);
}

int OrvanCameraCaptureVideoRotationDeg(CameraCaptureController* controller) {
    host::Application* application = host::Application::shared();
    const int orientation = application ? application->statusBarOrientation() : 1;
    return host::CaptureRotationDegrees(orientation, controller && controller->front);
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
