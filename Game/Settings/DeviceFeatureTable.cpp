#include "Game/Settings/DeviceFeatureTable.h"

#include "Game/Framework/Crc32.h"
#include "Game/Settings/DeviceSettings.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/WWW.h"

namespace Game {

namespace {

uint32_t NameHash(const sr::Ref<System::String>& name) { return Crc32::ComputeString(name, Crc32::CaseMode::Lower); }

}  // namespace

void DeviceFeatureTable::Awake() {
    instance = sr::Ref<DeviceFeatureTable>(this);
    if (entries == nullptr) entries = EntryList::New();
    if (cache == nullptr) cache = AnswerCache::New();
    for (const sr::Ref<DeviceMaskEntry>& entry : *entries)
        entry->nameHash = NameHash(entry->name != nullptr ? entry->name : sr::Str(""));
}

bool DeviceFeatureTable::GetDefault() {
    const int32_t generation = OrvanEngine::iPhone::get_generation();
    return generation != 8 && generation != 9;
}

bool DeviceFeatureTable::IsFeatureEnabled(std::string_view name) { return IsFeatureEnabled(sr::Str(name)); }

bool DeviceFeatureTable::IsFeatureEnabled(const sr::Ref<System::String>& name) {
    bool answer = false;
    if (switched.get() != nullptr && switched->TryGetValue(NameHash(name), answer)) return answer;
    if (instance == nullptr) return GetDefault();
    return instance->Lookup(name);
}

bool DeviceFeatureTable::Lookup(const sr::Ref<System::String>& name) {
    if (cache == nullptr) cache = AnswerCache::New();
    const uint32_t hash = NameHash(name);
    bool result = false;
    if (cache->TryGetValue(hash, result)) return result;
    sr::Ref<DeviceMaskEntry> found;
    for (const sr::Ref<DeviceMaskEntry>& entry : *entries)
        if (entry->nameHash == hash) {
            found = entry;
            break;
        }
    if (found.get() != nullptr) {
        result = IsEnabledForDevice(*found);
    } else {
        result = GetDefault();
        if (unlistedLogged.get() == nullptr) unlistedLogged = NameList::New();
        if (!unlistedLogged->Contains(name)) {
            unlistedLogged->Add(name);
            OrvanEngine::Debug::LogWarning(sr::Str("DeviceFeatureTable: no entry for the feature '") + name +
                                           sr::Str("'; the device's default answers"));
        }
    }
    cache->Set(hash, result);
    return result;
}

void DeviceFeatureTable::SetFeatureEnabled(std::string_view name, bool enabled) {
    if (switched.get() == nullptr) switched = AnswerCache::New();
    switched->Set(NameHash(sr::Str(name)), enabled);
}

}  // namespace Game
