#pragma once
// What a defeated enemy leaves: the destruction effects hide it, switch its
// colliders off and burst it into debris thrown by the physics with an
// effect drifting along with the hero (a powered effect, sized to the
// enemy, while a power runs); the debris burst instead sends loose pieces
// bouncing along the track's splines ahead of the hero and despawns the
// enemy once the last piece has gone. The sound controllers play an
// enemy's sounds when the game sends it their messages.
#include <cstdint>
#include <vector>

#include "Game/Enemies/Enemy.h"
#include "Game/Track/SplineBouncer.h"
#include "Kits/Pool/SpawnPool.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class CharacterSplineTracker;

// An effect that moves with the hero while it lives.
struct DriftRecord {
    SR_STRUCT(DriftRecord);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, effect);
    SR_FIELD(OrvanEngine::Vector3, velocity);
    SR_FIELD(float, lifetime) = 0;
};

// An enemy's contact sound (its own for a marked one) and a second sound.
class GenericSfxController : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GenericSfxController, OrvanEngine::ScriptBehaviour);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentMenuPathAttribute>(sr::Str("Game/Enemies/Generic SFX Controller")));

public:
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, contactClip);
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, markedContactClip);
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, extraClip);
    SR_NONSERIALIZED_FIELD(sr::Ref<Enemy>, enemy);

    void PlayContactSound();
    void PlayExtraSound();

protected:
    SR_METHOD(Start);
    SR_METHOD(PlayContactSound);
    SR_METHOD(PlayExtraSound);
    void Start() { enemy = GetComponent<Enemy>(); }
};

class SpikesSfxController : public GenericSfxController {
    SR_CLASS(SpikesSfxController, GenericSfxController);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentMenuPathAttribute>(sr::Str("Game/Enemies/Spikes SFX Controller")));

public:
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, spikesClip);
    bool get_HasSpikesClip() const { return spikesClip != nullptr; }
};

}  // namespace Game
