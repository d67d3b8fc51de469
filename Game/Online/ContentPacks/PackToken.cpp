#include "Game/Online/ContentPacks/PackToken.h"

#include <cmath>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Daily/DailyChallenges.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/Names.h"
#include "Game/HUD/HudServices.h"
#include "Game/Hero/CharacterEffects.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Online/ContentPacks/ContentPackServices.h"
#include "Game/Online/ContentPacks/PackTickets.h"
#include "Game/Online/ContentPacks/PackTokens.h"
#include "Game/Online/ContentPacks/PlayerRecord.h"
#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/SendMessageOptions.h"
#include "ScriptAPI/Transform.h"

namespace Game {

bool PackToken::IsAvailable() const {
    if (PackId.get() == nullptr || PackId->Length() == 0) return false;
    const sr::Ref<BundleManager> manager = BundleManager::get_Instance();
    if (manager == nullptr || manager->Current.get() == nullptr) return false;
    const sr::Ref<System::String>& id = manager->Current->Id;
    if (id.get() == nullptr || id->Length() == 0 || System::String::CompareOrdinal(id, PackId) != 0) return false;
    if (manager->Current->EntryCost != PackEntryCost::Ticket) return true;
    const sr::Ref<PackTickets> tickets = manager->PackCounter;
    return tickets != nullptr && (tickets->get_IsPending() || tickets->get_IsInUse());
}

void PackToken::FindParts() {
    Particles = GetComponentInChildren<OrvanEngine::ParticleSystem>();
    TokenCollider = GetComponent<OrvanEngine::Collider>();
    TokenRenderers = GetComponentsInChildren<OrvanEngine::Renderer>();
}

void PackToken::SetShown(bool shown) {
    if (TokenRenderers.get() != nullptr)
        for (const sr::Ref<OrvanEngine::Renderer>& renderer : *TokenRenderers)
            if (renderer != nullptr) renderer->set_enabled(shown);
    if (TokenCollider != nullptr) TokenCollider->set_enabled(shown);
}

void PackToken::OnSpawned(const sr::Ref<ReleaseHandler>& handler, const sr::Ref<System::Object>& context,
                          const sr::Ref<System::Object>& source) {
    if (!PartsAssigned) FindParts();
    SpawnableObject::OnSpawned(handler, context, source);
    const sr::Ref<OrvanEngine::Transform> transform = get_transform();
    transform->set_position(transform->get_position() + transform->get_up());
    SetShown(true);
}

void PackToken::Collect() {
    if (Particles != nullptr) {
        Particles->Stop();
        Particles->Clear();
    }
    if (const sr::Ref<PackTokenCounter> counter = PackTokenCounter::get_Instance(); counter != nullptr)
        counter->Increment();
    EventBus::Send<Events::PackTokenCollected>();
    if (const sr::Ref<CharacterEffects> effects = PlayerCharacter::get_Effects(); effects != nullptr)
        effects->PlayBurstC();
    GameAudioManager::PlaySfx(CollectSound, false);
    SetShown(false);
}

}  // namespace Game
