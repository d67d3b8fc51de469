#pragma once
#include "Game/Boss/BossShots.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Transform.h"

namespace Game {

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
