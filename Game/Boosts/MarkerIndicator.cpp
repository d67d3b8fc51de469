#include "Game/Boosts/MarkerIndicator.h"

#include "Game/Boosts/MarkerEventState.h"
#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/Framework/EventBus.h"
#include "Game/Hero/CharacterAnimationControl.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/PlayerCharacter.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvanEngine;

namespace Game {

using TimedPowerups::FollowShown;
using TimedPowerups::SetChildrenActive;

void MarkerIndicator::Start() { EventBus::Listen<Events::GameFlowStateSettled>(sr::Ref<System::Object>(this)); }

void MarkerIndicator::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void MarkerIndicator::SetHeld(bool value) {
    Held = value;
    SetChildrenActive(get_transform(), value);
}

void MarkerIndicator::OnGameFlowStateSettled(GameFlowState state) {
    if (state == GameFlowState::Paused) return;
    Held = false;
    Shown = false;
    SetChildrenActive(get_transform(), false);
}

void MarkerIndicator::Update() {
    sr::Ref<CharacterAnimationControl> animation = PlayerCharacter::get_AnimationControl();
    if (animation == nullptr) return;
    const int32_t character = CharacterSelection::get_CurrentCharacter();
    const bool drops = animation->get_IsBall() && (character < 12 || character > 14);
    const sr::Ref<Transform> transform = get_transform();
    Vector3 position = transform->get_localPosition();
    position.y = BaseHeight + (drops ? BallDrop : 0.f);
    transform->set_localPosition(position);
    if (Held) return;
    const sr::Ref<ScriptedStep> step = ScriptedSequence::get_CurrentStep();
    const bool show = MarkerEventState::get_IsActive() || (step != nullptr && step->get_HasPositiveValue());
    FollowShown(transform, show, MarkerEventState::get_Blinking(), Shown, BlinkPhase);
}

}  // namespace Game
