#include "Game/Hero/CameraFacingMarkers.h"

#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/MainCamera.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Settings/DeviceFeatureTable.h"
#include "Game/Settings/DeviceSettings.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Object.h"

namespace Game {

using OrvanEngine::Vector3;

sr::Ref<OrvanEngine::Transform> TowardCameraOffset::CurrentCamera() {
    if (const sr::Ref<MainCamera> rig = CameraManager::get_Rig(); rig != nullptr) return rig->get_transform();
    const sr::Ref<OrvanEngine::Camera> main = OrvanEngine::Camera::get_main();
    return main != nullptr ? main->get_transform() : nullptr;
}

void TowardCameraOffset::Start() {
    if (!DeviceFeatureTable::IsFeatureEnabled(TowardCameraFeature)) {
        OrvanEngine::Object::Destroy(get_gameObject());
        return;
    }
    CameraTransform = CurrentCamera();
    get_transform()->set_localScale(Vector3(1, 1, 1) * Scale);
}

void TowardCameraOffset::Update() {
    const sr::Ref<OrvanEngine::Transform> parent = get_transform()->get_parent();
    if (parent == nullptr || CameraTransform == nullptr) return;
    const Vector3 p = parent->get_position();
    get_transform()->set_position(p + (CameraTransform->get_position() - p).get_normalized() * kDistance);
}

}  // namespace Game
