#pragma once
// The spring that launches the hero into the air (the flight is the
// hero's), and the screen fixed to it that tells what the flight leads to:
// a tile of its sheet for the kind and a value, such as the theme the
// track changes to. The template generator lays both and sets the screen
// up; the hero switches the spring's collider off when he uses it and
// reads the screen through the spring.
#include <cstdint>

#include "Game/Track/SpawnableObject.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Vector2.h"

namespace Game {

class SpringTV;

class Spring : public SpawnableObject {
    SR_CLASS(Spring, SpawnableObject);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentMenuPathAttribute>(sr::Str("Game/Track/Spring")));

public:
    // The loadout row whose boost shows the spring's particles.
    static constexpr int32_t kParticleRow = 11;

    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Collider>, LaunchCollider);
    SR_NONSERIALIZED_FIELD(sr::Ref<SpringTV>, TV);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, Particles);

    void DisableCollider();
    // The screen becomes a child of the spring.
    void AttachTV(const sr::Ref<SpringTV>& tv);
    // The screen's kind, value and bits; 0 without a screen.
    int32_t GetTVKind() const;
    int32_t GetTVReward() const;
    int32_t GetTVExtra() const;
    // Re-arming: the collider on and the particle check started; the
    // second form only while the spring is active in the scene.
    void Rearm();
    void RearmIfActive();
    void CheckParticlesIfActive();

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnEnable);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnPoolSpawned);
    SR_METHOD(OnPoolDespawned);
    SR_METHOD(ParticleCheck);
    void Awake();
    void OnDestroy();
    void OnEnable() { CheckParticlesIfActive(); }
    void OnRunStarted() { Rearm(); }
    void OnPoolSpawned() { RearmIfActive(); }
    // Its screen was laid with it; the next placement lays its own.
    void OnPoolDespawned() { TV = nullptr; }
    // A frame later: the particles play while the boost is equipped, else
    // they stop, clear and hide.
    sr::Coro ParticleCheck();
};

}  // namespace Game
