#include "Game/Hero/MotionStates.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Hero/CharacterAudioControl.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/JumpState.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Hero/RollState.h"
#include "Game/Hero/SwipeLaneChangeState.h"
#include "Game/Hero/TumbleState.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/SendMessageOptions.h"

using namespace OrvanEngine;

namespace Game {

using StateRef = CharacterMotionState::StateRef;
using ObjectRef = CharacterMotionState::ObjectRef;

bool MotionStates::EffectActive() { return PowerupStates::get_AnyActive(); }

ObjectRef MotionStates::TrackingObject() {
    sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    return tracking != nullptr ? tracking->get_gameObject() : nullptr;
}

void MotionStates::FallOffTrack(const CharacterMotionContext& context, bool forceTumble) {
    if (EffectActive()) {
        context.Machine->Request(sr::New<JumpState>(context.Motion, TrackingObject(), 0.f));
    } else if (forceTumble) {
        context.Machine->ForceRequest(sr::New<TumbleState>());
    } else {
        context.Machine->Request(sr::New<TumbleState>());
    }
}

void MotionStates::SendToHero(const ObjectRef& hero, std::string_view message, const sr::Ref<System::Object>& value) {
    if (hero != nullptr) hero->SendMessage(sr::Str(message), value, SendMessageOptions::NoReceiverRequired);
}

bool MotionStates::RideCarrier(sr::Ref<LaneChangeState>& carrier, const CharacterMotionContext& context,
                               TransformPose& pose) {
    if (carrier == nullptr) return false;
    pose = carrier->GetPose(context);
    if (carrier->get_IsFinished()) {
        StateRef successor = carrier->get_Next() ? carrier->get_Next()() : nullptr;
        carrier = sr::Ref<LaneChangeState>(dynamic_cast<LaneChangeState*>(successor.get()));
    }
    return true;
}

StateRef MotionStates::RollIfAllowed(const ObjectRef& hero, const sr::Ref<CharacterMotion>& motion,
                                     const sr::Ref<CharacterHandling>& handling) {
    if (EffectActive() || handling == nullptr) return nullptr;
    if (motion->get_TimeSinceRoll() <= handling->RollRepeatDelay) return nullptr;
    return sr::New<RollState>(hero);
}

StateRef MotionStates::JumpIfAllowed(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero, float value) {
    if (EffectActive()) return nullptr;
    return sr::New<JumpState>(motion, hero, value);
}

StateRef MotionStates::AirSteer(sr::Ref<LaneChangeState>& carrier, const sr::Ref<SplineTracker>& tracker,
                  const sr::Ref<CharacterPathController>& path, int32_t direction, const ObjectRef& hero,
                  float duration, Vector3 from) {
    if (carrier != nullptr) {
        StateRef result = carrier->OnSteerGesture(tracker, path, direction, hero, duration);
        if (auto* lane = dynamic_cast<LaneChangeState*>(result.get())) carrier = sr::Ref<LaneChangeState>(lane);
    } else {
        sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
        StateRef made = LaneChangeState::CreateFromPosition(tracker, path, direction, hero, duration, from,
                                                            handling != nullptr ? handling->AirSteerValue : 3.f);
        carrier = sr::Ref<LaneChangeState>(dynamic_cast<LaneChangeState*>(made.get()));
    }
    if (sr::Ref<CharacterAudioControl> audio = PlayerCharacter::get_AudioControl(); audio != nullptr)
        audio->PlaySteerSound();
    return nullptr;
}

StateRef MotionStates::AirLaneChange(MotionStateFactory& next, sr::Ref<LaneChangeState>& carrier,
                                     const sr::Ref<CharacterMotion>& motion, const sr::Ref<SplineTracker>& tracker,
                                     const sr::Ref<CharacterPathController>& path, int32_t direction,
                                     const ObjectRef& hero, float duration, Vector3 from) {
    sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    const float factor = handling != nullptr ? handling->AirSteerLimit : 1.f;
    const float remaining = motion->get_Remaining();
    if (duration <= 0 || remaining / duration < factor * 0.5f) {
        next = [=] { return SwipeLaneChangeState::TryCreate(tracker, path, direction, hero, duration); };
        return nullptr;
    }
    return AirSteer(carrier, tracker, path, direction, hero, duration * Mathf::Min(remaining / duration, factor), from);
}

}  // namespace Game
