#pragma once
// The run's particle effects (sparks, dust, bursts): pre-built children of
// one scene object, played by their object's name. At most 20 effects of
// category A and 15 of category B play at once; a request beyond that is
// dropped. Finished effects go back to rest once a frame, and a scene
// switch stops them all. Two small components complete the family: one
// keeps a playing effect turning, one plays or stops the system on its own
// object when asked by message.
#include <cstdint>

#include "Game/Framework/GameFlowManager.h"  // GameFlowState
#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class EffectRegistry : public Singleton<EffectRegistry> {
    SR_CLASS(EffectRegistry, Singleton<EffectRegistry>);

public:
    using EffectRef = sr::Ref<OrvanEngine::ParticleSystem>;
    using EffectTable = System::Collections::Generic::Dictionary<sr::Ref<System::String>, EffectRef>;
    using EffectList = System::Collections::Generic::List<EffectRef>;
    using ObjectList = System::Collections::Generic::List<sr::Ref<OrvanEngine::GameObject>>;

    static constexpr int32_t kCapacityA = 20;
    static constexpr int32_t kCapacityB = 15;

    // Objects restarted (deactivated and activated again) the first time
    // the flow settles into the menus.
    SR_FIELD(sr::Ref<ObjectList>, restartObjects);

    // The registered effect of that name, or none.
    static EffectRef Get(const sr::Ref<System::String>& name);
    static void Play(const EffectRef& effect) { Play(effect, true); }
    static void PlayByName(const sr::Ref<System::String>& name) { PlayByName(name, true); }
    static void PlayByName(const sr::Ref<System::String>& name, bool categoryB);
    // Activates, clears and plays the effect unless its category is full
    // (or no registry has started).
    static void Play(const EffectRef& effect, bool categoryB);
    // A playing effect is stopped and its object deactivated.
    static void Stop(const EffectRef& effect);
    static int32_t PlayingCount(bool categoryB);

    // Puts every effect that finished or was deactivated back to rest.
    void Sweep();
    // Deactivates every playing effect and forgets them.
    void StopAll();

    SR_STATIC_FIELD(sr::Ref<EffectTable>, Effects);
    SR_STATIC_FIELD(sr::Ref<EffectList>, PlayingA);
    SR_STATIC_FIELD(sr::Ref<EffectList>, PlayingB);
    SR_STATIC_FIELD(sr::Ref<EffectList>, Finished);

protected:
    SR_METHOD(Awake);
    void Awake() override;

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnGameFlowStateSettled);
    SR_METHOD(OnSceneSwitchStarted);
    void Start();
    void Update() { Sweep(); }
    void OnDestroy();
    void OnGameFlowStateSettled(GameFlowState state);
    void OnSceneSwitchStarted() { StopAll(); }

    SR_PRIVATE_FIELD(bool, restartedOnce) = false;
};

// Keeps its playing effect turning by spinStep (degrees) a second, scaled
// by speed; still at the lowest quality level.
class ParticleSpinner : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ParticleSpinner, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(float, speed) = 1.f;
    SR_FIELD(OrvanEngine::Vector3, spinStep);

private:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    void Awake();
    void Update();

    SR_PRIVATE_FIELD(sr::Ref<OrvanEngine::Transform>, cachedTransform);
    SR_PRIVATE_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, particles);
};

// Plays or stops the particle system on its own object ("Play", "Stop").
class ParticlePlayer : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ParticlePlayer, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(bool, clearOnPlay) = false;
    SR_FIELD(bool, deactivateOnStop) = false;

    void Play();
    void Stop();

private:
    SR_METHOD(Awake);
    SR_METHOD(Play);
    SR_METHOD(Stop);
    void Awake();

    SR_PRIVATE_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, particles);
};

}  // namespace Game
