#include "Game/Track/Obstacles.h"

#include "Game/Audio/GameAudioManager.h"
#include "Game/Hero/CharacterHandling.h"
#include "Game/Hero/CharacterMotionStates.h"
#include "Game/Hero/SwipeLaneChangeState.h"
#include "Game/Hero/JumpState.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Track/TrackObstacle.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Rigidbody.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Bounds;
using OrvanEngine::Vector3;

// ---- the breakable obstacle

sr::Ref<HitResponse> BreakableObstacle::MakeResolver() { return sr::New<BreakableObstacleResolver>(); }

void BreakableObstacle::Strike(const sr::Ref<CharacterSplineTracker>& hero, bool flag) {
    if (!flag) {
        HideRenderers();
        const Bounds box = ColliderBox(get_gameObject());
        if (box.get_size() != Vector3(0, 0, 0)) PlayImpact(hero, box);
    }
    Release();
}

void DebrisObstacleResolver::Decide(const sr::Ref<System::Object>&, bool hasRings, bool inGrace, float) {
    if (inGrace) kind = HitResponseKind::NoHit;
    else if (TrackObstacle::HeroInvincible()) kind = HitResponseKind::Defeat;
    else if (hasRings) kind = HitResponseKind::Stumble;
    else kind = Lethal();
}

// ---- the sound relay

void ObstacleSfxRelay::Play() {
    if (Clip != nullptr) GameAudioManager::PlaySfx(Clip, false);
}

}  // namespace Game
