#include "Game/Menus/MenuCameraFocus.h"

#include "Game/Cameras/MainCamera.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Tween/TweenEngine.h"
#include "Game/Tween/TweenTypes.h"
#include "Game/Utilities/UnscaledTime.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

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

namespace Game {

using OrvanEngine::Vector3;

sr::Ref<OrvanEngine::Transform> MenuCamera::Rig() {
    const sr::Ref<MainCamera> rig = OrvanEngine::Object::FindObjectOfType<MainCamera>();
    return rig != nullptr ? rig->get_transform() : nullptr;
}

bool MenuCamera::PointOf(const FocusRef& target, int32_t index, Vector3& point) {
    if (target == nullptr) return false;
    const sr::Ref<OrvanEngine::Transform> transform = target->get_transform();
    const int32_t count = transform->get_childCount();
    if (count == 0) {
        point = transform->get_position();
        return true;
    }
    if (index < 0 || index >= count) return false;
    point = transform->GetChild(index)->get_position();
    return true;
}

void MenuCamera::Activate(const sr::Ref<MenuCamera>& camera) {
    if (camera == nullptr) return;
    camera->active = true;
    if (camera->markersFor >= 0 && (camera->state & kBusyBit) == 0) camera->StandAt(camera->eyeMarker, camera->lookMarker);
}

void MenuCamera::PlaceMarkers(int32_t index) {
    Vector3 eye, look;
    // A target without that point keeps its marker where it was.
    if (PointOf(From, index, eye)) eyeMarker = eye;
    if (PointOf(To, index, look)) lookMarker = look;
    markersFor = index;
}

void MenuCamera::MoveAlong(int32_t index, int32_t first, int32_t second) {
    ++moves;
    const sr::Ref<OrvanEngine::Transform> rig = Rig();
    if (rig == nullptr) return;
    moveEye = rig->get_position();
    moveLook = moveEye + rig->get_forward() * (lookMarker - eyeMarker).get_magnitude();
    eyeEasing = first;
    lookEasing = second;
    moveElapsed = 0;
    state |= kBusyBit;
    OrvanEngine::RunSummary::Append(sr::Str(MovesSummaryKey),
                                    sr::Str(std::to_string(OrvanEngine::Time::get_frameCount()) + " to " +
                                            std::to_string(index) + " over " + std::to_string(blendTime).substr(0, 4)));
    if (blendTime <= 0) Update();
}

sr::Ref<MainCamera> MenuCamera::MovedRig() {
    if (m_MovedRig == nullptr || !m_MovedRig->get_gameObject()->get_activeInHierarchy())
        m_MovedRig = OrvanEngine::Object::FindObjectOfType<MainCamera>();
    return m_MovedRig;
}

void MenuCamera::StandAt(const Vector3& eye, const Vector3& look) {
    const sr::Ref<MainCamera> rig = MovedRig();
    if (rig == nullptr || GameFlowManager::get_CurrentState() != GameFlowState::Menu) return;
    rig->StandAt(eye, look);
}

// The move in real time, so that a paused game still shows it.
void MenuCamera::Update() {
    if ((state & kBusyBit) == 0) return;
    moveElapsed += UnscaledTime::get_DeltaTime();
    const float t = blendTime > 0 ? OrvanEngine::Mathf::Clamp01(moveElapsed / blendTime) : 1.f;
    const auto ease = [t](int32_t kind) {
        return kind >= 0 && kind < int32_t(EasingKind::Punch) ? TweenEngine::CurveOf(EasingKind(kind))(0.f, 1.f, t) : t;
    };
    StandAt(Vector3::Lerp(moveEye, eyeMarker, ease(eyeEasing)),
            Vector3::Lerp(moveLook, lookMarker, ease(lookEasing)));
    if (t < 1.f) return;
    state &= ~kBusyBit;
    OrvanEngine::RunSummary::Append(sr::Str(MovesSummaryKey),
                                    sr::Str(std::to_string(OrvanEngine::Time::get_frameCount()) + " arrived"));
}

}  // namespace Game
