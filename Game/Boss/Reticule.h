#pragma once
#include "Game/Boss/BossShots.h"
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Transform.h"

namespace Game {

class Reticule : public BossProjectile {
    SR_CLASS(Reticule, BossProjectile);

public:
    SR_NONSERIALIZED_FIELD(float, spinAngle) = 0;
    SR_NONSERIALIZED_FIELD(float, spinSpeed) = 0;
    SR_NONSERIALIZED_FIELD(float, trackSpeed) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<SplineTracker>, tracker);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, restOffset);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, launchOffset);
    SR_NONSERIALIZED_FIELD(float, elapsed) = 0;
    SR_FIELD(float, growTime) = 1.f;
    SR_FIELD(float, descentTime) = 1.f;
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, visual);

    // Sets off along the lane from the launch point, settling at the
    // height above it.
    void Launch(const sr::Ref<SplineTracker>& source, const sr::Ref<Spline>& lane, OrvanEngine::Vector3 launchPoint,
                float height, float speed, float spin);
    // One frame's move along the lane.
    void Step(float dt);

private:
    SR_METHOD(Update);
    SR_METHOD(OnPoolSpawned);
    SR_METHOD(OnPoolDespawned);
    void Update();
    void OnPoolSpawned();
    void OnPoolDespawned() { StopAllCoroutines(); }
};

}  // namespace Game
