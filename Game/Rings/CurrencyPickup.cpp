#include "Game/Rings/CurrencyPickup.h"
#include "Game/Rings/CurrencyPickupSchedule.h"
#include "Game/Save/SaveKeys.h"

#include "Game/Audio/GameAudioManager.h"
#include "Game/Hero/CharacterEffects.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/RunStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Settings/GameSettings.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "ScriptAPI/Transform.h"

using namespace OrvanEngine;

namespace Game {

namespace {

constexpr int32_t kPickupStats[] = {84, 85};

}  // namespace

void CurrencyPickup::Start() {
    if (!presetReferences) FindReferences();
}

void CurrencyPickup::FindReferences() {
    effect = GetComponentInChildren<ParticleSystem>();
    pickupCollider = get_gameObject()->GetComponent<Collider>();
    renderers = GetComponentsInChildren<Renderer>();
}

void CurrencyPickup::Show(bool shown) {
    if (renderers != nullptr)
        for (const sr::Ref<Renderer>& renderer : *renderers)
            if (renderer != nullptr) renderer->set_enabled(shown);
    if (pickupCollider != nullptr) pickupCollider->set_enabled(shown);
}

void CurrencyPickup::OnSpawned(const sr::Ref<ReleaseHandler>& handler, const sr::Ref<System::Object>& context,
                               const sr::Ref<System::Object>& source) {
    if (!presetReferences) FindReferences();
    ContactSpawnable::OnSpawned(handler, context, source);
    const sr::Ref<Transform> transform = get_transform();
    transform->set_position(transform->get_position() + transform->get_up());
    Show(true);
}

void CurrencyPickup::Collect() {
    if (effect != nullptr) {
        effect->Stop();
        effect->Clear();
    }
    CurrencyPickupSchedule::OnCollected();
    for (int32_t stat : kPickupStats) PlayerStats::AddToStat(stat, 1);
    EventBus::Send<Events::SecondCurrencyChanged>(int32_t(1), RunStats::kSourcePickup);
    if (sr::Ref<CharacterEffects> effects = PlayerCharacter::get_Effects(); effects != nullptr) effects->PlayBurstB();
    if (collectClip != nullptr) GameAudioManager::PlaySfx(collectClip, false);
    Show(false);
}

}  // namespace Game
