// Sensors and controllers as the input layer receives them: values turned
// into the content orientation, the accelerometer on its own queue, and the
// controller poll's axes and button keys.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <utility>
#include <vector>

#include "Classes/Sensors/MotionSensors.h"
#include "Platform/Host/Device.h"
#include "Platform/Host/GameController.h"
#include "Platform/Host/LocationManager.h"
#include "Platform/Host/MotionManager.h"
#include "Runtime/Player/ApplicationInterface.h"
#include "Runtime/Player/KeyNames.h"
#include "Runtime/Player/PlatformQueries.h"
#include "Runtime/Player/TouchInput.h"

namespace {

std::vector<std::pair<int, bool>> s_Keys;
std::vector<std::pair<int, float>> s_Axes;  // joystick * 100 + axis

void RecordKey(int key, bool pressed) { s_Keys.emplace_back(key, pressed); }
void RecordAxis(int joystick, int axis, float value) { s_Axes.emplace_back(joystick * 100 + axis, value); }

bool KeyState(int key, bool& pressed) {
    for (auto it = s_Keys.rbegin(); it != s_Keys.rend(); ++it)
        if (it->first == key) return pressed = it->second, true;
    return false;
}

class SensorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ownKeyNames = GetKeyNameCount() == 0;
        if (ownKeyNames) {
            CreateKeyNameMaps();
            BuildKeyNameTable();
        }
        ResetMotionSensorsForTesting();
        ResetAcceleration();
        host::GameController::disconnectAll();
        SetControllerInputForTesting(&RecordAxis, &RecordKey);
        s_Keys.clear();
        s_Axes.clear();
    }
    void TearDown() override {
        ResetMotionSensorsForTesting();
        SetCurrentOrientationForTesting(0);
        SetControllerInputForTesting(nullptr, nullptr);
        host::GameController::disconnectAll();
        host::GameController::setFrameworkAvailableForTesting(true);
        host::LocationManager::shared().reset();
        ResetAcceleration();
        if (ownKeyNames) DestroyKeyNameMaps();
    }
    static bool Pressed(const char* name) {
        const int key = AppKeyCodeForName(name);
        EXPECT_NE(key, 0) << name;
        bool pressed = false;
        return KeyState(key, pressed) && pressed;
    }
    bool ownKeyNames = false;
};

TEST_F(SensorsTest, ValuesAreTurnedIntoTheContentOrientation) {
    struct Case {
        int orientation;
        float x, y;              // device (1, 0, 0) as stored
        float heading;           // magnetic 10 degrees as stored
        float attitude[4];       // identity attitude as pushed
    };
    const float s = 0.70710677f;
    const Case cases[] = {
        {1, 1, 0, 10, {0, 0, 0, 1}},
        {2, -1, 0, 190, {0, 0, 1, 0}},
        {3, 0, 1, 100, {0, 0, s, -s}},
        {4, 0, -1, 280, {0, 0, -s, -s}},
    };
    StartMotionSensors();
    for (const Case& c : cases) {
        SetCurrentOrientationForTesting(c.orientation);
        host::Device::current().deliverAcceleration(1, 0, 0, 2.5);
        const Vector3f a = GetAcceleration();
        EXPECT_FLOAT_EQ(a.x, c.x) << c.orientation;
        EXPECT_FLOAT_EQ(a.y, c.y) << c.orientation;
        EXPECT_FLOAT_EQ(a.z, 0) << c.orientation;

        HeadingDidUpdate(host::Heading{10, 10, 1, 0, 0, 3.0});
        EXPECT_FLOAT_EQ(GetLastHeading().magneticHeading, c.heading) << c.orientation;
        EXPECT_FLOAT_EQ(GetLastHeading().rawX, c.x) << c.orientation;

        PollMotionSensors();
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(GetMotionSample().attitude[i], c.attitude[i]) << c.orientation;
    }
    EXPECT_EQ(GetHeadingServiceStatus(), 2);
}

TEST_F(SensorsTest, TheAccelerometerRunsOnItsQueueAtThePlayersFrequency) {
    EXPECT_FALSE(IsAccelerometerRunningForTesting());
    StartMotionSensors();
    ASSERT_TRUE(IsAccelerometerRunningForTesting());
    EXPECT_DOUBLE_EQ(GetAccelerometerUpdateIntervalForTesting(), double(1.0f / 60.0f));

    SetCurrentOrientationForTesting(1);
    host::Device::current().deliverAcceleration(0, 0, -1, 1.0);
    EXPECT_FLOAT_EQ(GetAcceleration().z, -1);

    // A second start neither restarts nor duplicates the accelerometer.
    StartMotionSensors();
    EXPECT_TRUE(IsAccelerometerRunningForTesting());
    StopMotionSensors();
    EXPECT_FALSE(IsAccelerometerRunningForTesting());
    ResetAcceleration();
    host::Device::current().deliverAcceleration(5, 5, 5, 1.0);
    EXPECT_FLOAT_EQ(GetAcceleration().x, 0) << "no samples after the stop";
}

TEST_F(SensorsTest, SamplesArriveOnTheMotionQueuesThread) {
    host::OperationQueue queue;
    host::MotionManager manager;
    std::thread::id seen;
    manager.startAccelerometerUpdates(&queue, [&](const host::AccelerometerData&) {
        seen = std::this_thread::get_id();
    });
    host::Device::current().deliverAcceleration(1, 2, 3, 0.5);
    EXPECT_EQ(seen, queue.threadId());
    EXPECT_NE(seen, std::this_thread::get_id());
    manager.stopAccelerometerUpdates();
}

TEST_F(SensorsTest, PausePressesCountBetweenPolls) {
    ProbeGameControllerFramework();
    host::GameController& pad = host::GameController::connect(1);
    PollGameControllers();  // installs the pause handler
    struct Case {
        int presses;
        bool pressed;
    } cases[] = {{1, true}, {0, false}, {2, false}, {3, true}};
    for (const Case& c : cases) {
        for (int i = 0; i < c.presses; ++i) pad.pressPause();
        s_Keys.clear();
        PollGameControllers();
        EXPECT_EQ(Pressed("joystick 1 button 0"), c.pressed) << c.presses;
        EXPECT_EQ(Pressed("joystick button 0"), c.pressed) << c.presses;
    }
}

TEST_F(SensorsTest, ButtonsAndAxesOfTheSecondController) {
    ProbeGameControllerFramework();
    host::GameController::connect(2).setPressed(host::GameController::kX, true);
    host::GameController::connect(2).setAxis(host::GameController::kLeftY, 0.5f);
    PollGameControllers();
    EXPECT_TRUE(Pressed("joystick 2 button 15"));
    EXPECT_TRUE(Pressed("joystick button 15"));
    EXPECT_FALSE(Pressed("joystick 1 button 15"));
    EXPECT_FALSE(Pressed("joystick 2 button 14"));
    bool sawAxis = false;
    for (const auto& [which, value] : s_Axes)
        if (which == 201) {
            sawAxis = true;
            EXPECT_FLOAT_EQ(value, -0.5f);
        }
    EXPECT_TRUE(sawAxis) << "the stick's y is turned so up is negative";

    // A standard gamepad reports its d-pad as the two axes, without triggers.
    s_Keys.clear();
    s_Axes.clear();
    host::GameController& standard = host::GameController::connect(1);
    standard.setExtended(false);
    standard.setPressed(host::GameController::kDpadLeft, true);
    standard.setPressed(host::GameController::kLeftTrigger, true);
    PollGameControllers();
    EXPECT_TRUE(Pressed("joystick 1 button 7"));
    bool ignored;
    EXPECT_FALSE(KeyState(AppKeyCodeForName("joystick 1 button 10"), ignored));
    EXPECT_EQ(s_Axes.front(), std::make_pair(100, -1.0f));
}

TEST_F(SensorsTest, WithoutControllersOrTheirFrameworkThePollDoesNothing) {
    ProbeGameControllerFramework();
    PollGameControllers();
    EXPECT_TRUE(s_Keys.empty());
    ResetMotionSensorsForTesting();
    host::GameController::setFrameworkAvailableForTesting(false);
    ProbeGameControllerFramework();
    host::GameController::connect(1).setPressed(host::GameController::kA, true);
    PollGameControllers();
    EXPECT_TRUE(s_Keys.empty());
    EXPECT_TRUE(s_Axes.empty());
}

TEST_F(SensorsTest, LocationRecordsAndFailures) {
    InstallLocationServiceDelegate();
    EXPECT_EQ(GetLocationServiceStatus(), 0);
    host::LocationManager::shared().deliverLocation(host::Location{100.5, 48.5, -2.25, 30, 5, 10});
    EXPECT_EQ(GetLocationServiceStatus(), 2);
    EXPECT_DOUBLE_EQ(GetLastLocation().timestamp, 100.5);
    EXPECT_FLOAT_EQ(GetLastLocation().longitude, -2.25f);
    EXPECT_FLOAT_EQ(GetLastLocation().verticalAccuracy, 10);
    host::LocationManager::shared().deliverFailure("denied");
    EXPECT_EQ(GetLocationServiceStatus(), 3);
    EXPECT_EQ(GetHeadingServiceStatus(), 3);
    EXPECT_FLOAT_EQ(GetLastLocation().latitude, 48.5f) << "the record keeps its last values";
    EXPECT_EQ(host::LocationManager::shared().distanceFilter(), 500);
}

}  // namespace
