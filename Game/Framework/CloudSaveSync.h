#pragma once
#include <cstdint>
#include <type_traits>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

SR_ENUM_CLASS(CloudSyncState, int32_t, "", Idle = 0, Collecting = 1, Pulling = 2, CloudDiffers = 3, LocalChanged = 4);

// The save store's mirror in the cloud key/value store: a local dictionary
// of texts that a push sends up once it has changed.
class CloudSaveSync : public System::Object {
    SR_CLASS(CloudSaveSync, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using Table = System::Collections::Generic::Dictionary<StringRef, StringRef>;

    // Stores the text under the key and marks the local copy changed, unless
    // the key already holds exactly that text. A null text throws
    // NullReferenceException.
    static void Set(const StringRef& key, const StringRef& value);
    // A number as its decimal digits.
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
    // The local copy's text of the key (fromCache), or null. The cloud's
    // own copy is read by the synchronisation.
    static StringRef GetValue(const StringRef& key, bool fromCache);
    // The check after one of the game's saves: counted until the cloud
    // synchronisation comes; answers whether the cloud copy differs (never yet).
    static bool SyncAndCheck() {
        ++syncChecks;
        return false;
    }
    // Keeps the device's data: the save entries go up to the cloud copy, and
    // with force, or a conflict pending, the time of this save too (kept
    // locally as well, then saved); the conflict is over.
    static void Push(bool force);
    // Takes the cloud's data when a conflict is pending: its entries replace
    // the device's, which are saved; the conflict is over.
    static void Restore();

    SR_STATIC_FIELD(sr::Ref<Table>, local);  // made at first use
    SR_STATIC_FIELD(sr::Ref<Table>, cloud);  // the cloud's copy as last read, made at first use
    SR_STATIC_FIELD(int32_t, pushes) = 0;
    SR_STATIC_FIELD(int32_t, restores) = 0;
    SR_STATIC_FIELD(CloudSyncState, syncState) = CloudSyncState::Idle;
    SR_STATIC_FIELD(int32_t, syncChecks) = 0;
};

}  // namespace Game
