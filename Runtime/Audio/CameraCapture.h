#pragma once
#include <cstdint>

// The platform's camera capture as the web-camera texture uses it. The
// application layer installs the functions at start-up; without them there
// is no camera. Main thread; frames arrive on the main queue and reach
// WebCamTexture::OnNewFrame.
struct CameraCaptureServices {
    // Calls back once per capture device, in the platform's order.
    using DeviceCallback = void (*)(void* list, const char* name, bool front);
    void (*enumerateDevices)(void* list, DeviceCallback callback) = nullptr;
    // The controller, or null when the capture cannot be set up; the record
    // comes back with every frame.
    void* (*create)(int deviceIndex, int width, int height, int framesPerSecond, void* record) = nullptr;
    void (*start)(void* controller) = nullptr;
    void (*pause)(void* controller) = nullptr;
    // Stops and releases the controller.
    void (*stop)(void* controller) = nullptr;
    // The newest frame's size (0 before the first).
    void (*getExtents)(void* controller, int* width, int* height) = nullptr;
    // The newest frame, bottom row first, 4 bytes a pixel (BGRA); width and
    // height must be the frame's.
    void (*readToMemory)(void* controller, void* destination, int width, int height) = nullptr;
    int (*videoRotationDeg)(void* controller) = nullptr;
    bool (*isVerticallyMirrored)(void* controller) = nullptr;
    bool (*isTextureCacheSupported)() = nullptr;
};

// Null uninstalls. The table is copied.
void SetCameraCaptureServices(const CameraCaptureServices* services);
// Null when none is installed.
const CameraCaptureServices* GetCameraCaptureServices();
