#include "Game/Hero/CharacterMenuAnimationsControl.h"

#include "Game/Cameras/CameraServices.h"  // GestureGuide
#include "Game/Audio/MusicDirector.h"
#include "Game/Hero/CharacterAnimationControl.h"
#include "Game/Hero/CharacterNames.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/Names.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Coroutine.h"

namespace Game {

void CharacterMenuAnimationsControl::PlaceOutOfSight() {
    if (const sr::Ref<OrvanEngine::Transform> model = PlayerCharacter::get_ModelTransform(); model != nullptr)
        model->set_position(OutOfSight());
}

void CharacterMenuAnimationsControl::Awake() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::SceneReady>(self);
    EventBus::Listen<Events::GameFlowStateSettled>(self);
}

void CharacterMenuAnimationsControl::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void CharacterMenuAnimationsControl::OnGameFlowStateSettled(GameFlowState state) {
    if (state == GameFlowState::Menu) PlaceOutOfSight();
}

sr::Coro CharacterMenuAnimationsControl::ResetForRun() {
    StopAllCoroutines();
    return ResetRoutine();
}

sr::Coro CharacterMenuAnimationsControl::ResetRoutine() {
    EventBus::Send<Events::RunReset>();
    if (const sr::Ref<MusicDirector> music = MusicDirector::get_Instance(); music != nullptr) music->EndSpecialTrack();
    co_yield sr::New<OrvanEngine::WaitForEndOfFrame>();
    if (const sr::Ref<OrvanEngine::Transform> model = PlayerCharacter::get_ModelTransform(); model != nullptr) {
        model->set_position(OrvanEngine::Vector3::get_zero());
        model->set_rotation(OrvanEngine::Quaternion::get_identity());
    }
    if (const sr::Ref<CharacterAnimationControl> animation = PlayerCharacter::get_AnimationControl();
        animation != nullptr)
        animation->ResetRunCycles();
    co_yield sr::New<OrvanEngine::WaitForEndOfFrame>();
}

void CharacterMenuAnimationsControl::LeaveMenuNow() {
    if (const sr::Ref<OrvanEngine::Transform> model = PlayerCharacter::get_ModelTransform(); model != nullptr) {
        model->set_position(OrvanEngine::Vector3::get_zero());
        model->set_rotation(OrvanEngine::Quaternion::get_identity());
    }
}

sr::Coro CharacterMenuAnimationsControl::LeaveMenu() {
    float waited = 0;
    while (waited < leaveMenuTime) {
        co_yield nullptr;
        waited += OrvanEngine::Time::get_unscaledDeltaTime();
    }
}

sr::Coro CharacterMenuAnimationsControl::RunIn() {
    if (GestureGuide::IsShowing())
        return CueAfter(alternateIntroTarget, alternateIntroDelay);
    return CueAfter(introTarget, introDelay);
}

sr::Coro CharacterMenuAnimationsControl::CueAfter(sr::Ref<OrvanEngine::GameObject> target, float delay) {
    if (target != nullptr) {
        // The wait as a fraction of the delay, so that a changing frame time
        // still cues in the first frame that completes it.
        float progress = 0;
        while (delay > 0 && progress < 1.f) {
            co_yield nullptr;
            progress += OrvanEngine::Time::get_deltaTime() / delay;
        }
        if (target != nullptr) target->SendMessage(sr::Str(CharacterNames::Activate));
    }
    co_yield sr::New<OrvanEngine::WaitForEndOfFrame>();
}

}  // namespace Game
