#pragma once
#include <cstdint>

namespace host {
class GameController;
struct Heading;
struct Location;
}  // namespace host

// The device's sensors and game controllers for the engine's input layer.
// Values are turned from the device's frame into the frame of the
// interface orientation the engine's content has before they are stored.

// The engine view's content orientation (1 to 4; portrait without a view).
int OrvanCurrentOrientation();

// The planar rotation of a device vector into content orientation o.
void RotateToOrientation(int orientation, float& x, float& y);
// The attitude q turned by the orientation's quaternion (q on the left).
void RotateAttitude(int orientation, float q[4]);
// A heading in degrees as seen in content orientation o.
float HeadingForOrientation(int orientation, float heading);

// Start-up, once: keeps the controller framework when it is there.
void ProbeGameControllerFramework();
// After the engine's graphics start: the motion queue and manager; the
// accelerometer runs on the queue at the player's frequency (off at 0). A
// second call does not restart it.
void StartMotionSensors();
void StopMotionSensors();
// Every frame before the touches age: the gyroscope and device-motion values
// (zero, the identity attitude, where there are none).
void PollMotionSensors();
// Every frame at the end of the touches' ageing: joystick axes and button
// keys of each connected controller.
void PollGameControllers();
// Runs on the motion queue for each sample.
void OnAccelerometerSample(float x, float y, float z, double timestamp);
// The pause button's handler: toggles the controller's pause flag.
void OnControllerPaused(host::GameController& controller);
// Sets the two key names of one controller button.
void ReportControllerButton(int joystick, int button, bool pressed);

// The accelerometer's interval as last set (0 when it is off) and whether it
// runs (tests).
double GetAccelerometerUpdateIntervalForTesting();
bool IsAccelerometerRunningForTesting();
bool IsGameControllerFrameworkLoaded();
void ResetMotionSensorsForTesting();
// Fixes the content orientation (0 follows the engine view again) and
// replaces where controller axes and keys go (null: the input manager).
void SetCurrentOrientationForTesting(int orientation);
void SetControllerInputForTesting(void (*setAxis)(int joystick, int axis, float value),
                                  void (*setKey)(int key, bool pressed));

// The location service's delegate: updates go to the player's location and
// heading records; both statuses are 0 at start, 2 while updates arrive, 3
// after a failure.
int GetLocationServiceStatus();
int GetHeadingServiceStatus();
// Attaches the delegate to the device's location service (start-up).
void InstallLocationServiceDelegate();
void LocationDidUpdate(const host::Location& location);
void HeadingDidUpdate(const host::Heading& heading);
void LocationDidFail();
