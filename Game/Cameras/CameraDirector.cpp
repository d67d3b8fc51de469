#include "Game/Cameras/CameraDirector.h"

#include <string>

#include "Game/Cameras/MainCamera.h"
#include "Game/Framework/Names.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/OrvanException.h"

namespace Game {

sr::Ref<MainCamera> CameraDirector::FindRig() {
    sr::Ref<OrvanEngine::GameObject> tagged;
    try {
        tagged = OrvanEngine::GameObject::FindGameObjectWithTag(sr::Str(Names::MainCameraTag));
    } catch (const sr::ScriptError&) {
        return nullptr;  // the tag is not defined
    }
    return tagged != nullptr ? tagged->GetComponent<MainCamera>() : nullptr;
}

void CameraDirector::Init() {
    rig = FindRig();
    if (rig == nullptr)
        throw sr::Error<OrvanEngine::OrvanException>(GetClass()->Name() + std::string(" on ") +
                                                     get_gameObject()->get_name()->ToUtf8() +
                                                     ": no MainCamera rig tagged \"" +
                                                     std::string(Names::MainCameraTag) + "\"");
    renderCamera = rig->GetComponentInChildren<OrvanEngine::Camera>();
}

void CameraDirector::Request(const sr::Ref<GameCamera>& camera, float blendTime) {
    if (camera == nullptr) return;
    requestedCamera = camera;
    requestedBlendTime = blendTime;
}

void CameraDirector::Update() {
    if (rig == nullptr || requestedCamera == nullptr) return;
    if (rig->get_Current().get() != requestedCamera.get()) rig->BlendTo(requestedCamera, requestedBlendTime);
}

}  // namespace Game
