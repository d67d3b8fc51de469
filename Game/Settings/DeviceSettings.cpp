#include "Game/Settings/DeviceSettings.h"

#include <string>

#include "Game/Framework/Crc32.h"
#include "Game/Store/StoreNames.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/QualitySettings.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/WWW.h"

namespace Game {

namespace {

constexpr int32_t kLowEndGenerations[] = {1, 2, 3, 8, 11, 4, 5, 6, 9, 14, 7};
// Bits of generations 0 to 16.
constexpr int32_t kDeviceBits[] = {4096, 1, 1, 2, 1, 1, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 64, 2048};

uint32_t NameHash(const sr::Ref<System::String>& name) { return Crc32::ComputeString(name, Crc32::CaseMode::Lower); }

}  // namespace

bool DeviceQuality::IsLowEndDevice() {
    for (int32_t generation : kLowEndGenerations)
        if (OrvanEngine::iPhone::get_generation() == generation) return true;
    return false;
}

int32_t DeviceClass::GetDeviceBit(int32_t generation) {
    if (generation < 0 || generation >= int32_t(std::size(kDeviceBits))) return kNewerDevices;
    return kDeviceBits[generation];
}

int32_t DeviceClass::get_CurrentBit() { return GetDeviceBit(OrvanEngine::iPhone::get_generation()); }

// The feature table.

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

void DeviceFeatureGate::Start() {
    if (!DeviceFeatureTable::IsFeatureEnabled(featureName != nullptr ? featureName : sr::Str("")))
        OrvanEngine::Object::Destroy(get_gameObject());
}

// The quality level.

int32_t QualityLevelSelector::Choose() const {
    if (levels == nullptr || levels->get_Count() == 0) return -1;
    for (int32_t i = 0; i < levels->get_Count(); ++i)
        if ((*levels)[i] != nullptr && DeviceClass::Matches((*levels)[i]->deviceMask)) return i;
    return levels->get_Count() - 1;
}

void QualityLevelSelector::Apply() {
    const int32_t level = Choose();
    if (level < 0) return;
    const auto names = OrvanEngine::QualitySettings::get_names();
    if (names == nullptr || level >= names->Length()) {
        if (!outsideLogged)
            OrvanEngine::Debug::LogWarning(sr::Str("QualityLevelSelector: level " + std::to_string(level) +
                                                   " is outside the engine's quality levels"));
        outsideLogged = true;
        return;
    }
    OrvanEngine::QualitySettings::SetQualityLevel(level, true);
    const sr::Ref<System::String> name = (*names)[level];
    OrvanEngine::RunSummary::Set(sr::Str(StoreNames::QualityLevelSummary), name);
    OrvanEngine::Debug::Log(sr::Str("QualityLevelSelector: quality level " + std::to_string(level) + " '") + name +
                            sr::Str("' for device bit " + std::to_string(DeviceClass::get_CurrentBit())));
}

}  // namespace Game
