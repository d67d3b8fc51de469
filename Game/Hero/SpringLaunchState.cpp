#include "Game/Hero/SpringLaunchState.h"

#include "Game/Framework/EventBus.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Hero/SpringFlightStates.h"
#include "Game/Hero/SpringLaunchStates.h"
#include "Game/Hero/SpringTargetsState.h"
#include "Game/Hero/SpringTrickState.h"
#include "Game/Track/Spring.h"
#include "Game/Track/SpringServices.h"
#include "Game/Track/TrackGenerator.h"
#include "Game/Utilities/GameUtil.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Vector3.h"

using namespace OrvanEngine;

namespace Game {

using StateRef = CharacterMotionState::StateRef;

void SpringLaunchState::Enter() {
    CaptureFlatForward();
    // Where the targets were to come up is the last flight's news: this
    // flight's shot tells its own.
    SpringTargetsState::ClearPendingSpawn();
    lastHeight = StartSpringCurve();
    EventBus::Send<Events::SpringLaunched>(springKind);
    EventBus::Send<Events::HeroLaunched>(springKind);
    // A spring taken ends a guided stage: the tutorial takes its hints away
    // and says the stage is done.
    EventBus::Send<Events::CharacterCueA>();
    EventBus::Send<Events::CharacterCueB>();
    SpringFlight::PassCheckpoint();
    EventBus::Send<Events::SpringUsed>();
    EventBus::Send<Events::SpringLaunchStarted>();
}

TransformPose SpringLaunchState::GetPose(CharacterMotionContext context) {
    const float h = motion->get_Value();
    const float peak = peakHeight;
    if (phase == 0 && h < peak) {
        phase = 1;
        BeginDescentPlan();
        drift = 0;
    }
    if (h < peak) {
        if (SpringOverlay::IsIdle()) RequestNextState(context.Machine);
        return context.Pose;
    }
    peakHeight = Mathf::Max(h, peakHeight);
    motion->SetSpeedOverride(0);
    const TransformPose pose = SpringFlight::Raised(context, h - lastHeight);
    motion->Advance(false);
    lastHeight = h;
    return pose;
}

bool SpringLaunchState::AuxiliaryQuery() {
    const sr::Ref<Camera> camera = Camera::get_main();
    return camera != nullptr && Vector3::Dot(camera->get_transform()->get_forward(), Vector3(0, 1, 0)) > 0.7f;
}

void SpringLaunchState::BeginDescentPlan() {
    if (!planDescent) return;
    if (const sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling(); handling != nullptr)
        handling->StartCoroutine(DescentPlanTask(sr::Ref<SpringLaunchState>(this)));
}

sr::Coro SpringLaunchState::DescentPlanTask(sr::Ref<SpringLaunchState> state) {
    co_yield sr::New<WaitForEndOfFrame>();
    const float remainingTime = state->motion->get_Remaining();
    const float distance = SpringFlight::RampNow() * remainingTime;
    EventBus::Send<Events::RebuildTrackAhead>(sr::New<TrackRebuildRequest>(distance, state->springKind, state->springValueA,
                                                            state->springValueB));
}

StateRef SpringLaunchState::ChooseNextState() {
    if (springKind == SpringTV::kTargets) return Create<SpringTargetsState>(phase != 1, motion);
    return Create<SpringTrickState>(phase != 1, motion);
}

void SpringLaunchState::RequestNextState(const sr::Ref<CharacterMotionStateMachine>& machine) {
    RequestOn(machine, ChooseNextState());
}

}  // namespace Game
