// The manager's state, rules and queries.
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Save/SaveKeys.h"

#include "Game/Progress/PlayerStats.h"
#include "Game/Online/ContentPacks/ContentDownloader.h"
#include "Game/Online/ContentPacks/ContentPackServices.h"
#include "Game/Online/ContentPacks/PackPool.h"
#include "Game/Online/ContentPacks/PackTickets.h"
#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/HUD/InRunHud.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Store/StoreNames.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Track/TrackThemeStates.h"
#include "Game/Utilities/GameUtil.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Debug.h"

namespace Game {

namespace {

using StringRef = BundleManager::StringRef;

// A held pack of the current instance, or null.
BundleManager::PackRef CurrentOfInstance() {
    const sr::Ref<BundleManager> manager = BundleManager::get_Instance();
    return manager != nullptr ? manager->Current : nullptr;
}

bool ManagerContains(const StringRef& text, std::string_view part) {
    return text.get() != nullptr && text->Contains(sr::Str(part));
}

}  // namespace

void BundleManager::Construct() {
    Singleton<BundleManager>::Construct();
    Bundles = PackList::New();
    EligiblePacks = PackList::New();
    EndedReady = PackStack::New();
    EndedLoading = PackList::New();
    Blocked = true;
}

// The manager registers as it wakes, so that it hears the HUD's ready
// event, which the HUD host sends from its own start.
void BundleManager::Awake() {
    Singleton<BundleManager>::Awake();
    const ObjectRef self(this);
    EventBus::Listen<Events::HudPanelShown>(self);
    EventBus::Listen<Events::HudReady>(self);
    EventBus::Listen<Events::TransitionPageBegun>(self);
    EventBus::Listen<Events::TransitionLeaving>(self);
    EventBus::Listen<Events::RunEnded>(self, EventBusPriority::Last);
    EventBus::Listen<Events::ItemAwarded>(self);
    EventBus::Listen<Events::StorePurchaseCompleted>(self, EventBusPriority::Last);
}

void BundleManager::Start() {
    RefreshRequested = true;
    StartCoroutine(MainLoop());
    StartCoroutine(CollectReadyEnded());
}

void BundleManager::OnApplicationPause(bool paused) {
    if (!paused && GameFlowManager::get_Exists() && GameFlowManager::get_CurrentState() == GameFlowState::Menu)
        RefreshRequested = true;
}

void BundleManager::OnHudReady(const ObjectRef& hud) { KeepScreen(sr::Ref<InRunHud>(dynamic_cast<InRunHud*>(hud.get()))); }

void BundleManager::OnStorePurchaseCompleted(const ObjectRef&, const ObjectRef& result) {
    if (result.get() != nullptr) HandleOfferResult(int32_t(sr::Unbox<PurchaseOutcome>(result)));
}

void BundleManager::CheckActivePack() {
    if (get_HasReadyPack()) ProgressKeys::CheckActivePack();
}

// --- Rules.

bool BundleManager::IsCurrent(const PackRef& pack) const {
    if (pack.get() == nullptr || Current.get() == nullptr) return false;
    return System::String::Compare(pack->Id, Current->Id, System::StringComparison::CurrentCulture) == 0;
}

BundleManager::PackRef BundleManager::SelectCurrent() const {
    if (EligiblePacks->get_Count() == 0) return nullptr;
    if (RequestedKey.get() != nullptr)
        for (const PackRef& pack : *EligiblePacks)
            if (System::String::CompareOrdinal(pack->Key, RequestedKey) == 0) return pack;
    PackRef best = (*EligiblePacks)[0];
    const System::DateTime none = System::DateTime::MinValue();
    for (int32_t i = 1; i < EligiblePacks->get_Count(); ++i) {
        const PackRef& pack = (*EligiblePacks)[i];
        if (pack->EndTime == none) continue;
        if (best->EndTime == none || pack->EndTime <= best->EndTime) best = pack;
    }
    return best;
}

bool BundleManager::get_CanOfferPacks() {
    // Without a tutorial component nothing is in play.
    return !TrackTutorial::get_IsInPlay() && PlayerStats::GetStat(0) > 1;
}

void BundleManager::RefreshEligible() {
    const sr::Ref<PackList> old = EligiblePacks;
    EligiblePacks = PackList::New();
    const StringRef version = sr::Str(Names::ApplicationVersion);
    const System::DateTime now = GameClock::GetStoredTime();
    // An error inside ends the refresh with the partial list in place.
    for (const PackRef& pack : *Bundles) {
        if (pack.get() == nullptr) continue;
        if (!get_CanOfferPacks()) continue;
        if (!ManagerContains(pack->Tags, ContentDownloader::get_PlatformTag()->ToUtf8())) continue;
        if (!PlayerRecord::IsEligible(pack.get())) continue;
        const PackProgressState state = ProgressKeys::GetPackState(pack.get());
        if (state != PackProgressState::NotStarted && state != PackProgressState::Started) continue;
        if (state == PackProgressState::NotStarted &&
            int64_t((pack->EndTime - now).get_TotalMinutes()) < pack->MinMinutesLeft)
            continue;
        if (VersionUtil::CompareVersions(pack->MinGameVersion, version, 2) == 1) continue;
        if (VersionUtil::CompareVersions(pack->MaxGameVersion, version, 2) == 2) continue;
        if (PlayerRecord::GetListItem(pack.get(), true).get() == nullptr) continue;
        if (pack->Theme.get() != nullptr && pack->Theme->Length() > 0) {
            const sr::Ref<TrackThemeStates> themes = TrackThemeStates::get_Instance();
            if (themes == nullptr || !themes->AreContentThemesCached(pack->Theme)) continue;
        }
        if (!PlayerRecord::IsReady(pack.get()) && !pack->Busy) {
            pack->Busy = true;
            StartCoroutine(LoadPack(pack));
        }
        EligiblePacks->Add(pack);
    }
    bool changed;
    if (old.get() != nullptr && old->get_Count() > 0) {
        changed = old->get_Count() != EligiblePacks->get_Count();
        for (const PackRef& pack : *EligiblePacks)
            if (!old->Contains(pack)) changed = true;
    } else {
        changed = EligiblePacks->get_Count() > 0;
    }
    if (changed) EventBus::Send<Events::EligiblePacksChanged>();
}

void BundleManager::FinalisePack(const PackRef& pack) {
    if (ProgressKeys::GetPackProgress(pack.get()) < pack->Target)
        ProgressKeys::EndPackUnfinished(pack);
    else
        ProgressKeys::ShowPackCompleted(pack);
    if (IsCurrent(pack)) {
        ProgressKeys::ClearActivePack();
        Current = nullptr;
    }
    EventBus::Send<Events::PackChanged>();
}

void BundleManager::RemovePack(const PackRef& pack) {
    if (IsCurrent(pack)) Current = nullptr;
    Bundles->Remove(pack);
    EligiblePacks->Remove(pack);
}

void BundleManager::UnloadPack(const PackRef& pack) {
    if (pack.get() == nullptr) return;
    if (IsCurrent(pack)) {
        ProgressKeys::ClearActivePack();
        Current = nullptr;
    }
    if (RequestedKey.get() != nullptr && pack->Key == RequestedKey) RequestedKey = nullptr;
    pack->Release(true);
    if (pack->Bundle != nullptr) {
        pack->Bundle->Unload(true);
        pack->Bundle = nullptr;
    }
    pack->BundleLoaded = false;
    pack->Text = nullptr;
    Bundles->Remove(pack);
    EligiblePacks->Remove(pack);
    EndedLoading->Remove(pack);
}

BundleManager::PackRef BundleManager::FindEligibleByOffer(const ObjectRef& item) const {
    for (const PackRef& pack : *EligiblePacks)
        if (PlayerRecord::GetListItem(pack.get(), true).get() == item.get()) return pack;
    return nullptr;
}

sr::Ref<StoreItem> BundleManager::QueryItemByMessage(const StringRef& name) {
    if (name.get() == nullptr) return nullptr;
    const auto found = scriptedItems.find(name->ToUtf8());
    if (found == scriptedItems.end()) {
        OrvanEngine::Debug::LogWarning(sr::Str(Names::ScriptedItemUnknown) + name);
        return nullptr;
    }
    auto request = sr::New<PackItemRequest>();
    request->Entry = found->second();
    return request->Entry;
}

void BundleManager::RegisterScriptedItem(std::string_view name, ScriptedItemHandler handler) {
    scriptedItems[std::string(name)] = std::move(handler);
}

sr::Ref<StoreItem> BundleManager::ValidateCurrentOffer() {
    if (Current.get() == nullptr) return nullptr;
    if (const sr::Ref<StoreItem> item = PlayerRecord::GetListItem(Current.get(), true); item.get() != nullptr)
        return item;
    // Its offer is gone (the reward taken): the pack is no longer current,
    // and what shows it hears so as it does when the pack is dropped.
    Current = nullptr;
    ProgressKeys::ClearActivePack();
    EventBus::Send<Events::PackChanged>();
    return nullptr;
}

// --- Static queries.

bool BundleManager::get_HasReadyPack() {
    const PackRef current = CurrentOfInstance();
    return PlayerRecord::IsReady(current.get());
}

StringRef BundleManager::get_CurrentPackId() {
    const PackRef current = CurrentOfInstance();
    return current.get() != nullptr ? current->Id : nullptr;
}

bool BundleManager::get_CurrentHasOfferEntry() {
    const PackRef current = CurrentOfInstance();
    // The claimed entry is only set once the pack is complete and its offer
    // claimed; before that the pack's first offer item stands for it, or a
    // pack in play would never have its tokens placed.
    return current.get() != nullptr && (current->OfferEntry.get() != nullptr ||
                                        PlayerRecord::GetFirstOfferEntry(current.get(), false).get() != nullptr);
}

bool BundleManager::get_CanEnterCurrentPack() {
    if (!get_HasReadyPack()) return false;
    const sr::Ref<BundleManager> manager = get_Instance();
    if (manager->Current->EntryCost != PackEntryCost::Ticket) return true;
    return manager->PackCounter != nullptr && manager->PackCounter->get_IsPending();
}

bool BundleManager::IsCurrentPackItem(const sr::Ref<StoreItem>& item) {
    const PackRef current = CurrentOfInstance();
    if (current.get() == nullptr || current->Items.get() == nullptr || item.get() == nullptr || item->id.get() == nullptr)
        return false;
    for (const PackItemRef& entry : *current->Items) {
        if (entry.Id.get() == nullptr) continue;
        const StringRef id = Store::NormaliseId(entry.Id);
        if (item->id->Contains(id) || id->Contains(item->id)) return true;
    }
    return false;
}

BundleManager::PackRef BundleManager::LoadedRecord() { return CurrentOfInstance(); }

bool BundleManager::IsLoadedStatusOne() { return PlayerRecord::get_IsStatusOne(CurrentOfInstance().get()); }

StringRef BundleManager::ItemIdOf(const PlayerRecord* record) {
    const sr::Ref<StoreItem> item = PlayerRecord::GetListItem(record, true);
    return item.get() != nullptr ? item->id : nullptr;
}

BundleManager::PackRef BundleManager::FindRecordForItem(const StringRef& itemId) {
    const PackRef loaded = CurrentOfInstance();
    const StringRef loadedId = ItemIdOf(loaded.get());
    if (loadedId.get() == nullptr || itemId.get() == nullptr) return nullptr;
    return Store::NormaliseId(loadedId)->Equals(Store::NormaliseId(itemId).get()) ? loaded : nullptr;
}

sr::Coro BundleManager::LoadContentForItem(sr::Ref<System::Object>, int32_t) { co_return; }

bool BundleManager::get_IsTicketPending() {
    const sr::Ref<BundleManager> manager = get_Instance();
    return manager != nullptr && manager->PackCounter != nullptr && manager->PackCounter->get_IsPending();
}

sr::Ref<OrvanEngine::Texture> BundleManager::GetCurrentPackAsset(int32_t index) {
    if (!get_HasReadyPack()) return nullptr;
    return PlayerRecord::GetAsset(CurrentOfInstance().get(), index);
}

StringRef BundleManager::GetFirstSeenKey() {
    const PackRef current = CurrentOfInstance();
    const StringRef prefix = sr::Str(SaveKeys::PackFirstSeenKeyPrefix);
    return current.get() != nullptr && current->Key.get() != nullptr ? prefix + current->Key : prefix;
}

void BundleManager::RecordFirstSeen() {
    const StringRef key = GetFirstSeenKey();
    const sr::Ref<SaveDataSection> root = SaveData::get_Root();
    const auto write = [&key] {
        const System::DateTime now = GameClock::GetStoredTime();
        SaveData::SetString(key, now.ToString(Names::PackFirstSeenFormat,
                                              System::Globalization::CultureInfo::get_InvariantCulture().get()));
        return now;
    };
    System::DateTime seen;
    if (root->HasKey(key)) {
        seen = root->GetDateTime(key);
        if (System::DateTime::get_Now().get_Year() - seen.get_Year() > 1) seen = write();
    } else {
        seen = write();
    }
    if (const PackRef current = CurrentOfInstance(); current.get() != nullptr) current->FirstSeen = seen;
}

StringRef BundleManager::ResolveItemId(const StringRef& id) {
    StringRef translated = id;
    if (get_HasReadyPack())
        translated = CurrentOfInstance()->TranslateId(id);
    else if (ProgressKeys::LastEndedPack.get() != nullptr)
        translated = ProgressKeys::LastEndedPack->TranslateId(id);
    return Store::NormaliseId(translated);
}

void BundleManager::DropCurrentIf(const PackRef& pack) {
    const sr::Ref<BundleManager> manager = get_Instance();
    if (manager == nullptr || pack.get() == nullptr || manager->Current.get() != pack.get()) return;
    manager->Current = nullptr;
    EventBus::Send<Events::PackChanged>();
}

bool BundleManager::StartPackIfNew(const PackRef& pack) {
    if (pack.get() == nullptr || !pack->HasContent() ||
        ProgressKeys::GetPackState(pack.get()) != PackProgressState::NotStarted)
        return false;
    ProgressKeys::StartPack(pack);
    return true;
}

void BundleManager::RebindShaders(const sr::Ref<OrvanEngine::Object>& object) {
    const sr::Ref<BundleManager> manager = get_Instance();
    if (object == nullptr || manager == nullptr) return;
    manager->StartCoroutine(RebindShadersAndWait(object));
}

StringRef BundleManager::get_ContentThemes() {
    return get_HasReadyPack() ? CurrentOfInstance()->Theme : nullptr;
}

sr::Ref<PackPool> BundleManager::GetPackPool() {
    const sr::Ref<BundleManager> manager = get_Instance();
    return manager != nullptr ? manager->PackPool : nullptr;
}

}  // namespace Game
