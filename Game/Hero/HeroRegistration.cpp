#include "Game/Hero/HeroRegistration.h"

#include <array>
#include <map>
#include <string>

#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/Cameras/MainCamera.h"
#include "Game/Cameras/SpringBossCamera.h"
#include "Game/Framework/DataBuildHooks.h"
#include "Game/Framework/GameStatics.h"
#include "Game/Hero/AirborneMotionState.h"
#include "Game/Hero/BossAimEndState.h"
#include "Game/Hero/BossAimState.h"
#include "Game/Hero/BossSpringLaunchState.h"
#include "Game/Hero/CameraFacingMarkers.h"
#include "Game/Hero/CharacterAirborneParticles.h"
#include "Game/Hero/CharacterAnimationControl.h"
#include "Game/Hero/HeroAnimationChecks.h"
#include "Game/Hero/CharacterAttachment.h"
#include "Game/Hero/CharacterAudioControl.h"
#include "Game/Hero/CharacterDebugDrawer.h"
#include "Game/Hero/CharacterEffects.h"
#include "Game/Hero/CharacterGameStateControl.h"
#include "Game/Hero/CharacterHandling.h"
#include "Game/Hero/CharacterInputController.h"
#include "Game/Hero/CharacterMenuAnimationsControl.h"
#include "Game/Hero/CharacterMotion.h"
#include "Game/Hero/CharacterMotionContext.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterMotionStates.h"
#include "Game/Hero/CharacterParticles.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/CharacterSpringGesturePfxController.h"
#include "Game/Hero/CrashState.h"
#include "Game/Hero/AttackState.h"
#include "Game/Hero/DropState.h"
#include "Game/Hero/EffectRegistry.h"
#include "Game/Hero/FollowEffect.h"
#include "Game/Hero/HeroCameraMarker.h"
#include "Game/Hero/HeroRunReport.h"
#include "Game/Hero/JumpState.h"
#include "Game/Hero/LaneChangeState.h"
#include "Game/Hero/MotionStates.h"
#include "Game/Hero/PadBoostState.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Hero/RollState.h"
#include "Game/Hero/RunState.h"
#include "Game/Hero/SpringDescentState.h"
#include "Game/Hero/SpringFlightStates.h"
#include "Game/Hero/SpringLaunchState.h"
#include "Game/Hero/SpringLaunchStates.h"
#include "Game/Hero/SpringTargetsState.h"
#include "Game/Hero/SpringTrickState.h"
#include "Game/Hero/SwipeLaneChangeState.h"
#include "Game/Hero/TargetLungeState.h"
#include "Game/Hero/TargetReboundState.h"
#include "Game/Hero/TumbleState.h"
#include "Game/Track/TrackGenerator.h"

namespace Game {

void RegisterHeroClasses(sr::Image* i) {
    AddGameClass<CharacterAirborneParticles>(i);
    AddGameClass<CharacterAnimationControl>(i);
    AddGameClass<CharacterAttachmentA>(i);
    AddGameClass<CharacterAttachmentB>(i);
    AddGameClass<CharacterAudioControl>(i);
    AddGameClass<CharacterDebugDrawer>(i);
    AddGameClass<CharacterEffects>(i);
    AddGameClass<CharacterGameStateControl>(i);
    AddGameClass<CharacterHandling>(i);
    AddGameClass<CharacterInputController>(i);
    AddGameClass<CharacterMenuAnimationsControl>(i);
    AddGameClass<CharacterMotion>(i);
    AddGameClass<CharacterMotionContext>(i);
    AddGameClass<CharacterMotionState>(i);
    AddGameClass<CharacterMotionStateMachine>(i);
    AddGameClass<CharacterParticles>(i);
    AddGameClass<CharacterPathController>(i);
    AddGameClass<CharacterSplineTracker>(i);
    AddGameClass<CharacterSpringGesturePfxController>(i);
    AddGameClass<CharacterStateFlag>(i);
    AddGameClass<ClipSet>(i);
    AddGameClass<CrashState>(i);
    AddGameClass<DropState>(i);
    AddGameClass<AttackState>(i);
    AddGameClass<FollowEffect>(i);
    AddGameClass<ForcedRollState>(i);
    AddGameClass<HeroRunReport>(i);
    AddGameClass<JumpState>(i);
    AddGameClass<LaneChangeState>(i);
    AddGameClass<MotionStateUtil>(i);
    AddGameClass<MotionStates>(i);
    AddGameClass<PadBoostState>(i);
    AddGameClass<ParticlePlayer>(i);
    AddGameClass<ParticleSpinner>(i);
    AddGameClass<PlayerCharacter>(i);
    AddGameClass<PowerupStates>(i);
    AddGameClass<RewindState>(i);
    AddGameClass<RollState>(i);
    AddGameClass<RollTiming>(i);
    AddGameClass<RunState>(i);
    AddGameClass<ZoneRunState>(i);
    AddGameClass<ZoneEffect>(i);
    AddGameClass<ScriptedSequence>(i);
    AddGameClass<ScriptedStep>(i);
    AddGameClass<SequenceProfile>(i);
    AddGameClass<SideBumpState>(i);
    AddGameClass<SplineEndCheck>(i);
    AddGameClass<SwipeLaneChangeState>(i);
    i->Add<SwipeSide>();
    AddGameClass<TrackLanePath>(i);
    AddGameClass<TrackProgress>(i);
    AddGameClass<TrackingSample>(i);
    AddGameClass<TumbleState>(i);
    AddGameClass<VariantSet>(i);
    AddHeroAnimationChecks();
    // A handling's sequence leaves time for its tail: the lead fraction stays below 1.
    GetDataBuildHooks().AddCheck("handling sequence lead", [](const std::vector<BuiltObjectView>& objects,
                                                         std::vector<DataBuildFault>& faults) {
    for (const BuiltObjectView& built : objects)
        if (auto* handling = dynamic_cast<CharacterHandling*>(built.object.get());
            handling != nullptr && !handling->get_IsValid())
            faults.push_back(DataBuildFault{built.file, built.name, built.line,
                                            "a handling's sequenceLeadFraction must stay below 1"});
    });
    // A scene with the hero holds one of each timed power: their readers ask
    // the one instance.
    GetDataBuildHooks().AddCheck("hero timed powers", [](const std::vector<BuiltObjectView>& objects,
                                                    std::vector<DataBuildFault>& faults) {
    std::map<std::string, const BuiltObjectView*> heroes;
    std::map<std::string, std::array<int, 4>> counts;
    for (const BuiltObjectView& built : objects) {
        OrvanEngine::Object* object = built.object.get();
        if (dynamic_cast<CharacterSplineTracker*>(object) != nullptr) heroes.emplace(built.file, &built);
        std::array<int, 4>& count = counts[built.file];
        count[0] += dynamic_cast<MarkerEventState*>(object) != nullptr;
        count[1] += dynamic_cast<TimedEffectState*>(object) != nullptr;
        count[2] += dynamic_cast<TimedUpgradeStateA*>(object) != nullptr;
        count[3] += dynamic_cast<TimedUpgradeStateB*>(object) != nullptr;
    }
    constexpr const char* kNames[] = {"MarkerEventState", "TimedEffectState", "TimedUpgradeStateA",
                                      "TimedUpgradeStateB"};
    for (const auto& [file, hero] : heroes)
        for (size_t k = 0; k < 4; ++k)
            if (counts[file][k] != 1)
                faults.push_back(DataBuildFault{file, hero->name, hero->line,
                                                "the hero's scene holds " + std::to_string(counts[file][k]) + " " +
                                                    kNames[k] + ", not one"});
    });
    AddGameClass<EffectRegistry>(i);
    AddGameClass<TargetLungeState>(i);
    AddGameClass<TargetReboundState>(i);
    AddGameClass<FlightRandom>(i);
    AddGameClass<AirborneMotionState>(i);
    AddGameClass<SpringLaunchState>(i);
    AddGameClass<BossSpringLaunchState>(i);
    AddGameClass<DescentSpeedProfile>(i);
    AddGameClass<SpringDescentState>(i);
    AddGameClass<SpawnSwitch>(i);
    AddGameClass<SpringTrickState>(i);
    AddGameClass<SpringTargetsState>(i);
    AddGameClass<BossAimState>(i);
    AddGameClass<BossAimEndState>(i);
    AddGameClass<TowardCameraOffset>(i);
    AddGameClass<HeroCameraMarker>(i);
}

}  // namespace Game
