#pragma once
// Keeps a copy of the whole save store in the cloud key/value store, as one
// dictionary of texts stamped with the game time and the pushing device's
// name. A stamp other than the one this device last saw is restored by
// itself on a first launch and offered to the player as a conflict later.
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Game/Save/SaveData.h"
#include "Game/Framework/Json/JsonText.h"
#include "Game/Online/Cloud/CloudManager.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class SaveDataSection;

SR_ENUM_CLASS(CloudSyncState, int32_t, "", Idle = 0, Collecting = 1, Pulling = 2, CloudDiffers = 3, LocalChanged = 4);

namespace CloudSyncNames {
inline constexpr std::string_view SwitchSection = "Cloud";
inline constexpr std::string_view SwitchKey = "SyncEnabled";
}  // namespace CloudSyncNames

class CloudSaveSync : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CloudSaveSync, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using Table = System::Collections::Generic::Dictionary<StringRef, StringRef>;

    static sr::Ref<CloudSaveSync> get_Instance() { return Instance; }
    // Synchronises the cloud store when the sync runs, then checks.
    static bool SyncAndCheck();
    // First call: restores a differing cloud copy by itself while the save
    // data has been loaded at most once (true when it did). Later calls open
    // the conflict screen on a difference, else push the local changes.
    bool Check();
    // Sends the local entries up when they changed (force: always), stamped
    // with the game time and this device's name; saves the stamp locally.
    static void Push(bool force);
    // Reloads the save data with the cloud copy merged in, then saves.
    static void Restore();
    static bool IsCloudDifferent() { return state == CloudSyncState::CloudDiffers; }
    // A text of the cloud copy: from the cache, or straight from the store.
    static StringRef GetValue(const StringRef& key, bool fromCache);
    static StringRef GetCloudDeviceName(bool fromCache);
    static StringRef GetLocalDeviceName();
    static bool IsAccountAvailable();
    // Stores the text in the cache; a text that differs marks the local copy
    // changed. A null text throws NullReferenceException.
    static void Set(const StringRef& key, const StringRef& value);
    static void Set(const StringRef& key, int64_t value);
    // Set of the key's member name with the array's element at the key's
    // value (an index outside the array throws IndexOutOfRangeException).
    template<class TKey, class TValue>
    static void SetIndexed(TKey key, const sr::Ref<sr::Array<TValue>>& values) {
        static_assert(std::is_enum_v<TKey>, "the key is an enumeration");
        StringRef name = sr::EnumToString(key);
        const auto& value = (*values)[static_cast<int32_t>(key)];
        if constexpr (std::is_integral_v<TValue>) Set(name, static_cast<int64_t>(value));
        else Set(name, value);
    }
    // The save data's load hook: merges a differing cloud copy into the
    // entries just read (true when it did).
    static bool OnLoadHook();
    void OnStoreChangedExternally(sr::Ref<JsonArray> keys);
    static void Enable() {
        enabled = true;
        ready = true;
    }
    static void ReadEnabledSwitch();
    static void ClearCache();
    static void ClearStatsCloudFlag();
    void StartCheck() { StartCoroutine(WaitForSaveData()); }
    // The application's sync: the session's deferred work is asked for
    // (SessionSyncRequested: the pending save, the downloads' check), then
    // the cloud copy is synchronised and checked. Run when the game comes
    // back to the front at the home menu, once the first check has run.
    static void SyncSession();

    SR_STATIC_FIELD(sr::Ref<CloudSaveSync>, Instance);
    SR_STATIC_FIELD(CloudSyncState, state) = CloudSyncState::Idle;
    SR_STATIC_FIELD(sr::Ref<Table>, cache);  // made by Awake (or the first Set)
    SR_STATIC_FIELD(bool, enabled) = false;
    SR_STATIC_FIELD(bool, ready) = false;
    SR_NONSERIALIZED_FIELD(bool, firstCheck) = true;
    // The game flow's first readiness of the process sent StartupComplete.
    SR_STATIC_FIELD(bool, startupAnnounced) = false;

private:
    static void CheckStamp();
    static sr::Ref<Table> EnsureCache();
    sr::Coro WaitForSaveData();

    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnStartupComplete);
    SR_METHOD(OnConfigLoaded);
    SR_METHOD(OnCloudConflictResolved);
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(OnStoreChangedExternally);
    SR_METHOD(Check);
    SR_METHOD(OnCloudEventWithoutData);
    SR_METHOD(StartCheck);
    SR_METHOD(OnApplicationPause);
    SR_METHOD(OnStorePurchaseCompleted);
    void Awake();
    void Start() { ClearCache(); }
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    void OnStartupComplete() { StartCheck(); }
    void OnConfigLoaded() { ReadEnabledSwitch(); }
    void OnCloudConflictResolved() { ClearStatsCloudFlag(); }
    void OnSaveDataLoaded(sr::Ref<SaveDataSection>) { Enable(); }
    void OnCloudEventWithoutData() {}
    void OnApplicationPause(bool paused);
    // A completed purchase (saved by the store) is synced like the game
    // flow's other saves.
    void OnStorePurchaseCompleted(sr::Ref<System::Object> item, sr::Ref<System::Object> result);

    SR_NONSERIALIZED_FIELD(sr::Ref<CloudManager::KeysHandler>, storeChangedHandler);
    SR_NONSERIALIZED_FIELD(sr::Ref<CloudManager::Handler>, emptyHandler);
    SR_NONSERIALIZED_FIELD(sr::Ref<SaveData::LoadHook>, loadHookHandler);
};

}  // namespace Game
