#include "Classes/Sensors/MotionSensors.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "Classes/Orvan/GlesHelper.h"
#include "Classes/OrvanAppController.h"
#include "Classes/UI/OrvanView.h"
#include "Platform/Host/GameController.h"
#include "Platform/Host/LocationManager.h"
#include "Platform/Host/MotionManager.h"
#include "Runtime/Player/ApplicationInterface.h"
#include "Runtime/Player/PlatformQueries.h"
#include "Runtime/Player/TouchInput.h"

namespace {

constexpr float kHalfSqrt = 0.70710677f;
// Index 0 unused; 1 portrait, 2 upside down, 3 landscape left, 4 right.
constexpr float kOrientationQuaternions[5][4] = {
    {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 1, 0}, {0, 0, kHalfSqrt, -kHalfSqrt}, {0, 0, -kHalfSqrt, -kHalfSqrt}};

struct SensorState {
    std::unique_ptr<host::MotionManager> manager;
    std::unique_ptr<host::OperationQueue> queue;
    float gyroUpdateInterval = 0;
    bool orientationAware = true;
    bool controllersLoaded = false;
    bool probed = false;
    unsigned char pauseFlags[4] = {};
    int locationStatus = 0;
    int headingStatus = 0;
};

int s_OrientationOverride = 0;
void (*s_SetAxis)(int, int, float) = &AppSetJoystickAxis;
void (*s_SetKey)(int, bool) = &AppSetKeyPressed;

SensorState& State() {
    static SensorState state;
    return state;
}

class LocationServiceDelegate final : public host::LocationManagerDelegate {
public:
    void didUpdateToLocation(const host::Location& location, const host::Location*) override {
        LocationDidUpdate(location);
    }
    void didUpdateHeading(const host::Heading& heading) override { HeadingDidUpdate(heading); }
    bool shouldDisplayHeadingCalibration() override { return false; }
    void didFail(const char*) override { LocationDidFail(); }
};

}  // namespace

int OrvanCurrentOrientation() {
    if (s_OrientationOverride) return s_OrientationOverride;
    OrvanAppController* controller = OrvanAppController::Shared();
    OrvanView* view = controller ? controller->engineView() : nullptr;
    const int orientation = view ? view->contentOrientation() : 1;
    return orientation >= 1 && orientation <= 4 ? orientation : 1;
}

void RotateToOrientation(int orientation, float& x, float& y) {
    const float ox = x, oy = y;
    switch (orientation) {
        case 2: x = -ox, y = -oy; break;
        case 3: x = -oy, y = ox; break;
        case 4: x = oy, y = -ox; break;
        default: break;
    }
}

void RotateAttitude(int orientation, float q[4]) {
    if (orientation < 2 || orientation > 4) return;
    const float* r = kOrientationQuaternions[orientation];
    const float qx = q[0], qy = q[1], qz = q[2], qw = q[3];
    const float rx = r[0], ry = r[1], rz = r[2], rw = r[3];
    q[0] = qw * rx + qx * rw + qy * rz - qz * ry;
    q[1] = qw * ry - qx * rz + qy * rw + qz * rx;
    q[2] = qw * rz + qx * ry - qy * rx + qz * rw;
    q[3] = qw * rw - qx * rx - qy * ry - qz * rz;
}

float HeadingForOrientation(int orientation, float heading) {
    float d = 0;
    switch (orientation) {
        case 2: d = -180; break;
        case 3: d = -270; break;
        case 4: d = -90; break;
        default: break;
    }
    return std::fmod(heading + 360.0f + d, 360.0f);
}

void OnAccelerometerSample(float x, float y, float z, double timestamp) {
    if (State().orientationAware) RotateToOrientation(OrvanCurrentOrientation(), x, y);
    AppSetAcceleration(x, y, z, timestamp);
}

void StartMotionSensors() {
    SensorState& s = State();
    if (!s.queue) s.queue = std::make_unique<host::OperationQueue>();
    const bool created = !s.manager;
    if (created) s.manager = std::make_unique<host::MotionManager>();
    if (IsGyroscopeEnabled()) {
        if (s.manager->isGyroAvailable()) {
            s.manager->startGyroUpdates();
            s.manager->setGyroUpdateInterval(s.gyroUpdateInterval);
        }
        if (s.manager->isDeviceMotionAvailable()) {
            s.manager->startDeviceMotionUpdates();
            s.manager->setDeviceMotionUpdateInterval(s.gyroUpdateInterval);
        }
    }
    if (!created) return;
    const int frequency = AppGetAccelerometerFrequency();
    if (s.manager->isAccelerometerAvailable() && frequency > 0) {
        s.manager->startAccelerometerUpdates(s.queue.get(), [](const host::AccelerometerData& data) {
            OnAccelerometerSample(float(data.x), float(data.y), float(data.z), data.timestamp);
        });
        s.manager->setAccelerometerUpdateInterval(1.0f / float(frequency));
    }
}

void StopMotionSensors() {
    SensorState& s = State();
    if (s.manager) {
        s.manager->stopGyroUpdates();
        s.manager->stopDeviceMotionUpdates();
        s.manager->stopAccelerometerUpdates();
        s.manager.reset();
    }
    s.queue.reset();
}

void PollMotionSensors() {
    SensorState& s = State();
    // The host has neither gyroscope nor device motion: their values are
    // zero and the attitude the identity, then turned like real values.
    float raw[3] = {}, rate[3] = {}, user[3] = {}, gravity[3] = {};
    float attitude[4] = {0, 0, 0, 1};
    if (s.orientationAware) {
        const int o = OrvanCurrentOrientation();
        RotateToOrientation(o, raw[0], raw[1]);
        RotateToOrientation(o, rate[0], rate[1]);
        RotateToOrientation(o, user[0], user[1]);
        RotateToOrientation(o, gravity[0], gravity[1]);
        RotateAttitude(o, attitude);
    }
    AppSetRawRotationRate(raw[0], raw[1], raw[2]);
    AppSetMotionRotationRate(rate[0], rate[1], rate[2]);
    AppSetUserAcceleration(user[0], user[1], user[2]);
    AppSetGravity(gravity[0], gravity[1], gravity[2]);
    AppSetAttitude(attitude[0], attitude[1], attitude[2], attitude[3]);
}

void ProbeGameControllerFramework() {
    SensorState& s = State();
    if (s.probed) return;
    s.controllersLoaded = host::GameController::frameworkAvailable();
    s.probed = true;
    SetGameControllerPoll(&PollGameControllers);
}

bool IsGameControllerFrameworkLoaded() { return State().controllersLoaded; }

void ReportControllerButton(int joystick, int button, bool pressed) {
    char name[64];
    std::snprintf(name, sizeof name, "joystick %d button %d", joystick, button);
    s_SetKey(AppKeyCodeForName(name), pressed);
    std::snprintf(name, sizeof name, "joystick button %d", button);
    s_SetKey(AppKeyCodeForName(name), pressed);
}

void OnControllerPaused(host::GameController& controller) {
    const auto& list = host::GameController::controllers();
    for (size_t i = 0; i < list.size() && i < 4; ++i)
        if (list[i].get() == &controller) State().pauseFlags[i] ^= 1;
}

void PollGameControllers() {
    SensorState& s = State();
    if (!s.controllersLoaded) return;
    using C = host::GameController;
    const auto& list = C::controllers();
    for (size_t i = 0; i < list.size(); ++i) {
        C& c = *list[i];
        const int j = int(i) + 1;
        if (!c.controllerPausedHandler()) c.setControllerPausedHandler(&OnControllerPaused);
        if (c.extendedGamepad()) {
            s_SetAxis(j, 0, c.axis(C::kLeftX));
            s_SetAxis(j, 1, -c.axis(C::kLeftY));
            s_SetAxis(j, 2, c.axis(C::kRightX));
            s_SetAxis(j, 3, -c.axis(C::kRightY));
        } else {
            s_SetAxis(j, 0, c.dpadX());
            s_SetAxis(j, 1, -c.dpadY());
        }
        ReportControllerButton(j, 4, c.pressed(C::kDpadUp));
        ReportControllerButton(j, 5, c.pressed(C::kDpadRight));
        ReportControllerButton(j, 6, c.pressed(C::kDpadDown));
        ReportControllerButton(j, 7, c.pressed(C::kDpadLeft));
        ReportControllerButton(j, 14, c.pressed(C::kA));
        ReportControllerButton(j, 13, c.pressed(C::kB));
        ReportControllerButton(j, 12, c.pressed(C::kY));
        ReportControllerButton(j, 15, c.pressed(C::kX));
        ReportControllerButton(j, 8, c.pressed(C::kLeftShoulder));
        ReportControllerButton(j, 9, c.pressed(C::kRightShoulder));
        if (c.extendedGamepad()) {
            ReportControllerButton(j, 10, c.pressed(C::kLeftTrigger));
            ReportControllerButton(j, 11, c.pressed(C::kRightTrigger));
        }
        const bool paused = i < 4 && s.pauseFlags[i] != 0;
        ReportControllerButton(j, 0, paused);
        if (i < 4) s.pauseFlags[i] = 0;
    }
}

double GetAccelerometerUpdateIntervalForTesting() {
    const SensorState& s = State();
    return s.manager && s.manager->isAccelerometerActive() ? s.manager->accelerometerUpdateInterval() : 0.0;
}

bool IsAccelerometerRunningForTesting() {
    const SensorState& s = State();
    return s.manager && s.manager->isAccelerometerActive();
}

void ResetMotionSensorsForTesting() {
    StopMotionSensors();
    SensorState& s = State();
    s = SensorState();
}

void SetCurrentOrientationForTesting(int orientation) { s_OrientationOverride = orientation; }

void SetControllerInputForTesting(void (*setAxis)(int, int, float), void (*setKey)(int, bool)) {
    s_SetAxis = setAxis ? setAxis : &AppSetJoystickAxis;
    s_SetKey = setKey ? setKey : &AppSetKeyPressed;
}

int GetLocationServiceStatus() { return State().locationStatus; }
int GetHeadingServiceStatus() { return State().headingStatus; }

void InstallLocationServiceDelegate() {
    static LocationServiceDelegate delegate;
    host::LocationManager::shared().setDelegate(&delegate);
}

void LocationDidUpdate(const host::Location& l) {
    State().locationStatus = 2;
    SetLastLocation(l.timestamp, float(l.latitude), float(l.longitude), float(l.altitude),
                    float(l.horizontalAccuracy), float(l.verticalAccuracy));
}

void HeadingDidUpdate(const host::Heading& h) {
    SensorState& s = State();
    s.headingStatus = 2;
    float x = float(h.x), y = float(h.y);
    float magnetic = float(h.magneticHeading), trueHeading = float(h.trueHeading);
    if (s.orientationAware) {
        const int o = OrvanCurrentOrientation();
        RotateToOrientation(o, x, y);
        magnetic = HeadingForOrientation(o, magnetic);
        trueHeading = HeadingForOrientation(o, trueHeading);
    }
    SetLastHeading(magnetic, trueHeading, x, y, float(h.z), h.timestamp);
}

void LocationDidFail() {
    State().locationStatus = 3;
    State().headingStatus = 3;
}
