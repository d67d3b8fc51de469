#pragma once
#include <cstdint>

#include "Game/Boss/BossMotion.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "Kits/Pool/SpawnPool.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationClip.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class BossAnimator;
class Reticule;

// The boss's aim: for each beat of an aiming step it picks a lane (never
// the last one, but more and more often the hero's own as he hits
// springs), slides there in time, has the animator end a shot on the beat
// and fires a reticule down the lane. Shots are timed in run distance at
// the hero's running speed.
class BossAimingAttack : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BossAimingAttack, OrvanEngine::ScriptBehaviour);

public:
    using BeatList = SequenceStep::BeatList;

    SR_NONSERIALIZED_FIELD(sr::Ref<BossMotion>, motion);
    SR_NONSERIALIZED_FIELD(sr::Ref<BossAnimator>, animator);
    SR_NONSERIALIZED_FIELD(sr::Ref<BeatList>, beats);
    SR_NONSERIALIZED_FIELD(sr::Ref<PoolKit::SpawnPool>, reticulePool);
    SR_FIELD(float, aimDistanceAhead) = 0;
    SR_FIELD(float, aimHeight) = 0;
    SR_FIELD(float, laneChangeTime) = 0.25f;
    SR_FIELD(float, settleTime) = 0.5f;
    SR_FIELD(float, repositionTime) = 1.f;
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, reticulePrefab);
    SR_FIELD(float, reticuleHeight) = 1.3f;
    SR_FIELD(float, reticuleSpeed) = 50.f;
    SR_FIELD(float, reticuleSpin) = 360.f;
    SR_FIELD(float, reticuleLifetime) = 10.f;
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, leftArm);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, rightArm);
    SR_FIELD(int32_t, springsForFullChance) = 50;
    SR_FIELD(float, minDisobeyChance) = 0.2f;
    SR_FIELD(float, maxDisobeyChance) = 1.f;
    SR_NONSERIALIZED_FIELD(int32_t, Side) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, attacksBegun) = 0;
    // The reticules fired and the lanes they went down, in order.
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Collections::Generic::List<int32_t>>, firedLanes);

    // What became of each shot that met the hero or passed him, as it was
    // settled: "frame=N hit lane L", "dodged" (fired down the hero's lane)
    // or "missed" (down another).
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Collections::Generic::List<sr::Ref<System::String>>>, shotOutcomes);

    BossAimingAttack()
        : firedLanes(System::Collections::Generic::List<int32_t>::New()),
          shotOutcomes(System::Collections::Generic::List<sr::Ref<System::String>>::New()) {}

    // Stores the beats and the pool; a step with beats starts an attack.
    void BeginAttack(const sr::Ref<BeatList>& stepBeats, const sr::Ref<PoolKit::SpawnPool>& pool);
    // Spawns and launches one reticule down the lane; the reticule.
    sr::Ref<Reticule> Fire(int32_t lane);
    // A fired reticule's settled outcome, kept when it met or passed the hero.
    void RecordOutcome(const sr::Ref<Reticule>& reticule);
    // The chance of aiming at the hero's lane for the springs hit.
    float DisobeyChance(int32_t springs) const;
    // A random lane that never repeats the last one.
    static int32_t NextLane(const sr::Ref<System::Random>& random, int32_t lastLane, int32_t laneCount = 3);
    // The arm side a shot at the lane uses: lane 1 keeps the last one.
    void TakeSide(int32_t lane) {
        if (lane == 0) Side = 0;
        if (lane == 2) Side = 1;
    }

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDisable);
    void Awake();
    // Stops the attack and drops the animator's pending shots.
    void OnDisable();
    sr::Coro Aim();
};

}  // namespace Game
