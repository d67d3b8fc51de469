#pragma once
#include <cstdint>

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
// The newest frame, last row first, width x 4 bytes a row; nothing unless
// width and height are the frame's.
void OrvanCameraCaptureReadToMemory(CameraCaptureController* controller, void* destination, int width, int height);
// For the current interface orientation of the application.
int OrvanCameraCaptureVideoRotationDeg(CameraCaptureController* controller);
bool CameraCaptureIsVerticallyMirrored(CameraCaptureController* controller);
bool IsTextureCacheSupported();

// Installs these functions as the web-camera texture's capture services.
void InstallCameraCapture();
// Controllers alive now (tests).
int LiveCameraCaptureControllers();
