#include "Game/Menus/MenuCameraFocus.h"

#include "Game/Framework/EventBus.h"

namespace Game {

using OrvanEngine::GameObject;

sr::Ref<CameraFocusTarget> MenuCameraFocus::FindFocusTarget(const sr::Ref<GameObject>& stage, int32_t which) {
    if (stage == nullptr) return nullptr;
    const auto part = sr::Str(which == 0 ? FocusNameFrom : FocusNameTo);
    for (const sr::Ref<CameraFocusTarget>& target : *stage->GetComponentsInChildren<CameraFocusTarget>(true)) {
        if (target->get_gameObject()->get_name()->Contains(part)) return target;
    }
    return nullptr;
}

void MenuCameraFocus::StartFocus(const sr::Ref<GameObject>& stage, int32_t first, int32_t second, int32_t direction) {
    StartCoroutine(FocusTask(stage, first, second, direction));
}

sr::Coro MenuCameraFocus::FocusTask(sr::Ref<GameObject> stage, int32_t first, int32_t second, int32_t direction) {
    while (MenuCamera::get_Current() == nullptr) co_yield nullptr;
    const auto camera = MenuCamera::get_Current();
    camera->SetTargets(FindFocusTarget(stage, 0), FindFocusTarget(stage, 1));
    camera->StartBlend(BlendTime);
    camera->PlaceMarkers(direction);
    camera->MoveAlong(direction, first, second);
}

void MenuCameraFocus::Start() {
    EventBus::Listen<Events::GameFlowStateSettled>(sr::Ref<System::Object>(this), EventBusPriority::Last);
}

void MenuCameraFocus::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void MenuCameraFocus::OnGameFlowStateSettled(GameFlowState state) {
    const auto camera = MenuCamera::get_Current();
    if (state != GameFlowState::Menu || Stage == nullptr || camera == nullptr) return;
    camera->SetTargets(FindFocusTarget(Stage, 0), FindFocusTarget(Stage, 1));
    camera->PlaceMarkers(0);
    MenuCamera::Activate(camera);
}

}  // namespace Game
