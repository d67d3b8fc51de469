#include "Game/Online/ContentPacks/PackTokens.h"

#include <cmath>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Hero/CharacterEffects.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Online/ContentPacks/ContentPackServices.h"
#include "Game/Online/ContentPacks/PackTickets.h"
#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/HUD/HudServices.h"
#include "Game/Framework/Names.h"
#include "Game/Daily/DailyChallenges.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/SendMessageOptions.h"
#include "ScriptAPI/Transform.h"

namespace Game {

// --- The token.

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

// --- The planner.

void PackTokenPlanner::Awake() {
    Instance = sr::Ref<PackTokenPlanner>(this);
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::ContentReady>(self);
    EventBus::Listen<Events::RunEnded>(self);
    ScheduleNext(0.f);
}

void PackTokenPlanner::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void PackTokenPlanner::OnContentReady() {
    NextDistance = OrvanEngine::Random::Range(MinGap, MaxGap);
    SpawnedThisRun = 0;
}

bool PackTokenPlanner::Allows(float distance) const {
    if (TrackTutorial::get_IsInPlay()) return false;
    if (!BundleManager::get_CurrentHasOfferEntry()) return false;
    if (ProgressKeys::IsActivePackComplete()) return false;
    if (SpawnedThisRun + ProgressKeys::GetCounter() >= ProgressKeys::GetActiveCounter()) return false;
    if (distance < NextDistance) return false;
    for (float reserved : {DailyChallenges::get_LastSpawnDistance(), DailyChallenges::get_NextSpawnDistance()})
        if (std::fabs(distance - reserved) < DailyTolerance) return false;
    return true;
}

bool PackTokenPlanner::ShouldSpawn(float distance) { return Instance != nullptr && Instance->Allows(distance); }

void PackTokenPlanner::NoteSpawned(float distance) {
    if (Instance == nullptr) return;
    Instance->ScheduleNext(distance);
    ++Instance->SpawnedThisRun;
}

void PackTokenPlanner::ScheduleNext(float distance) {
    const sr::Ref<BundleManager> manager = BundleManager::get_Instance();
    if (manager != nullptr && manager->Current.get() != nullptr)
        NextDistance = distance + float(OrvanEngine::Random::Range(manager->Current->Number1, manager->Current->Number2));
    else
        NextDistance = distance + OrvanEngine::Random::Range(MinGap, MaxGap);
}

// --- The counter.

void PackTokenCounter::Start() { EventBus::Listen<Events::RunStarted>(sr::Ref<System::Object>(this)); }

void PackTokenCounter::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void PackTokenCounter::Increment() {
    ++Count;
    ProgressKeys::AddProgress();
}

int32_t PackTokenCounter::GetProgress() { return ProgressKeys::GetCounter(); }

// --- The badge.

namespace {

void SendToggle(const sr::Ref<OrvanEngine::GameObject>& target) {
    if (target != nullptr)
        target->SendMessage(sr::Str(Names::PackBadgeMessage), nullptr, OrvanEngine::SendMessageOptions::NoReceiverRequired);
}

}  // namespace

void PackProgressBadge::Awake() {
    Singleton<PackProgressBadge>::Awake();
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::PackChanged>(self);
    EventBus::Listen<Events::ActivePackSet>(self);
    EventBus::Listen<Events::PackStarted>(self);
    IconObject = IconWidget != nullptr ? IconWidget->get_gameObject() : nullptr;
    Ready = true;
}

void PackProgressBadge::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void PackProgressBadge::OnEnable() {
    if (BundleManager::get_HasReadyPack())
        Refresh();
    else
        Hide();
}

bool PackProgressBadge::IsShown() {
    const sr::Ref<PackProgressBadge> badge = get_Instance();
    return badge != nullptr && badge->IconObject != nullptr && badge->IconObject->get_activeInHierarchy();
}

void PackProgressBadge::Hide() {
    if (IsShown()) SendToggle(HideTarget);
}

void PackProgressBadge::Refresh() {
    const sr::Ref<BundleManager> manager = BundleManager::get_Instance();
    if (!Ready || manager == nullptr || !BundleManager::get_HasReadyPack() || !manager->Current->Option1) return;
    ShowStarted();
    UpdateLabels();
}

void PackProgressBadge::ShowStarted() {
    if (!BundleManager::get_HasReadyPack()) {
        Hide();
        return;
    }
    const sr::Ref<PlayerRecord> current = BundleManager::get_Instance()->Current;
    if (ProgressKeys::GetPackState(current.get()) != PackProgressState::Started) return;
    Icon = BundleManager::GetCurrentPackAsset(1);
    if (IconWidget != nullptr) IconWidget->set_mainTexture(Icon);
    SendToggle(ShowTarget);
}

void PackProgressBadge::UpdateLabels() {
    if (ProgressLabel != nullptr)
        ProgressLabel->set_text(System::Int32::ToString(ProgressKeys::GetCounter()) + sr::Str(Names::PackBadgeSeparator) +
                                System::Int32::ToString(ProgressKeys::GetActiveCounter()));
    if (TitleLabel != nullptr)
        RecordText::SetLabel(BundleManager::get_Instance()->Current.get(), TitleLabel, RecordTextSlot::Title);
}

}  // namespace Game
