#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Counts the enemy hits of the current chain; a chain of more than one hit
// is credited to the player's statistics (ints 9 and 10) when it ends, and
// awarded to the run's score (ChainAwarded: the chain's length and the
// points a hit is worth, which the score multiplies by the length again, up
// to its cap). The counters are static: the run's score reads the chain
// value.
class HitChainCounter : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(HitChainCounter, OrvanEngine::ScriptBehaviour);

public:
    // The override when set, else the larger kind count.
    static int32_t get_ChainValue();
    static void CountHit(const sr::Ref<System::Object>& enemy, int32_t kind);
    static void AddOverrideHit() { ++overrideHits; }
    static void ClearOverride() { overrideHits = 0; }
    static void ResetAll();
    static void EndChain();
    static constexpr float ChainPointsFactor = 50.f;

    SR_STATIC_FIELD(int32_t, kindZeroHits) = 0;
    SR_STATIC_FIELD(int32_t, kindOneHits) = 0;
    SR_STATIC_FIELD(int32_t, overrideHits) = 0;

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnTutorialGestureScored);
    SR_METHOD(OnEnemyHit);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnTutorialSequenceFinished);
    SR_METHOD(OnHeroStateExited);
    SR_METHOD(OnHeroLanded);
    void Awake();
    void OnDestroy();
    void OnTutorialGestureScored(float, int32_t) { AddOverrideHit(); }  // (reward, gesture)
    void OnEnemyHit(sr::Ref<System::Object> enemy, int32_t kind) { CountHit(enemy, kind); }
    void OnRunStarted() { ResetAll(); }
    void OnTutorialSequenceFinished() { ClearOverride(); }
    void OnHeroStateExited() { EndChain(); }
    void OnHeroLanded() { EndChain(); }
};

}  // namespace Game
