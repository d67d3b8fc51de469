#include "Game/Hero/AirborneMotionState.h"

#include "Game/Framework/EventBus.h"
#include "Game/Hero/CharacterMotionContext.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Hero/SpringLaunchStates.h"
#include "Game/Track/MotionProfile.h"
#include "Game/Utilities/GameUtil.h"
#include "ScriptAPI/Transform.h"

using namespace OrvanEngine;

namespace Game {

using StateRef = CharacterMotionState::StateRef;

void AirborneMotionState::Subscribe() { EventBus::Listen<Events::TrackRebuilt>(sr::Ref<System::Object>(this)); }

void AirborneMotionState::StopListeningForRebuild() {
    EventBus::Unlisten<Events::TrackRebuilt>(sr::Ref<System::Object>(this));
}

void AirborneMotionState::RequestOn(const sr::Ref<CharacterMotionStateMachine>& machine, const StateRef& state) {
    if (machine != nullptr) machine->Request(state);
    // Turned down, it would hear the flight's events for ever.
    if (machine == nullptr || machine->GetPending().get() != state.get()) EventBus::RemoveAllListeners(state);
}

sr::Ref<CharacterMotionStateMachine> AirborneMotionState::HeroMachine() {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    return hero != nullptr ? hero->get_StateMachine() : nullptr;
}

void AirborneMotionState::CaptureFlatForward() {
    const sr::Ref<Transform> model = PlayerCharacter::get_ModelTransform();
    Vector3 forward = model != nullptr ? model->get_forward() : Vector3(0, 0, 1);
    forward.y = 0;
    flatForward = forward.get_normalized();
}

float AirborneMotionState::StartSpringCurve() {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    const sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    if (handling == nullptr) return 0.f;
    const sr::Ref<MotionProfile> curve = handling->MakeSpringCurve(hero != nullptr ? hero->get_HeightAboveTrack() : 0.f);
    motion->SetCurve(curve);
    return curve->Evaluate(0);
}

}  // namespace Game
