#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Follows how the device is held (lying flat or unknown keeps the last
// upright orientation) and can lock the screen to that orientation's
// family, portrait or landscape. The scene decides which screens turn the
// screen and lock it: its panels' events call the operations by name.
class OrientationLock : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(OrientationLock, OrvanEngine::ScriptBehaviour);

public:
    using DeviceOrientation = OrvanEngine::DeviceOrientation;

    SR_FIELD(DeviceOrientation, heldOrientation) = DeviceOrientation::Portrait;
    SR_FIELD(bool, landscapeAllowed) = true;
    SR_FIELD(bool, portraitAllowed) = true;

    // Takes a device orientation as the held one when it is upright.
    void Follow(DeviceOrientation orientation);
    // Turns the screen to the held orientation when its family is allowed.
    void ApplyOrientation();
    void SetLocked(bool locked);
    void LockFamily(DeviceOrientation orientation);
    void Unlock();
    static bool IsSystemRotationLocked() { return false; }
    // Whether the device is held other than landscape left or right.
    static bool IsDeviceNotLandscape();

    // Each orientation the screen is turned to, "FRAME ORIENTATION" (the
    // screen orientation's value, 1 to 5), in a headless run's summary.
    static constexpr const char* SummaryKey = "screen orientations";

    SR_METHOD(ApplyOrientation);
    SR_METHOD(SetLocked);
    SR_METHOD(Unlock);

protected:
    SR_METHOD(Update);
    void Update() { Follow(OrvanEngine::Input::get_deviceOrientation()); }

private:
    static void Turn(OrvanEngine::ScreenOrientation orientation);
    static bool IsPortrait(DeviceOrientation o) {
        return o == DeviceOrientation::Portrait || o == DeviceOrientation::PortraitUpsideDown;
    }
    static bool IsLandscape(DeviceOrientation o) {
        return o == DeviceOrientation::LandscapeLeft || o == DeviceOrientation::LandscapeRight;
    }
};

}  // namespace Game
