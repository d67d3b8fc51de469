#include "Game/Cameras/CameraParts.h"

#include "Game/Settings/DeviceFeatureTable.h"
#include "Game/Track/TrackServices.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Object.h"

namespace Game {

void FarClipOverride::Start() {
    if (!DeviceFeatureTable::IsFeatureEnabled(FarClipFeatureName)) return;
    if (const sr::Ref<OrvanEngine::Camera> camera = GetComponent<OrvanEngine::Camera>(); camera != nullptr)
        camera->set_farClipPlane(farClip);
}

void SelfDestroyingObject::Start() { OrvanEngine::Object::Destroy(sr::Ref<OrvanEngine::Object>(get_gameObject())); }

}  // namespace Game
