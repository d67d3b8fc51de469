#include "Game/Hero/CharacterEffects.h"

#include "Game/Hero/CharacterMotion.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/EffectRegistry.h"
#include "Game/Boosts/PickupStates.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "ScriptAPI/Material.h"

using namespace OrvanEngine;

namespace Game {

namespace {

constexpr EventId kListened[] = {Events::GameFlowStateSettled,
                                 Events::RunStarted,
                                 Events::RollStarted,
                                 Events::RollLevel,
                                 Events::RollEnded,
                                 Events::RollEndingWarning};

using Effect = CharacterEffects::Effect;

bool Playing(const Effect& effect) { return effect != nullptr && effect->get_isPlaying(); }
bool Showing(const Effect& effect) { return effect->get_gameObject()->get_activeSelf() && effect->get_isPlaying(); }
void Start(const Effect& effect, bool list) { EffectRegistry::Play(effect, list); }
void StopAndHide(const Effect& effect) {
    effect->Stop();
    effect->get_gameObject()->SetActive(false);
}
// Shown while `on`: started unless showing, else stopped and hidden.
void Keep(const Effect& effect, bool on) {
    if (on) {
        if (!Showing(effect)) Start(effect, true);
    } else if (Playing(effect)) {
        StopAndHide(effect);
    }
}

}  // namespace

bool HeroFollowsArc() {
    const sr::Ref<CharacterSplineTracker> tracker = PlayerCharacter::get_SplineTracker();
    const sr::Ref<CharacterMotion> motion = tracker != nullptr ? tracker->get_Motion() : nullptr;
    return motion != nullptr && motion->arc != nullptr;
}

void CharacterEffects::Awake() {
    renderers = GetComponentsInChildren<Renderer>(true);
    int32_t materials = 0;
    for (const sr::Ref<Renderer>& renderer : *renderers) materials += renderer->get_sharedMaterials()->Length();
    storedRenderQueues = sr::Array<int32_t>::New(materials);
    int32_t i = 0;
    for (const sr::Ref<Renderer>& renderer : *renderers)
        for (const sr::Ref<Material>& material : *renderer->get_sharedMaterials())
            (*storedRenderQueues)[i++] = material != nullptr ? material->get_renderQueue() : 0;
    const sr::Ref<System::Object> self(this);
    for (EventId name : kListened) EventBus::Listen(name, self);
}

void CharacterEffects::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void CharacterEffects::SetRenderQueues(int32_t queue) {
    if (renderers == nullptr) return;
    int32_t i = 0;
    for (const sr::Ref<Renderer>& renderer : *renderers)
        for (const sr::Ref<Material>& material : *renderer->get_sharedMaterials()) {
            const int32_t value = queue == kRestoreQueues ? (*storedRenderQueues)[i] : queue;
            ++i;
            if (material != nullptr) material->set_renderQueue(value);
        }
}

void CharacterEffects::PlayRingBonus(int32_t amount) {
    const Effect* effect = amount == 10    ? &bonusEffect10
                           : amount == 20  ? &bonusEffect20
                           : amount == 50  ? &bonusEffect50
                           : amount == 100 ? &bonusEffect100
                                           : nullptr;
    if (effect != nullptr && *effect != nullptr) Start(*effect, true);
}

void CharacterEffects::Restart(const Effect& effect) {
    if (effect == nullptr) return;
    if (effect->get_isPlaying()) effect->Stop();
    Start(effect, true);
}

void CharacterEffects::OnRunStarted() {
    SetRenderQueues(kRestoreQueues);
    levelEffectsOn = false;
    level = 1;
}

void CharacterEffects::OnRollEndingWarning() {
    if (trailEffect == nullptr) return;
    trailEffect->get_gameObject()->SetActive(true);
    trailEffect->Play();
}

void CharacterEffects::UpdateEffects() {
    UpdateBoost();
    UpdateTimed();
    UpdateMagnet();
    UpdateShield();
    UpdateLevelsAndTrail();
}

void CharacterEffects::UpdateBoost() {
    if (boostEffect == nullptr) return;
    if (MarkerEventState::get_IsActive()) {
        if (!boostEffect->get_isPlaying()) Start(boostEffect, true);
    } else if (boostEffect->get_isPlaying()) {
        StopAndHide(boostEffect);
    }
}

void CharacterEffects::UpdateTimed() {
    if (!TimedEffectState::get_IsActive()) {
        for (const Effect& effect : {timedEffect, timedEffectVariant})
            if (Playing(effect)) effect->Stop();
        return;
    }
    const Effect& pick = PowerupStates::timedVariant ? timedEffectVariant : timedEffect;
    if (pick == nullptr) return;
    if (TimedEffectState::get_Warning()) {
        if (pick->get_isPlaying()) pick->Stop();
    } else if (!pick->get_isPlaying()) {
        Start(pick, false);
    }
}

void CharacterEffects::UpdateMagnet() {
    if (magnetEffect != nullptr) Keep(magnetEffect, MagnetState::get_IsActive() && !MagnetState::get_IsExpiring());
}

void CharacterEffects::UpdateShield() {
    if (shieldEffect == nullptr) return;
    const bool expiring = ShieldState::get_IsActive() && ShieldState::get_IsExpiring();
    Keep(shieldEffect, ShieldState::get_IsActive() && !expiring);
    if (expiring && shieldExpiryEffect != nullptr && !shieldExpiryEffect->get_isPlaying()) shieldExpiryEffect->Play();
}

void CharacterEffects::UpdateLevelsAndTrail() {
    const Effect* levels[] = {&levelEffect1, &levelEffect2, &levelEffect3};
    for (const Effect* effect : levels)
        if (*effect == nullptr) return;
    for (int32_t i = 1; i <= 3; ++i) {
        const Effect& effect = *levels[i - 1];
        if (levelEffectsOn && level == i) {
            if (!Showing(effect)) Start(effect, true);
        } else if (effect->get_isPlaying()) {
            effect->Stop();
        }
    }
    if (trailEffect != nullptr && trailEffect->get_isPlaying() && HeroFollowsArc()) StopAndHide(trailEffect);
}

void ZoneEffect::SetChildrenActive(bool active) {
    const sr::Ref<Transform> self = get_transform();
    for (int32_t i = 0; i < self->get_childCount(); ++i) self->GetChild(i)->get_gameObject()->SetActive(active);
    on = active;
}

}  // namespace Game
