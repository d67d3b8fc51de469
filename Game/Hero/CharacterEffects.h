#pragma once
// The hero's particle effects: each power state's effect kept playing or
// stopped to match the state every frame, the ring bonus and burst effects
// on request, the three level effects and the trail of the hero's roll
// (its level climbs with each extension, the trail shows as it nears its
// end); and the render queue of all the hero's materials lifted and put
// back.
#include <cstdint>
#include <string_view>

#include "Game/Framework/GameFlowManager.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Whether the hero's motion follows an arc now (he is airborne).
bool HeroFollowsArc();

class CharacterEffects : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterEffects, OrvanEngine::ScriptBehaviour);

public:
    using Effect = sr::Ref<OrvanEngine::ParticleSystem>;
    static constexpr int32_t kLiftedQueue = 3500;
    static constexpr int32_t kRestoreQueues = -1;

    SR_FIELD(Effect, boostEffect);
    SR_FIELD(Effect, magnetEffect);
    SR_FIELD(Effect, shieldEffect);
    SR_FIELD(Effect, shieldExpiryEffect);
    SR_FIELD(Effect, timedEffect);
    SR_FIELD(Effect, bonusEffect10);
    SR_FIELD(Effect, bonusEffect20);
    SR_FIELD(Effect, bonusEffect50);
    SR_FIELD(Effect, bonusEffect100);
    SR_FIELD(Effect, timedEffectVariant);
    SR_FIELD(Effect, burstEffectA);
    SR_FIELD(Effect, burstEffectB);
    SR_FIELD(Effect, burstEffectC);
    SR_FIELD(Effect, burstEffectD);
    SR_FIELD(Effect, levelEffect1);
    SR_FIELD(Effect, levelEffect2);
    SR_FIELD(Effect, levelEffect3);
    SR_FIELD(Effect, trailEffect);
    // The colour the hero's debug trail is drawn in.
    SR_FIELD(OrvanEngine::Color, trailColour) = OrvanEngine::Color(1, 1, 1, 1);
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<int32_t>>, storedRenderQueues);
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<sr::Ref<OrvanEngine::Renderer>>>, renderers);
    SR_NONSERIALIZED_FIELD(bool, levelEffectsOn) = false;
    SR_NONSERIALIZED_FIELD(int32_t, level) = 1;

    // 10, 20, 50 or 100 rings; any other amount shows nothing.
    void PlayRingBonus(int32_t amount);
    // Restarts its burst: A when the last ring of a tag is taken, B at a
    // currency pickup; C and D for further callers.
    void PlayBurstA() { Restart(burstEffectA); }
    void PlayBurstB() { Restart(burstEffectB); }
    void PlayBurstC() { Restart(burstEffectC); }
    void PlayBurstD() { Restart(burstEffectD); }
    // Every material of the hero's renderers to the queue; -1 puts back the
    // queues they had at start.
    void SetRenderQueues(int32_t queue);
    // The six effect updates of a frame.
    void UpdateEffects();

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(Update);
    SR_METHOD(OnGameFlowStateSettled);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnRollStarted);
    SR_METHOD(OnRollLevel);
    SR_METHOD(OnRollEnded);
    SR_METHOD(OnRollEndingWarning);
    void Awake();
    void OnDestroy();
    void Update() { UpdateEffects(); }
    void OnGameFlowStateSettled(GameFlowState state) {
        if (state == GameFlowState::Menu) SetRenderQueues(kLiftedQueue);
    }
    void OnRunStarted();
    void OnRollStarted() {
        levelEffectsOn = true;
        level = 1;
    }
    void OnRollLevel(int32_t value) { level = value; }
    void OnRollEnded() { levelEffectsOn = false; }
    void OnRollEndingWarning();

    static void Restart(const Effect& effect);
    void UpdateBoost();
    void UpdateTimed();
    void UpdateMagnet();
    void UpdateShield();
    void UpdateLevelsAndTrail();
};

// The hero's zone effect, an object among his children: its own children
// show while he runs over a zone piece.
class ZoneEffect : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ZoneEffect, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(bool, on) = false;

    // Every child object on or off; the flag keeps the last.
    void SetChildrenActive(bool active);
};

}  // namespace Game
