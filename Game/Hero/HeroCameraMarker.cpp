#include "Game/Hero/HeroCameraMarker.h"

#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/MainCamera.h"
#include "Game/Framework/EventBus.h"
#include "Game/Hero/CameraFacingMarkers.h"
#include "Game/Hero/CharacterMenuAnimationsControl.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Vector3;

void HeroCameraMarker::Start() {
    Renderers = RendererList::New();
    for (const auto& renderer : *GetComponentsInChildren<OrvanEngine::Renderer>()) Renderers->Add(renderer);
    EventBus::Listen<Events::GameFlowStateChanged>(sr::Ref<System::Object>(this));
}

void HeroCameraMarker::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void HeroCameraMarker::SetVisible(bool visible) {
    if (visible == Visible) return;
    if (Renderers != nullptr)
        for (const auto& renderer : *Renderers)
            if (renderer != nullptr) renderer->set_enabled(visible);
    Visible = visible;
}

void HeroCameraMarker::Step() {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    const sr::Ref<OrvanEngine::Transform> camera = MainCameraTransform();
    if (hero == nullptr || camera == nullptr) return;
    bool show = false;
    if (!hero->get_IsInSpecialMode()) {
        const sr::Ref<CharacterMotionStateMachine> machine = hero->get_StateMachine();
        const sr::Ref<CharacterMotionState> state = machine != nullptr ? machine->Peek() : nullptr;
        show = state == nullptr || !state->HoldsTransform();
    }
    SetVisible(show);
    const sr::Ref<OrvanEngine::Transform> tagged = PlayerCharacter::get_TaggedTransform();
    if (tagged == nullptr) return;
    Vector3 anchor = tagged->get_position();
    const sr::Ref<CharacterMenuAnimationsControl> menu = PlayerCharacter::get_MenuAnimationsControl();
    const sr::Ref<OrvanEngine::Transform> model = PlayerCharacter::get_ModelTransform();
    if (menu != nullptr && menu->get_enabled() && model != nullptr) anchor.y = model->get_position().y;
    else if (hero->get_Tracker() != nullptr) anchor.y = hero->get_Tracker()->get_Pose().position.y;
    else return;
    const Vector3 toCamera = (camera->get_position() - anchor).get_normalized();
    get_transform()->set_position(anchor + toCamera * Offset);
    get_transform()->set_rotation(tagged->get_rotation());
}

}  // namespace Game
