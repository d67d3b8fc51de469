#include "Game/Menus/Prompts/RatePrompt.h"
#include "Game/Save/SaveKeys.h"

#include <cmath>

#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Menus/Prompts/PromptNames.h"
#include "Game/Menus/Prompts/PromptParts.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Online/Analytics/NativeUtils.h"
#include "Game/Store/PurchaseFlow.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

using PromptParts::StringRef;
using PromptParts::Key;

namespace {

constexpr int32_t kRateReason = 8;
constexpr float kSecondsPerHour = 3600.f;

}  // namespace

void RatePrompt::Start() {
    const sr::Ref<System::Object> self(this);
    InteractionBlocker::Register(self, 0, nullptr);
    EventBus::Listen<Events::SaveRequested>(self);
}

void RatePrompt::OnDestroy() {
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
    InteractionBlocker::Unregister(sr::Ref<System::Object>(this));
}

// Each answer is the prompt's gate for the analytics: no, later, yes.
void RatePrompt::Decline() {
    keepAsking = false;
    ++answerCount;
    AnalyticsManager::LogPromptDeclined();
}

void RatePrompt::Later() {
    laterPlayHours = GetTotalPlayHours();
    ++answerCount;
    AnalyticsManager::LogPromptDeferred();
}

void RatePrompt::Rate() {
    keepAsking = false;
    AnalyticsManager::LogPromptAccepted();
    NativeUtils::OpenStorePage(Key(PromptNames::RateAppId));
    if (RateRewardEnabled) {
        PurchaseFlow::Buy(Key(rewardPending ? PromptNames::RateRewardFirst : PromptNames::RateRewardRepeat), 1,
                          kRateReason, 0, Key(PromptNames::RateRewardContext), 0);
        rewardPending = false;
    }
    ++answerCount;
}

void RatePrompt::OnSaveRequested() {
    SaveData::SetInt(Key(SaveKeys::RateKeepAskingKey), keepAsking ? 1 : 0);
    SaveData::SetString(Key(SaveKeys::RateVersionKey), Key(Names::GameVersionText));
    SaveData::SetFloat(Key(SaveKeys::RateLaterHoursKey), laterPlayHours);
    SaveData::SetInt(Key(SaveKeys::RateAnswerCountKey), answerCount);
    SaveData::SetBool(Key(SaveKeys::RateRewardPendingKey), rewardPending);
}

void RatePrompt::LoadState(const sr::Ref<SaveDataSection>& section) {
    keepAsking = true;
    laterPlayHours = 0;
    const StringRef versionKey = Key(SaveKeys::RateVersionKey);
    const std::string saved = section->HasKey(versionKey) ? section->GetString(versionKey)->ToUtf8() : std::string();
    if (const StringRef key = Key(SaveKeys::RateKeepAskingKey); section->HasKey(key))
        keepAsking = section->GetInt(key) > 0 || saved != Names::GameVersionText;
    if (const StringRef key = Key(SaveKeys::RateLaterHoursKey); section->HasKey(key))
        laterPlayHours = section->GetFloat(key);
    if (const StringRef key = Key(SaveKeys::RateAnswerCountKey); section->HasKey(key))
        answerCount = section->GetInt(key);
    if (const StringRef key = Key(SaveKeys::RateRewardPendingKey); section->HasKey(key))
        rewardPending = section->GetBool(key);
}

float RatePrompt::GetStatHours(int32_t id) {
    // Tenths of a second, as milliseconds, in hours.
    return float(double(PlayerStats::GetStat(id)) * 100.0 / (1000.0 * kSecondsPerHour));
}

float RatePrompt::GetTotalPlayHours() {
    return GetStatHours(77) + std::trunc(PlayerStats::GetPendingPlaySeconds()) / kSecondsPerHour;
}

// The statistics facts.

}  // namespace Game
