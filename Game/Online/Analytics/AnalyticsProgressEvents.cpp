// The analytics events of the player's way outside runs: the tutorial, the
// first-session funnel, the prompt gates, the screens and the link prompt;
// and the adverts'.
#include <span>
#include <string>

#include "Game/Progress/PlayerStats.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Popups/PopupNames.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Settings/GameSettingsServices.h"
#include "Game/Online/Analytics/AnalyticsValues.h"
#include "Game/Online/Analytics/EventAnalyticsService.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Mathf.h"

namespace Game {

namespace {

void LogStepEvent(std::string_view label, std::string_view first, bool withPercent, float fraction) {
    RelayEvent event;
    event.Add(Names::StepLabelParameter, label).Add(Names::StepFirstParameter, first);
    AnalyticsManager::AddShortProgressBlock(event);
    if (withPercent) event.Add(Names::StepPercentParameter, OrvanEngine::Mathf::ToInt32(double(fraction) * 100.0));
    event.Log(Names::TutorialStepEvent);
}

// The funnel step for the number of runs started, counted from the first.
void FunnelByRuns(std::span<const std::string_view> steps, int32_t firstRuns) {
    const int32_t at = PlayerStats::GetStat(0) - firstRuns;
    if (at >= 0 && at < int32_t(steps.size())) AnalyticsManager::LogFunnelStep(steps[at]);
}

// The prompt's gate event: while content is live, with the content
// parameters, the content mode and the short progress block.
void LogGate(std::string_view name) {
    RelayEvent event;
    if (AnalyticsManager::IsContentLive()) {
        AnalyticsManager::AddContentParameters(event);
        AnalyticsManager::AddContentMode(event, {}, false);
    }
    event.Log(name);
}

void LogScreenAction(std::string_view target, const std::string& key) {
    RelayEvent event;
    event.Add(Names::ScreenKeyParameter, key).Add(Names::ScreenTargetParameter, target);
    AnalyticsManager::AddProgressBlock(event);
    event.Add(Names::Stat87Parameter, PlayerStats::GetStat(87)).Add(Names::Stat90Parameter, PlayerStats::GetStat(90));
    event.Log(Names::ScreenActionEvent);
}

std::string ContextName() { return AnalyticsText::Of(AnalyticsManager::ContextCode); }

}  // namespace

void AnalyticsManager::LogTutorialStep(const sr::Ref<sr::Array<int32_t>>& progress, int32_t step, float fraction,
                                       float value) {
    constexpr int32_t kLast = 10;
    int32_t highest = 0;
    for (int32_t k = kLast; k >= 1 && highest == 0; --k)
        if ((*progress)[k] > 0) highest = k;
    if (step == -1) return;
    if (step < 0 || step > kLast) sr::detail::ThrowIndexOutOfRange(step, kLast + 1);
    const std::string_view name = Names::TutorialStepNames[step];
    if (step == kLast) {
        auto values = sr::New<AnalyticsValues>();
        values->SetText(Names::StepNameParameter, name);
        values->SetFloat(Names::StepValueParameter, value);
        EventAnalyticsService::LogEvent(Names::TutorialCompleteEvent, values);
        return;
    }
    const bool first = step == (step == 9 ? highest : highest - 1);
    LogStepEvent(name, first ? Names::FirstTimeText : Names::RepeatText, true, fraction);
}

void AnalyticsManager::LogTutorialStart(float fraction) {
    LogStepEvent(Names::TutorialStartName, Names::FirstTimeText, true, fraction);
}

void AnalyticsManager::LogSequenceStep(int32_t stepIndex, bool, float seconds) {
    const SequenceStepKind code = GetStepCode(stepIndex);
    if (code == SequenceStepKind::Step0) return;
    if (code == SequenceStepKind::Step3 && ++s_FinalStepCount != 1) return;
    RelayEvent event;
    event.Add(Names::StepKindParameter, code)
        .Add(Names::StepCodeParameter, int32_t(code))
        .Add(Names::StepSecondsParameter, std::string_view(AnalyticsText::Rounded(seconds, 4)));
    event.Log(Names::SequenceStepEvent);
}

void AnalyticsManager::LogEventWithValue(const sr::Ref<System::String>& name, const sr::Ref<System::String>& value) {
    NativeAnalytics::AddParameter(sr::Str("value"), value);
    NativeAnalytics::LogEventWithParameters(name);
}

void AnalyticsManager::LogFunnelStep(std::string_view name) {
    if (name.data() == nullptr) return;
    LogStepEvent(name, Names::FirstTimeText, false, 0.f);
}

void AnalyticsManager::OnFirstSessionCheck() {
    if (!TrackTutorial::get_Exists() || TrackTutorial::get_IsInPlay()) return;
    if (PlayerStats::GetStat(0) != 1 || PlayerStats::GetStat(60) != 1) return;
    LogFunnelStep(Names::FunnelStepA);
    LogFunnelStep(Names::FunnelStepB);
}

void AnalyticsManager::LogFunnelLoad() { FunnelByRuns(Names::FunnelStepsC, 1); }
void AnalyticsManager::LogFunnelRun() { FunnelByRuns(Names::FunnelStepsD, 2); }

void AnalyticsManager::LogPromptAccepted() {
    FunnelByRuns(Names::FunnelStepsE, 1);
    LogGate(Names::PromptAcceptedEvent);
}

void AnalyticsManager::LogPromptDeferred() {
    FunnelByRuns(Names::FunnelStepsF, 1);
    LogGate(Names::PromptDeferredEvent);
}

void AnalyticsManager::LogPromptDeclined() {
    FunnelByRuns(Names::FunnelStepsG, 1);
    LogGate(Names::PromptDeclinedEvent);
}

void AnalyticsManager::LogScreenVisit(std::string_view screen) {
    if (!SaveDataLoader::get_StateFlag()) return;
    const auto key = sr::Str(SaveKeys::ScreenCounterKey);
    const int32_t count = SaveData::get_Root()->GetInt(key) + 1;
    SaveData::SetInt(key, count);
    RelayEvent event;
    event.Add(Names::ScreenNameParameter, screen);
    event.Add(Names::Stat77Div10Parameter, Stat77Tenths());
    event.Add(Names::ScreenCountParameter, count).Log(Names::ScreenVisitEvent);
}

void AnalyticsManager::LogScreenChoice(std::string_view a, std::string_view b, int32_t value) {
    RelayEvent event;
    event.Add(Names::ChoiceAParameter, a).Add(Names::ChoiceBParameter, b).Add(Names::ChoiceValueParameter, value);
    AddProgressBlock(event);
    const StatData& stats = PlayerStats::get_Data();
    event.Add(Names::Stat87Parameter, (*stats.ints)[87]).Add(Names::Stat90Parameter, (*stats.ints)[90]);
    event.Log(Names::ScreenChoiceEvent);
}

void AnalyticsManager::LogScreenKeyed(std::string_view target, std::string_view key) {
    LogScreenAction(target, std::string(key) + std::string(Names::ScreenSuffixText));
}

void AnalyticsManager::LogPromoEvent(std::string_view action, std::string_view promoId) {
    RelayEvent event;
    event.Add(Names::PromoIdParameter, std::string(promoId) + std::string(PopupNames::PromoRewardSourceSuffix));
    AddProgressBlock(event);
    event.Add(Names::Stat87Parameter, PlayerStats::GetStat(87)).Add(Names::Stat90Parameter, PlayerStats::GetStat(90));
    event.Log(action);
}

void AnalyticsManager::LogScreenPlain(std::string_view target, std::string_view key) {
    LogScreenAction(target, std::string(key));
}

void AnalyticsManager::LogLinkOpened() {
    NativeAnalytics::LogEvent(sr::Str(Names::LinkOpenedEvent));
    auto values = sr::New<AnalyticsValues>();
    values->SetInt(Names::AnswerParameter, 1);
    EventAnalyticsService::LogEvent(Names::LinkPromptAnswerEvent, values);
}

void AnalyticsManager::LogLinkDeclined() {
    auto values = sr::New<AnalyticsValues>();
    values->SetInt(Names::AnswerParameter, 0);
    EventAnalyticsService::LogEvent(Names::LinkPromptAnswerEvent, values);
}

void AnalyticsManager::LogRewardedAdStart(std::string_view provider, std::string_view rewardKind,
                                          const sr::Ref<System::String>& reward) {
    auto values = sr::New<AnalyticsValues>();
    values->SetText(Names::AdProviderParameter, provider);
    values->SetText(Names::AdDetailParameter, Names::AdRewardOfferText);
    RelayEvent event;
    event.Add(Names::AdProviderParameter, provider);
    const std::string text = reward->ToUtf8();  // a null reward is an error
    std::string kind(rewardKind), amount = text;
    if (text.find(Names::RewardMarkerA) != std::string::npos) {
        kind = Names::RewardKindText;
        amount = "1";
    } else if (text.find(Names::RewardMarkerB) != std::string::npos) {
        kind = Names::FirstCurrencyName;
        amount = Names::RewardAmountText;
    }
    values->SetText(Names::ContextParameter, ContextName());
    values->SetInt(Names::AdCountParameter, s_EventCountA);
    EventAnalyticsService::LogEvent(Names::AdEvent, values);
    event.Add(Names::RewardNameParameter, kind).Add(Names::RewardAmountParameter, amount);
    event.Log(Names::RewardedAdStartEvent);
}

void AnalyticsManager::LogAdShown(std::string_view provider, std::string_view location) {
    ++s_EventCountA;
    ++s_EventCountB;
    auto values = sr::New<AnalyticsValues>();
    values->SetText(Names::AdSourceParameter, provider);
    values->SetText(Names::AdDetailParameter, location);
    values->SetText(Names::ContextParameter, ContextName());
    values->SetInt(Names::AdCountParameter, s_EventCountA);
    values->SetText(Names::AdNetworkParameter, provider);
    EventAnalyticsService::LogEvent(Names::AdEvent, values);
    RelayEvent event;
    event.Add(Names::AdProviderParameter, provider)
        .Add(Names::AdLocationParameter, location)
        .Add(Names::AdCountParameter, s_EventCountA)
        .Add(Names::AdCountAllParameter, s_EventCountB)
        .Add(Names::ContextNameParameter, ContextName());
    event.Log(Names::AdShownEvent);
}

void AnalyticsManager::LogValueEvent(std::string_view value, std::string_view eventName) {
    RelayEvent event;
    event.Add(Names::EventValueParameter, value).Log(eventName);
}

sr::Ref<System::String> AnalyticsManager::GetObjectName(const sr::Ref<OrvanEngine::Component>& component) {
    return component->get_gameObject()->get_name();
}

}  // namespace Game
