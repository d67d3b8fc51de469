#include "Game/Framework/ConditionalObject.h"

#include "Game/Framework/GameFlowManager.h"
#include "Game/Texts/LanguageInfo.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Online/Recording/VideoRecordingController.h"
#include "Game/Settings/DeviceSettings.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreBadge.h"
#include "ScriptAPI/WWW.h"

namespace Game {

namespace {

constexpr int32_t kSpecialRegionCode = 8;
constexpr int32_t kSpecialLanguageBit = 2048;

}  // namespace

bool ConditionalObject::IsDeviceInMask(int32_t mask) {
    const int32_t bit = DeviceClass::GetDeviceBit(OrvanEngine::iPhone::get_generation());
    return (bit & mask) == bit;
}

bool ConditionalObject::CheckRegion(int32_t rule) {
    if (rule == 0) return true;
    const sr::Ref<LanguageInfo> language = Localization::get_Language();
    const bool special = language.get() != nullptr && (language->get_RegionCode() == kSpecialRegionCode ||
                                                       int32_t(language->get_LanguageBit()) == kSpecialLanguageBit);
    return special ? rule == 1 : rule == 2;
}

bool ConditionalObject::CheckRecording(int32_t flags) {
    if ((flags & kRecordingSwitchedOn) != 0 && !VideoRecordingController::IsEnabledByUser()) return false;
    if ((flags & kRecordingAvailable) != 0 && !VideoRecordingController::IsAvailable()) return false;
    return true;
}

bool ConditionalObject::IsFeatureAllowed(int32_t id) { return !FeatureRestrictions::IsFeatureBlocked(id); }

bool ConditionalObject::AreConditionsMet() const {
    return IsPlatformInMask(platformMask) && IsDeviceInMask(deviceMask) && DeviceCapabilities::IsSupported(capabilityMask) &&
           CheckRegion(regionRule) && CheckRecording(recordingFlags) &&
           (featureId == 0 || !FeatureRestrictions::IsFeatureBlocked(featureId));
}

void ConditionalObject::Start() {
    if (target == nullptr) target = get_gameObject();
    if (!removeWhenUnmet || AreConditionsMet()) return;
    if (excludeBadgeKind) StoreBadge::AddExcludedKind(StoreItemKind(badgeKind));
    OrvanEngine::Object::Destroy(target);
    set_enabled(false);
}

void ConditionalObject::Update() {
    if (GameFlowManager::get_Exists() && GameFlowManager::get_CurrentState() == GameFlowState::Playing) return;
    if (target == nullptr) return;
    const bool met = AreConditionsMet();
    if (target->get_activeSelf() != met) target->SetActive(met);
}

}  // namespace Game
