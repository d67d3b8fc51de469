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
class BossAudio;
class BossDropMarker;

// The barrage: the boss moves into place in the middle lane, turning to
// face the hero as it goes, then throws its waves of drop markers: a wave
// of 3 or more covers every lane, a smaller one takes random lanes (one of
// them the hero's every other time); the markers of a wave appear one
// spacing apart and land together. Each throw is timed in run distance,
// the animator's shot ending on it.
class BossTargetBarrage : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BossTargetBarrage, OrvanEngine::ScriptBehaviour);

public:
    using BeatList = SequenceStep::BeatList;
    SR_NONSERIALIZED_FIELD(sr::Ref<BossMotion>, motion);
    SR_NONSERIALIZED_FIELD(sr::Ref<BossAnimator>, animator);
    SR_NONSERIALIZED_FIELD(sr::Ref<BossAudio>, audio);
    SR_NONSERIALIZED_FIELD(sr::Ref<BeatList>, waves);
    SR_NONSERIALIZED_FIELD(sr::Ref<PoolKit::SpawnPool>, markerPool);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, markerPrefab);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, throwPoint);
    SR_FIELD(float, markerLifetime) = 5.f;
    SR_FIELD(float, barrageDistanceAhead) = 0;
    SR_FIELD(float, barrageHeight) = 0;
    SR_FIELD(float, markerSpacing) = 0.25f;
    SR_FIELD(float, openingDelay) = 1.f;
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, facingCurve);
    // The markers thrown and the lanes they went to, in order.
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Collections::Generic::List<int32_t>>, thrownLanes);

    BossTargetBarrage() : thrownLanes(System::Collections::Generic::List<int32_t>::New()) {}

    // Moves into place over the duration and opens the barrage.
    void StartBarrage(float moveDuration);
    void SetWaves(const sr::Ref<BeatList>& beats, const sr::Ref<PoolKit::SpawnPool>& pool) {
        waves = beats;
        markerPool = pool;
    }
    // Spawns and launches one marker onto the lane, the wave's index-th.
    sr::Ref<BossDropMarker> ThrowMarker(int32_t lane, int32_t index);
    // The lanes of a wave of the count: all three from 3 on, else random
    // ones, the first the hero's when a coin says so, the second another.
    static sr::Ref<System::Collections::Generic::List<int32_t>> WaveLanes(const sr::Ref<System::Random>& random,
                                                                          int32_t count, int32_t heroLane,
                                                                          int32_t laneCount = 3);

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDisable);
    void Awake();
    void OnDisable() { StopAllCoroutines(); }
    sr::Coro Barrage(float moveDuration);
    sr::Coro Opening();
    // Turns the boss between facing along its tracker and facing back at
    // the hero by the facing curve at the move's progress.
    void TurnAt(float progress);
};

}  // namespace Game
