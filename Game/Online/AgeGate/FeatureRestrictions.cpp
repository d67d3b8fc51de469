#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Save/SaveKeys.h"

#include <string>

#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Settings/DeviceSettings.h"
#include "Game/Store/StoreNames.h"
#include "Game/Online/AgeGate/AgeGate.h"
#include "Game/Online/NativeAds.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Online/Analytics/NativeUtils.h"
#include "Game/Online/SocialBridge.h"
#include "Game/Store/StoreServices.h"
#include "Game/Online/Ads/VideoAdProvider.h"
#include "Platform/ScriptRuntime/Enum.h"

namespace Game {

namespace {

constexpr int32_t kSocialNetwork = 1;
constexpr int32_t kRestrictedAdverts = 3;
constexpr int32_t kRestrictedVideoAdverts = 10;

}  // namespace

void NativeFeatureBinding::ageBlockFeature(const sr::Ref<System::String>& name, bool blocked) {
    if (calls.get() == nullptr) calls = CallList::New();
    calls->Add(name + sr::Str(blocked ? "=1" : "=0"));
    NativeUtils::AgeBlockFeature(name, blocked);
}

bool FeatureRestrictions::IsFeatureBlocked(int32_t id) {
    if (id == 0) return false;
    if (instance == nullptr) return true;
    if (!instance->restrictionsEnabled) return false;
    if (instance->features != nullptr)
        for (const sr::Ref<FeatureEntry>& entry : *instance->features)
            if (entry->id == id) return entry->blocked;
    return true;
}

void FeatureRestrictions::Awake() {
    instance = sr::Ref<FeatureRestrictions>(this);
    if (features == nullptr) features = EntryList::New();
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::ConfigLoaded>(self);
    EventBus::Listen<Events::FeatureRestrictionsChanged>(self);
}

void FeatureRestrictions::OnConfigLoaded() {
    if (!GameConfig::get_IsLoaded()) return;
    const StringRef section = sr::Str(StoreNames::FeatureRestrictionsSection);
    for (const StringRef& name : *GetFeatureNames()) SetFeatureBlocked(name, GameConfig::GetBool(true, section, name));
    EventBus::Send<Events::FeatureRestrictionsChanged>();
}

sr::Ref<FeatureRestrictions::NameList> FeatureRestrictions::GetFeatureNames() const {
    auto names = NameList::New();
    for (const sr::Ref<FeatureEntry>& entry : *features) names->Add(entry->name);
    return names;
}

void FeatureRestrictions::SetFeatureBlocked(const StringRef& name, bool value) {
    for (const sr::Ref<FeatureEntry>& entry : *features)
        if (entry->name == name) {
            entry->blocked = value;
            entry->source = 1;
            return;
        }
}

void FeatureRestrictions::OnFeatureRestrictionsChanged() {
    SocialBridge::OnSocialFeatureBlocked(IsFeatureBlocked(kSocialNetwork));
    // The gate answered, or off for this device: the rules reach the plug-ins.
    if (AnalyticsManager::HasAgeGateAnswer()) ApplyAll();
}

void FeatureRestrictions::ApplyAll() {
    for (const sr::Ref<FeatureEntry>& entry : *features) ApplyFeature(entry->id, IsFeatureBlocked(entry->id));
    TakeSnapshot();
}

void FeatureRestrictions::ApplyFeature(int32_t id, bool blocked) {
    NativeFeatureBinding::ageBlockFeature(sr::EnumToString(static_cast<FeatureId>(id)), blocked);
    if (PlayerStats::GetStat(0) < 1) return;
    if (id == kRestrictedAdverts && !blocked) NativeAds::Restart();
    if (id == kRestrictedVideoAdverts && !blocked && !DeviceQuality::IsLowEndDevice()) VideoAdProvider::AllowStart();
}

void FeatureRestrictions::TakeSnapshot() {
    if (appliedSnapshot.get() == nullptr) {
        appliedSnapshot = EntryList::New();
        for (const sr::Ref<FeatureEntry>& entry : *features) {
            auto copy = sr::New<FeatureEntry>();
            copy->name = entry->name;
            copy->blocked = entry->blocked;
            copy->id = entry->id;
            appliedSnapshot->Add(copy);
        }
    }
    for (const sr::Ref<FeatureEntry>& entry : *features)
        for (const sr::Ref<FeatureEntry>& copy : *appliedSnapshot)
            if (copy->name == entry->name) copy->blocked = entry->blocked;
}

bool FeatureRestrictions::HasChangedSinceSnapshot(const FeatureEntry& entry) const {
    if (appliedSnapshot.get() == nullptr) return true;
    for (const sr::Ref<FeatureEntry>& copy : *appliedSnapshot)
        if (copy->name == entry.name) return copy->blocked != entry.blocked;
    return false;
}

bool FeatureRestrictions::AnyChangedSinceSnapshot() const {
    if (appliedSnapshot.get() == nullptr) return true;
    for (const sr::Ref<FeatureEntry>& entry : *features)
        if (HasChangedSinceSnapshot(*entry)) return true;
    return false;
}

void FeatureRestrictions::SetRestrictionsEnabled(bool value) {
    if (instance == nullptr) return;
    // A later answer of the age gate counts whatever was applied before it;
    // the same answer again changes nothing.
    if (instance->appliedSnapshot.get() != nullptr && instance->restrictionsEnabled == value) return;
    instance->restrictionsEnabled = value;
    EventBus::Send<Events::FeatureRestrictionsChanged>();
}

int32_t FeatureRestrictions::GetSavedInt() {
    return SaveData::get_Root()->GetInt(sr::Str(SaveKeys::AgeGateAgeKey), -1);
}

FeatureRestrictions::StringRef FeatureRestrictions::GetSavedString() {
    return SaveData::get_Root()->GetString(sr::Str(SaveKeys::AgeGateTextKey), sr::Str(StoreNames::AgeGateTextDefault));
}

FeatureRestrictions::StringRef FeatureRestrictions::GetStatusText() {
    if (instance == nullptr || !instance->restrictionsEnabled) return sr::Str(StoreNames::RestrictionsOffText);
    int32_t blocked = 0;
    for (const sr::Ref<FeatureEntry>& entry : *instance->features) blocked += entry->blocked ? 1 : 0;
    return sr::Str(std::string(StoreNames::RestrictionsStatusPrefix) + std::to_string(blocked) +
                   std::string(StoreNames::RestrictionsStatusSeparator) +
                   std::to_string(instance->features->get_Count()) + std::string(StoreNames::RestrictionsStatusSuffix));
}

}  // namespace Game
