#include "Game/Online/Cloud/CloudSaveSync.h"

#include "Game/Store/PurchaseFlow.h"
#include "Game/Save/SaveKeys.h"

#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveDataSection.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Online/Cloud/CloudConflictScreen.h"
#include "Game/Menus/MenuServices.h"
#include "Game/Menus/Prompts/PromptNames.h"
#include "Game/Online/Cloud/CloudSave.h"
#include "Game/Online/Cloud/CloudPrefs.h"
#include "Game/Daily/GameClock.h"
#include "Game/Framework/GameFlowManager.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/SystemInfo.h"

namespace Game {

namespace {

using StringRef = sr::Ref<System::String>;

StringRef SyncText(int64_t value) {
    return System::Int64::ToString(value, {}, System::Globalization::CultureInfo::get_InvariantCulture().get());
}

bool HasLineBreak(const StringRef& text) {
    for (const char16_t c : text->View())
        if (c == u'\n' || c == u'\r') return true;
    return false;
}

StringRef SyncTextOf(const sr::Ref<System::Object>& item) { return item.get() == nullptr ? nullptr : item->ToString(); }

}  // namespace

void CloudSaveSync::Awake() {
    Instance = sr::Ref<CloudSaveSync>(this);
    cache = Table::New();
    state = CloudSyncState::Idle;
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::StartupComplete>(self);
    EventBus::Listen<Events::ConfigLoaded>(self);
    InteractionBlocker::Register(self, BlockerKind::None, InteractionBlocker::KindArray::New(0));
    EventBus::Listen<Events::CloudConflictResolved>(self);
    // A purchase is saved at once; its save is the game flow's, and it syncs.
    EventBus::Listen<Events::StorePurchaseCompleted>(self, EventBusPriority::Last);
}

void CloudSaveSync::OnStorePurchaseCompleted(sr::Ref<System::Object>, sr::Ref<System::Object> result) {
    if (result.get() == nullptr || sr::Unbox<PurchaseOutcome>(result) != PurchaseOutcome::Succeeded) return;
    SyncAndCheck();
}

void CloudSaveSync::OnDestroy() {
    const sr::Ref<System::Object> self(this);
    EventBus::RemoveAllListeners(self);
    InteractionBlocker::Unregister(self);
    if (Instance.get() == this) Instance = nullptr;
}

void CloudSaveSync::OnEnable() {
    const sr::Ref<CloudSaveSync> self(this);
    if (storeChangedHandler == nullptr)
        storeChangedHandler = CloudManager::KeysHandler::FromMethod(self, &CloudSaveSync::OnStoreChangedExternally);
    if (emptyHandler == nullptr) emptyHandler = CloudManager::Handler::FromMethod(self, &CloudSaveSync::OnCloudEventWithoutData);
    if (loadHookHandler == nullptr) loadHookHandler = SaveData::LoadHook::FromFunction(&CloudSaveSync::OnLoadHook);
    CloudManager::add_KeyValueStoreChanged(storeChangedHandler);
    CloudManager::add_IdentityChanged(emptyHandler);
    CloudManager::add_EntitlementsMissing(emptyHandler);
    SaveData::add_LoadHook(loadHookHandler);
}

void CloudSaveSync::OnDisable() {
    CloudManager::remove_KeyValueStoreChanged(storeChangedHandler);
    CloudManager::remove_IdentityChanged(emptyHandler);
    CloudManager::remove_EntitlementsMissing(emptyHandler);
    SaveData::remove_LoadHook(loadHookHandler);
}

sr::Coro CloudSaveSync::WaitForSaveData() {
    while (!SaveData::get_IsLoaded()) co_yield nullptr;
    Check();
    co_yield nullptr;
}

bool CloudSaveSync::Check() {
    if (firstCheck) {
        firstCheck = false;
        ReadEnabledSwitch();
        if (!enabled) return false;
        CheckStamp();
        if (state == CloudSyncState::CloudDiffers && PlayerStats::GetStat(Stats::LoadCount) <= 1) {
            Restore();
            return true;
        }
        return false;
    }
    CheckStamp();
    if (state == CloudSyncState::CloudDiffers) {
        CloudConflictScreen::CheckConflict();
    } else {
        ClearStatsCloudFlag();
        Push(false);
    }
    return false;
}

void CloudSaveSync::CheckStamp() {
    if (state == CloudSyncState::CloudDiffers) return;
    // Nobody signed in: whatever the device's store still holds is no one's
    // cloud copy, and nothing differs.
    if (!IsAccountAvailable()) return;
    const StringRef cloud = GetValue(sr::Str(SaveKeys::StampKey), false);
    if (cloud.get() == nullptr) return;
    const StringRef local = SaveData::get_Root()->GetString(sr::Str(SaveKeys::StampKey));
    if (local.get() == nullptr || local->View() != cloud->View()) state = CloudSyncState::CloudDiffers;
}

CloudSaveSync::StringRef CloudSaveSync::GetValue(const StringRef& key, bool fromCache) {
    StringRef value;
    if (fromCache) {
        if (cache.get() != nullptr) cache->TryGetValue(key.get(), value);
        return value;
    }
    const StringRef cloudKey = sr::Str(SaveKeys::CloudKey);
    if (!CloudPrefs::HasKey(cloudKey)) return nullptr;
    const sr::Ref<JsonObject> copy = CloudPrefs::GetDictionary(cloudKey);
    if (copy.get() == nullptr) return nullptr;
    sr::Ref<System::Object> item;
    copy->TryGetValue(key, item);
    return SyncTextOf(item);
}

CloudSaveSync::StringRef CloudSaveSync::GetCloudDeviceName(bool fromCache) {
    return GetValue(sr::Str(SaveKeys::DeviceKey), fromCache);
}

CloudSaveSync::StringRef CloudSaveSync::GetLocalDeviceName() { return OrvanEngine::SystemInfo::get_deviceName(); }

bool CloudSaveSync::IsAccountAvailable() { return CloudAccount::IsAccountAvailable(); }

bool CloudSaveSync::SyncAndCheck() {
    if (enabled && ready) CloudPrefs::Synchronize();
    return Instance.get() != nullptr && Instance->Check();
}

void CloudSaveSync::SyncSession() {
    EventBus::Send<Events::SessionSyncRequested>();
    SyncAndCheck();
}

void CloudSaveSync::OnApplicationPause(bool paused) {
    // Back at the front: another device may have pushed while the game was
    // away. A run in progress or a save not yet loaded waits for the run's
    // own sync at its end.
    if (paused || firstCheck || !SaveData::get_IsLoaded()) return;
    const GameFlowState flow = GameFlowManager::get_CurrentState();
    if (flow == GameFlowState::Playing || flow == GameFlowState::Paused) return;
    SyncSession();
}

sr::Ref<CloudSaveSync::Table> CloudSaveSync::EnsureCache() {
    if (cache.get() == nullptr) cache = Table::New();
    return cache;
}

void CloudSaveSync::Set(const StringRef& key, const StringRef& value) {
    if (value.get() == nullptr) throw sr::Error<System::NullReferenceException>();
    const sr::Ref<Table> table = EnsureCache();
    StringRef current;
    if (table->TryGetValue(key.get(), current) && current.get() != nullptr && current->View() == value->View()) return;
    table->set_Item(key, value);
    state = CloudSyncState::LocalChanged;
}

void CloudSaveSync::Set(const StringRef& key, int64_t value) { Set(key, SyncText(value)); }

void CloudSaveSync::Push(bool force) {
    // Without a signed-in account there is no cloud copy to write.
    if (!enabled || !ready || !IsAccountAvailable()) return;
    state = CloudSyncState::Collecting;
    for (const sr::Ref<SaveDataEntry>& entry : SaveData::Entries()) Set(entry->key, entry->value);
    if (!force && state != CloudSyncState::LocalChanged) {
        state = CloudSyncState::Idle;
        return;
    }
    const StringRef stampKey = sr::Str(SaveKeys::StampKey);
    Set(stampKey, GameClock::GetNow().get_Ticks());
    const StringRef device = OrvanEngine::SystemInfo::get_deviceName();
    Set(sr::Str(SaveKeys::DeviceKey), device.get() != nullptr ? device : sr::Str(""));
    auto copy = JsonObject::New();
    for (const auto& [key, value] : cache->Pairs()) copy->set_Item(key, value);
    CloudPrefs::SetDictionary(sr::Str(SaveKeys::CloudKey), copy);
    SaveData::SetString(stampKey, GetValue(stampKey, true));
    SaveData::Save(0);
    state = CloudSyncState::Idle;
}

void CloudSaveSync::Restore() {
    if (!enabled || !ready || state != CloudSyncState::CloudDiffers) return;
    SaveData::Reload(true);
    SaveData::Save(0);
}

bool CloudSaveSync::OnLoadHook() {
    bool result = false;
    if (state == CloudSyncState::CloudDiffers) {
        state = CloudSyncState::Pulling;
        const sr::Ref<JsonObject> copy = CloudPrefs::GetDictionary(sr::Str(SaveKeys::CloudKey));
        if (copy.get() != nullptr) {
            cache = Table::New();
            for (const auto& pair : *copy) {
                const StringRef text = SyncTextOf(pair.Value);
                if (text.get() != nullptr) cache->set_Item(pair.Key, text);
            }
            const StringRef stampKey = sr::Str(SaveKeys::StampKey);
            SaveData::SetString(stampKey, GetValue(stampKey, true));
            for (const auto& [key, text] : cache->Pairs()) {
                if (key->View() == sr::Str(SaveKeys::SelectedCharacterKey)->View()) continue;
                // The store keeps one text a line: a copy holding a line break
                // would be refused, so it is left out and named.
                if (HasLineBreak(key) || HasLineBreak(text)) {
                    OrvanEngine::Debug::LogWarning(System::String::Concat(
                        sr::Str("CloudSaveSync: a cloud item holding a line break is skipped: "), key));
                    continue;
                }
                SaveData::SetString(key, text);
            }
            result = true;
        }
    }
    state = CloudSyncState::Idle;
    return result;
}

void CloudSaveSync::OnStoreChangedExternally(sr::Ref<JsonArray> keys) {
    if (keys.get() == nullptr || !IsAccountAvailable()) return;
    const StringRef cloudKey = sr::Str(SaveKeys::CloudKey);
    const StringRef stampKey = sr::Str(SaveKeys::StampKey);
    for (const sr::Ref<System::Object>& item : *keys) {
        const StringRef key = SyncTextOf(item);
        if (key.get() == nullptr || key->View() != cloudKey->View()) continue;
        const sr::Ref<JsonObject> copy = CloudPrefs::GetDictionary(cloudKey);
        if (copy.get() == nullptr) continue;
        sr::Ref<System::Object> stamp;
        copy->TryGetValue(stampKey, stamp);
        const StringRef cached = GetValue(stampKey, true);
        const StringRef cloud = SyncTextOf(stamp);
        if (cached.get() != nullptr && cloud.get() != nullptr && cached->View() == cloud->View()) continue;
        EventBus::Send<Events::CloudSaveChanged>();
        state = CloudSyncState::CloudDiffers;
    }
}

void CloudSaveSync::ReadEnabledSwitch() {
    enabled = GameConfig::GetBool(true, sr::Str(CloudSyncNames::SwitchSection), sr::Str(CloudSyncNames::SwitchKey));
}

void CloudSaveSync::ClearCache() {
    state = CloudSyncState::Pulling;
    cache = Table::New();
    state = CloudSyncState::Idle;
}

void CloudSaveSync::ClearStatsCloudFlag() {
    const sr::Ref<PlayerStats> stats = PlayerStats::get_Instance();
    if (stats != nullptr && stats->cloudFlag) stats->cloudFlag = false;
}

}  // namespace Game
