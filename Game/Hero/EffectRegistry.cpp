#include "Game/Hero/EffectRegistry.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/QualitySettings.h"
#include "ScriptAPI/Time.h"

using namespace OrvanEngine;

namespace Game {
namespace {

// An effect destroyed with its scene is finished too.
bool IsFinished(const EffectRegistry::EffectRef& effect) {
    return effect == nullptr || !effect->get_gameObject()->get_activeSelf() || !effect->get_isPlaying();
}

void Deactivate(const EffectRegistry::EffectRef& effect) {
    if (effect != nullptr) effect->get_gameObject()->SetActive(false);
}

}  // namespace

void EffectRegistry::Awake() {
    Singleton<EffectRegistry>::Awake();
    if (Effects == nullptr) Effects = EffectTable::New();
    auto systems = GetComponentsInChildren<ParticleSystem>(true);
    for (int32_t i = 0; i < systems->Length(); ++i) Effects->Set((*systems)[i]->get_gameObject()->get_name(), (*systems)[i]);
}

void EffectRegistry::Start() {
    set_Instance(sr::Ref<EffectRegistry>(this));
    PlayingA = EffectList::New();
    PlayingB = EffectList::New();
    Finished = EffectList::New();
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::GameFlowStateSettled>(self, EventBusPriority::Last);
    EventBus::Listen<Events::SceneSwitchStarted>(self, EventBusPriority::Last);
}

void EffectRegistry::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

EffectRegistry::EffectRef EffectRegistry::Get(const sr::Ref<System::String>& name) {
    EffectRef effect;
    if (Effects == nullptr || name == nullptr || !Effects->TryGetValue(name, effect)) return nullptr;
    return effect;
}

void EffectRegistry::PlayByName(const sr::Ref<System::String>& name, bool categoryB) {
    EffectRef effect = Get(name);
    if (effect != nullptr) Play(effect, categoryB);
}

void EffectRegistry::Play(const EffectRef& effect, bool categoryB) {
    const sr::Ref<EffectList>& list = categoryB ? PlayingB : PlayingA;
    if (list == nullptr || list->get_Count() >= (categoryB ? kCapacityB : kCapacityA)) return;
    effect->get_gameObject()->SetActive(true);
    effect->Clear();
    effect->Play();
    list->Add(effect);
}

void EffectRegistry::Stop(const EffectRef& effect) {
    if (!effect->get_isPlaying()) return;
    effect->Stop();
    Deactivate(effect);
}

int32_t EffectRegistry::PlayingCount(bool categoryB) {
    const sr::Ref<EffectList>& list = categoryB ? PlayingB : PlayingA;
    return list != nullptr ? list->get_Count() : 0;
}

void EffectRegistry::Sweep() {
    if (Finished == nullptr) return;
    for (const sr::Ref<EffectList>& list : {PlayingA, PlayingB})
        for (int32_t i = 0; i < list->get_Count(); ++i)
            if (IsFinished((*list)[i])) Finished->Add((*list)[i]);
    for (int32_t i = 0; i < Finished->get_Count(); ++i) {
        const EffectRef& effect = (*Finished)[i];
        Deactivate(effect);
        PlayingA->Remove(effect);
        PlayingB->Remove(effect);
    }
    Finished->Clear();
}

void EffectRegistry::StopAll() {
    for (const sr::Ref<EffectList>& list : {PlayingA, PlayingB}) {
        if (list == nullptr) continue;
        for (int32_t i = 0; i < list->get_Count(); ++i) Deactivate((*list)[i]);
        list->Clear();
    }
}

void EffectRegistry::OnGameFlowStateSettled(GameFlowState state) {
    if (state != GameFlowState::Menu || restartedOnce) return;
    if (restartObjects != nullptr)
        for (int32_t i = 0; i < restartObjects->get_Count(); ++i) {
            (*restartObjects)[i]->SetActive(false);
            (*restartObjects)[i]->SetActive(true);
        }
    restartedOnce = true;
}

void ParticleSpinner::Awake() {
    cachedTransform = get_transform();
    particles = GetComponent<ParticleSystem>();
}

void ParticleSpinner::Update() {
    if (QualitySettings::GetQualityLevel() == 0 || particles == nullptr || !particles->get_isPlaying()) return;
    const Quaternion rotation = cachedTransform->get_localRotation();
    cachedTransform->set_localRotation(
        Quaternion::Slerp(rotation, rotation * Quaternion::Euler(spinStep), Time::get_deltaTime() * speed));
}

void ParticlePlayer::Awake() { particles = GetComponent<ParticleSystem>(); }

void ParticlePlayer::Play() {
    if (particles == nullptr) return;
    particles->get_gameObject()->SetActive(true);
    if (clearOnPlay) particles->Clear();
    particles->Play();
}

void ParticlePlayer::Stop() {
    if (particles == nullptr) return;
    particles->Stop();
    if (deactivateOnStop) particles->get_gameObject()->SetActive(false);
}

}  // namespace Game
