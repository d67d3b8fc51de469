#include "Game/Hero/CharacterMotionState.h"

#include "Game/Framework/FlowServices.h"
#include "Game/Hero/AirborneMotionState.h"
#include "Game/Hero/BossSpringLaunchState.h"
#include "Game/Hero/CharacterMotionStates.h"
#include "Game/Hero/CrashState.h"
#include "Game/Hero/SpringLaunchState.h"
#include "Game/Hero/SpringLaunchStates.h"

using namespace OrvanEngine;

namespace Game {

CharacterMotionState::StateRef CharacterMotionState::OnFatalHit(const sr::Ref<CharacterHandling>&,
                                                                const sr::Ref<SplineTracker>& tracker, int32_t cause,
                                                                const sr::Ref<Component>& obstacle) {
    if (obstacle != nullptr)
        GameAnalytics::LogEvent(FatalHitEvent, obstacle->GetClass()->Name());
    else
        GameAnalytics::LogEvent(FatalHitEvent, NoObstacleText);
    return sr::New<CrashState>(tracker, cause);
}

CharacterMotionState::StateRef CharacterMotionState::OnSpringHit(const sr::Ref<CharacterPathController>&,
                                                                 const sr::Ref<CharacterHandling>&,
                                                                 const sr::Ref<CharacterMotion>& motion, int32_t kind,
                                                                 int32_t valueA, int32_t valueB) {
    if (kind == BossSpringLaunchState::kBossSpring) return AirborneMotionState::Create<BossSpringLaunchState>(motion);
    return AirborneMotionState::Create<SpringLaunchState>(motion, kind, valueA, valueB);
}

}  // namespace Game
