#pragma once
// What the boss throws at the hero: reticules that drop from an arm onto a
// lane and travel along it, spinning and growing, and drop markers that
// rise from the boss's throw point, hold above their lane and land. A
// contact is a boss hit unless the hero is in his grace time or holds
// rings, when it is nothing or a stumble; either contact plays the boss's
// reticule voice.
#include <cstdint>

#include "Game/Hero/PlayerCharacter.h"
#include "Game/Enemies/Enemy.h"
#include "Game/Track/SpawnableObject.h"
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Renderer.h"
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

// Moves a tracker by a run distance, backwards for a negative one.
void AdvanceSigned(SplineTracker& tracker, float distance);

class BossProjectile : public ContactSpawnable {
    SR_CLASS(BossProjectile, ContactSpawnable);

public:
    // The hero's contact messages: both play the boss's reticule voice.
    SR_METHOD(OnHeroFatalContact);
    SR_METHOD(OnHeroStumbled);
    void OnHeroFatalContact(sr::Ref<System::Object>) { PlayHitVoice(); }
    void OnHeroStumbled(sr::Ref<System::Object>) { PlayHitVoice(); }

protected:
    void Awake() override { Resolver = sr::New<BossShotHitResponse>(); }

private:
    static void PlayHitVoice();
};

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

// A barrage's marker: from the throw point it waits until the hero has
// run its appearance distance, rises to its height over the lane while
// growing and spinning, holds, and lands; it keeps pace with the hero, its
// distances counted in the distance he runs.
class BossDropMarker : public BossProjectile {
    SR_CLASS(BossDropMarker, BossProjectile);

public:
    using RendererArray = sr::Array<sr::Ref<OrvanEngine::Renderer>>;

    SR_NONSERIALIZED_FIELD(sr::Ref<RendererArray>, renderers);
    SR_NONSERIALIZED_FIELD(sr::Ref<SplineTracker>, tracker);
    SR_NONSERIALIZED_FIELD(float, distance) = 0;
    SR_FIELD(float, spinDegrees) = 360.f;
    SR_FIELD(float, riseTime) = 1.f;
    SR_FIELD(float, riseHeight) = 2.f;
    SR_FIELD(float, startShift) = -2.f;
    SR_FIELD(float, dropTime) = 1.f;
    SR_FIELD(float, landHeight) = 1.f;
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, landParticles);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, visual);
    SR_NONSERIALIZED_FIELD(sr::Ref<PlayerCharacter::NotifierDelegate>, heroAdvanced);
    // Whether the marker has appeared and has landed.
    SR_NONSERIALIZED_FIELD(bool, shown) = false;
    SR_NONSERIALIZED_FIELD(bool, landed) = false;

    // Starts the flight: it appears after appearFactor and holds for
    // holdFactor seconds of the hero's running.
    void Launch(const sr::Ref<Spline>& lane, OrvanEngine::Vector3 launchPoint, float appearFactor, float holdFactor);
    void OnHeroAdvanced(float moved);

protected:
    void Awake() override;

private:
    SR_METHOD(OnPoolSpawned);
    SR_METHOD(OnPoolDespawned);
    SR_METHOD(OnDestroy);
    void OnPoolSpawned();
    void OnPoolDespawned();
    void OnDestroy() { StopFollowing(); }
    void OnHeroSample(TrackingSample sample) { OnHeroAdvanced(sample.time); }
    void StopFollowing();
    void SetRenderersOn(bool on);
    // The object on the tracker's pose, lifted by the offset.
    void PlaceAt(OrvanEngine::Vector3 offset);
    sr::Coro Fly(sr::Ref<Spline> lane, OrvanEngine::Vector3 launchPoint, float appearFactor, float holdFactor);
};

}  // namespace Game
