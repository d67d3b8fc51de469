#include "Game/Utilities/OrientationLock.h"

#include <string>

#include "ScriptAPI/Object.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

namespace Game {

void OrientationLock::Follow(DeviceOrientation orientation) {
    if (orientation == DeviceOrientation::Unknown || orientation == DeviceOrientation::FaceUp ||
        orientation == DeviceOrientation::FaceDown)
        return;
    heldOrientation = orientation;
}

void OrientationLock::Turn(OrvanEngine::ScreenOrientation orientation) {
    OrvanEngine::Screen::set_orientation(orientation);
    OrvanEngine::RunSummary::Append(sr::Str(SummaryKey),
                                    sr::Str(std::to_string(OrvanEngine::Time::get_frameCount()) + " " +
                                            std::to_string(static_cast<int32_t>(orientation))));
}

void OrientationLock::ApplyOrientation() {
    if (portraitAllowed && IsPortrait(heldOrientation))
        Turn(static_cast<OrvanEngine::ScreenOrientation>(heldOrientation));
    if (landscapeAllowed && IsLandscape(heldOrientation))
        Turn(static_cast<OrvanEngine::ScreenOrientation>(heldOrientation));
}

void OrientationLock::LockFamily(DeviceOrientation orientation) {
    if (IsPortrait(orientation)) {
        landscapeAllowed = false;
        portraitAllowed = true;
    } else if (IsLandscape(orientation)) {
        landscapeAllowed = true;
        portraitAllowed = false;
    }
}

void OrientationLock::SetLocked(bool locked) {
    if (locked) LockFamily(heldOrientation);
    else Unlock();
}

void OrientationLock::Unlock() {
    Turn(OrvanEngine::ScreenOrientation::AutoRotation);
    landscapeAllowed = true;
    portraitAllowed = true;
}

bool OrientationLock::IsDeviceNotLandscape() {
    return !IsLandscape(OrvanEngine::Input::get_deviceOrientation());
}

}  // namespace Game
