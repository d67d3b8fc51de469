#include "Game/Hero/CharacterHandling.h"

#include "Game/Hero/CharacterNames.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"

namespace Game {

void CharacterHandling::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    if (sequenceCurve == nullptr) sequenceCurve = OrvanEngine::AnimationCurve::Straight(0, 0, 1, 1);
}

sr::Ref<MotionProfile> CharacterHandling::MakeSpringCurve(float height) {
    if (arcCurve == nullptr) arcCurve = sr::New<OrvanEngine::AnimationCurve>();
    if (arcCurve->get_length() > 0) {
        const OrvanEngine::Keyframe first = (*arcCurve->get_keys())[0];
        arcCurve->MoveKey(0, OrvanEngine::Keyframe(0, height, 0, first.get_outSlope()));
    }
    return sr::New<CurveProfile>(arcCurve, 0.f);
}

SequenceProfile CharacterHandling::GetSequenceProfile(float t) const {
    const float v = SpeedAtTime(t);
    const float total = sequenceDuration;
    const float lead = total * sequenceLeadFraction;
    const float distance = DistanceBetween(t, total);
    return SequenceProfile(total, v, lead, v, (distance - lead * v) / (total - lead), distance);
}

RollTiming CharacterHandling::GetRollTiming(float runTime) const {
    RollTiming timing;
    timing.Duration = RollDuration;
    timing.RunSpeed = SpeedAt(runTime);
    timing.HoldTime = RollDuration * RollHoldFraction;
    timing.HoldSpeed = timing.RunSpeed;
    timing.Distance = RollDistance;
    const float rolling = timing.Duration - timing.HoldTime;
    timing.RollSpeed = rolling > 0 ? (timing.Distance - timing.HoldTime * timing.RunSpeed) / rolling : timing.RunSpeed;
    return timing;
}

void CharacterHandling::Start() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::RunStarted>(self);
    EventBus::Listen<Events::HudTimerElapsed>(self);
    PlayerCharacter::FindCharacter();
}

void CharacterHandling::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

}  // namespace Game
