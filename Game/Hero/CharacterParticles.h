#pragma once
// The hero's particle systems, stopped together when a run starts or ends,
// and the flag his lunge states set and clear (the airborne trail of a
// spring flight is in CharacterAirborneParticles.h).
#include "Game/Framework/GameFlowManager.h"  // GameFlowState
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class CharacterParticles : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterParticles, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, Effect01);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, Effect02);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, Effect03);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, Effect04);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, Effect05);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, Effect06);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, Effect07);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, Effect08);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, Effect09);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, Effect10);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, Effect11);
    SR_FIELD(sr::Ref<OrvanEngine::Object>, Attachment);  // not a particle system; left alone
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, Effect12);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, Effect13);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, Effect14);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, Effect15);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, Effect16);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, Effect17);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, Effect18);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, Effect19);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, Effect20);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, Effect21);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, Effect22);

    // Stops and clears every system; an empty one ends the walk with a
    // null-reference error.
    void StopAll();

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnRunEnded);
    SR_METHOD(OnParticlesSignal);
    SR_METHOD(OnGameFlowStateSettled);
    void Start();
    void OnDestroy();
    void OnRunStarted() { StopAll(); }
    void OnRunEnded() { StopAll(); }
    void OnParticlesSignal() { StopAll(); }
    void OnGameFlowStateSettled(GameFlowState) { StopAll(); }
};

class CharacterStateFlag : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterStateFlag, OrvanEngine::ScriptBehaviour);

public:
    void Set() { Flag = true; }
    void Clear() { Flag = false; }
    bool get_Flag() const { return Flag; }
    SR_FIELD(bool, Flag) = true;
};

}  // namespace Game
