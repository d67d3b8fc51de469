#include "Game/Online/ContentPacks/PackProgressBadge.h"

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
#include "Game/Online/ContentPacks/PlayerRecord.h"
#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/SendMessageOptions.h"
#include "ScriptAPI/Transform.h"

namespace Game {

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
    EventBus::Listen<Events::PackTokenCollected>(self);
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
