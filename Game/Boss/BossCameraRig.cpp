#include "Game/Boss/BossCameraRig.h"

#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/SpringBossCamera.h"
#include "Game/Framework/EventBus.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Object.h"

namespace Game {

sr::Ref<SpringBossCamera> BossCameraRig::FindShot() {
    if (const sr::Ref<CameraManager> manager = CameraManager::get_Instance(); manager != nullptr)
        if (auto* shot = dynamic_cast<SpringBossCamera*>(manager->launchCamera.get()); shot != nullptr)
            return sr::Ref<SpringBossCamera>(shot);
    return OrvanEngine::Object::FindObjectOfType<SpringBossCamera>();
}

void BossCameraRig::FocusOn(const sr::Ref<OrvanEngine::Transform>& anchor, float seconds) {
    focus = anchor;
    focusTime = seconds;
    ++focusCount;
    const sr::Ref<SpringBossCamera> shot = FindShot();
    if (shot == nullptr) return;
    shot->SetTarget(anchor);
    if (const sr::Ref<CameraManager> manager = CameraManager::get_Instance(); manager != nullptr)
        manager->Request(shot, kBlendTime);
    EventBus::Send<Events::BossCameraFocused>();
    StopAllCoroutines();
    StartCoroutine(Release(seconds));
}

sr::Coro BossCameraRig::Release(float seconds) {
    co_yield sr::New<OrvanEngine::WaitForSeconds>(seconds);
    EventBus::Send<Events::BossCameraReleased>();
}

}  // namespace Game
