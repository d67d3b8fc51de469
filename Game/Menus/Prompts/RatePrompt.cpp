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
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Online/Analytics/NativeUtils.h"
#include "Game/Store/PurchaseFlow.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Random.h"

namespace Game {

namespace {

using StringRef = sr::Ref<System::String>;

StringRef Key(std::string_view key) { return sr::Str(key); }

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

void StatFacts::GetNextFact(StringRef& title, StringRef& value, StringRef& line) {
    if (!factIndexSet) {
        factIndex = OrvanEngine::Random::Range(0, kKinds);
        factIndexSet = true;
    }
    const sr::Ref<LocalizedStringTable> table = Localization::get_StringTable();
    const auto text = [&](std::string_view key) { return table->GetText(Key(key)); };
    title = sr::Str("");
    value = sr::Str("");
    if (factIndex >= 0 && factIndex < kKinds) title = text(PromptNames::StatFactTitles[factIndex]);
    switch (factIndex) {
        case 0: value = System::Int32::ToString(PlayerStats::GetStat(73)); break;
        case 1: {
            const int32_t tenths = PlayerStats::GetStat(77);
            value = System::String::Format(text(PromptNames::StatFactTimeFormat), sr::Box((tenths / 36000) % 60),
                                           sr::Box((tenths / 600) % 60));
            break;
        }
        case 2: value = System::Int32::ToString(PlayerStats::GetStat(0)); break;
        case 3:
            value = System::String::Format(text(PromptNames::StatFactUnitFormat), sr::Box(PlayerStats::GetStatFloat(0)),
                                           sr::ToUpper(text(PromptNames::StatFactUnitWord).get()));
            break;
        case 4:
            value = System::String::Format(text(PromptNames::StatFactCountFormat), sr::Box(PlayerStats::GetStat(15)));
            break;
        default: break;
    }
    line = System::String::Format(text(PromptNames::StatFactLineFormat), title, value);
    factIndex = (factIndex + 1) % kKinds;
}

void StatFacts::ShowNextFact() {
    StringRef title, value, line;
    GetNextFact(title, value, line);
}

}  // namespace Game
