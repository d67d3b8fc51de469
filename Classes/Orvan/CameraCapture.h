#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Platform/Host/CaptureDevice.h"

// The camera capture over the host's capture devices: one controller per
// capture, its frames turned into native textures by a CMVideoSampling and
// handed to WebCamTexture::OnNewFrame on the main queue. Main thread.
class CameraCaptureController;

using CameraCaptureDeviceCallback = void (*)(void* list, const char* name, bool front);
void CameraCaptureEnumerateDevices(void* list, CameraCaptureDeviceCallback callback);
// Null when the device cannot be opened; the record comes back with every
// frame.
CameraCaptureController* CameraCaptureCreate(int deviceIndex, int width, int height, int framesPerSecond,
                                             void* userRecord);
void CameraCaptureStart(CameraCaptureController* controller);
void CameraCapturePause(CameraCaptureController* controller);
// Stops, then releases the controller.
void CameraCaptureStop(CameraCaptureController* controller);
// The newest frame's size, 0 x 0 before the first.
void CameraCaptureGetExtents(CameraCaptureController* controller, int* width, int* height);
// The newest frame, last row first, width x 4 bytes a row; another size than
// the frame's is reported to the host's assertion handler and copies nothing.
void OrvanCameraCaptureReadToMemory(CameraCaptureController* controller, void* destination, int width, int height);
// For the current interface orientation of the application.
int OrvanCameraCaptureVideoRotationDeg(CameraCaptureController* controller);
bool CameraCaptureIsVerticallyMirrored(CameraCaptureController* controller);
bool IsTextureCacheSupported();

// The session presets in the order they are tried, and the high-quality
// preset taken when none fits.
struct CameraCapturePreset {
    int width, height;
};
inline constexpr CameraCapturePreset kCameraCapturePresets[4] = {{352, 288}, {640, 480}, {1280, 720}, {1920, 1080}};
inline constexpr CameraCapturePreset kCameraCaptureHighPreset = {1280, 720};
// The preset whose width is closest to the requested one among those the
// device takes (an earlier preset wins a tie); none reports "Cannot pick
// capture preset" to the host's assertion handler and answers the
// high-quality preset.
CameraCapturePreset PickCameraCapturePreset(int requestedWidth, const std::vector<int>& presetWidths);
// The index of the first range nearest the rate (one containing it has
// distance 0); -1 with "Cannot pick frame rate range" reported for an empty
// list.
int PickCameraCaptureFrameRateRange(float framesPerSecond, const std::vector<host::CaptureFrameRateRange>& ranges);
// Rows of bytesPerRow bytes, top first, as width x 4-byte rows last first.
void CopyCaptureRowsFlipped(const uint8_t* rows, size_t bytesPerRow, int width, int height, uint8_t* destination);
// For a content orientation (1 portrait, 2 upside down, 3 and 4 the two
// landscapes); any other is reported to the assertion handler and gives 0.
int CameraCaptureRotationForOrientation(int orientation, bool front);

// Installs these functions as the web-camera texture's capture services.
void InstallCameraCapture();
// Controllers alive now (tests).
int LiveCameraCaptureControllers();
