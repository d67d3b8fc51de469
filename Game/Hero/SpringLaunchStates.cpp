#include "Game/Hero/SpringLaunchStates.h"

#include "Game/Hero/CharacterMotionContext.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Hero/SpringFlightStates.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Track/TrackGenerator.h"
#include "Game/Utilities/GameUtil.h"

using namespace OrvanEngine;

namespace Game {

// ---- the flights' random sources

sr::Ref<System::Random> FlightRandom::Make() {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    const sr::Ref<TrackGenerator> generator = hero != nullptr ? hero->get_Generator() : nullptr;
    const int32_t seed = generator != nullptr ? generator->get_Seed() : 0;
    return sr::New<System::Random>(seed + made++);
}

// ---- what every flight state shares

namespace SpringFlight {

// A spring is the run's checkpoint: its jingle plays and the held rings are
// banked.
void PassCheckpoint() {
    if (const sr::Ref<CharacterAudioControl> audio = PlayerCharacter::get_AudioControl(); audio != nullptr)
        audio->PlaySpringSound();
    EventBus::Send<Events::RingTransfer>();  // the held rings fly to the counter before they are banked
    EventBus::Send<Events::CheckpointReached>();
}

// A move of the context's pose straight up by the curve's change.
TransformPose Raised(const CharacterMotionContext& context, float by) {
    TransformPose pose = context.Pose;
    pose.position = pose.position + Vector3(0, 1, 0) * by;
    return pose;
}

float RampNow() {
    const sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    return handling != nullptr ? handling->GetRampValue(GameFlowManager::get_RunTime()) : 0.f;
}

}  // namespace SpringFlight

// ---- the descent

sr::Ref<DescentSpeedProfile> DescentSpeedProfile::Plan(float distance, float duration, float endSpeed) {
    // With no time left there is nothing to spread the distance over.
    const float start = duration > 0 ? 2.f * distance / duration - endSpeed : endSpeed;
    return sr::New<DescentSpeedProfile>(duration, start, endSpeed);
}

float DescentSpeedProfile::Evaluate(float remaining) const {
    return GameUtil::MapRangeClamped(remaining, duration, 0, startSpeed, endSpeed);
}

}  // namespace Game
