#pragma once
// What the boss fires: a reticule that drops from an arm onto a lane and
// travels along it, spinning and growing; its contact is a boss hit unless
// the hero is in his grace time or holds rings, when it is nothing or a
// stumble.
#include <cstdint>

#include "Game/Enemies/Enemy.h"
#include "Game/Track/SpawnableObject.h"
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Transform.h"

namespace Game {

class BossShotHitResponse : public HitResponse {
    SR_CLASS(BossShotHitResponse, HitResponse);

public:
    BossShotHitResponse() : HitResponse(HitResponseKind::Fatal) {}

protected:
    void Decide(const sr::Ref<System::Object>&, bool hasRings, bool inGrace, float) override {
        kind = inGrace ? HitResponseKind::NoHit : hasRings ? HitResponseKind::Stumble : HitResponseKind::BossHit;
    }
};

class Reticule : public ContactSpawnable {
    SR_CLASS(Reticule, ContactSpawnable);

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

protected:
    void Awake() override { Resolver = sr::New<BossShotHitResponse>(); }

private:
    SR_METHOD(Update);
    SR_METHOD(OnPoolSpawned);
    SR_METHOD(OnPoolDespawned);
    void Update();
    void OnPoolSpawned();
    void OnPoolDespawned() { StopAllCoroutines(); }
};

}  // namespace Game
