#pragma once
// The hero's spring-gesture effects: the particle systems of the direct
// children, in the order of the number that ends each child's name, played
// one after the other as the player matches the gestures of a spring
// jump, started afresh at each launch and all stopped when the run or the
// game's flow changes.
#include <cstdint>
#include <string_view>

#include "Game/Framework/GameFlowManager.h"  // GameFlowState
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class CharacterSpringGesturePfxController : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterSpringGesturePfxController, OrvanEngine::ScriptBehaviour);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentMenuPathAttribute>(sr::Str("Game/Hero/Spring Gesture PFX Controller")));

public:
    using EffectArray = sr::Array<sr::Ref<OrvanEngine::ParticleSystem>>;

    SR_NONSERIALIZED_FIELD(sr::Ref<EffectArray>, effects);
    SR_NONSERIALIZED_FIELD(int32_t, nextIndex) = 0;

    // The number a name ends in (0 without trailing digits).
    static int32_t NameNumber(std::string_view name);
    // Past the last effect nothing plays until the sequence is reset.
    void PlayNextEffect();
    void ResetEffectSequence() { nextIndex = 0; }
    void StopAllEffects();

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnRunEnded);
    SR_METHOD(OnOnFlowStateNotice);
    SR_METHOD(OnGameFlowStateSettled);
    SR_METHOD(OnHeroLaunched);
    SR_METHOD(OnSpringGestureHit);
    void Awake();
    void Start();
    void OnDestroy();
    void OnRunStarted() { StopAllEffects(); }
    void OnRunEnded() { StopAllEffects(); }
    void OnOnFlowStateNotice(GameFlowState) { StopAllEffects(); }  // never sent
    void OnGameFlowStateSettled(GameFlowState) { StopAllEffects(); }
    void OnHeroLaunched(int32_t) { ResetEffectSequence(); }
    void OnSpringGestureHit(int32_t) { PlayNextEffect(); }
};

}  // namespace Game
