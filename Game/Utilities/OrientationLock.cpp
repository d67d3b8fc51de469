#include "Game/Utilities/OrientationLock.h"

#include "ScriptAPI/Object.h"

namespace Game {

void OrientationLock::Follow(DeviceOrientation orientation) {
    if (orientation == DeviceOrientation::Unknown || orientation == DeviceOrientation::FaceUp ||
        orientation == DeviceOrientation::FaceDown)
        return;
    heldOrientation = orientation;
}

void OrientationLock::ApplyOrientation() {
    if (portraitAllowed && IsPortrait(heldOrientation))
        OrvanEngine::Screen::set_orientation(static_cast<OrvanEngine::ScreenOrientation>(heldOrientation));
    if (landscapeAllowed && IsLandscape(heldOrientation))
        OrvanEngine::Screen::set_orientation(static_cast<OrvanEngine::ScreenOrientation>(heldOrientation));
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
    OrvanEngine::Screen::set_orientation(OrvanEngine::ScreenOrientation::AutoRotation);
    landscapeAllowed = true;
    portraitAllowed = true;
}

bool OrientationLock::IsDeviceNotLandscape() {
    return !IsLandscape(OrvanEngine::Input::get_deviceOrientation());
}

}  // namespace Game
