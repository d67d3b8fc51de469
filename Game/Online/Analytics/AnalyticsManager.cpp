#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Save/SaveKeys.h"

#include <cmath>
#include <string>

#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/StatIds.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Online/AgeGate/AgeGate.h"
#include "Game/Settings/GameSettingsServices.h"
#include "Game/Online/Analytics/EventAnalyticsService.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace {

using ManagerText = sr::Ref<System::String>;

// A format with its "{0}" and "{1}" filled in.
ManagerText FillFormat(std::string_view format, const std::string& first, const std::string& second = {}) {
    std::string out(format);
    for (const auto& [token, value] : {std::pair<std::string_view, const std::string*>{"{0}", &first},
                                       std::pair<std::string_view, const std::string*>{"{1}", &second}})
        if (const size_t at = out.find(token); at != std::string::npos) out.replace(at, token.size(), *value);
    return sr::Str(out);
}

// Step s from e: the band from (e - 1) × s to e × s, as doubles.
ManagerText Step(double s, double e, std::string_view format = Names::RangeFormat) {
    return FillFormat(format, AnalyticsText::Of((e - 1) * s), AnalyticsText::Of(e * s));
}

double Ceil(double x) { return std::ceil(x); }

}  // namespace

SequenceStepKind AnalyticsManager::GetStepKind(int32_t index) {
    if (s_StepKindTable.get() == nullptr) {
        s_StepKindTable = StepTable::New(sr::EnumMemberCount<SequenceStepKind>());
        constexpr int32_t kFilled[][2] = {{2, 6}, {3, 7}, {4, 4}, {5, 5}, {6, 8}, {7, 9}, {8, 10}, {9, 11}};
        for (const auto& [entry, kind] : kFilled) (*s_StepKindTable)[entry] = SequenceStepKind(kind);
    }
    return index >= 1 && index < s_StepKindTable->Length() ? (*s_StepKindTable)[index] : SequenceStepKind::Step0;
}

SequenceStepKind AnalyticsManager::GetStepCode(int32_t index) {
    if (s_StepCodeTable.get() == nullptr) {
        s_StepCodeTable = StepTable::New(3);
        for (int32_t i = 0; i < 3; ++i) (*s_StepCodeTable)[i] = SequenceStepKind(i + 1);
    }
    return index >= 0 && index < s_StepCodeTable->Length() ? (*s_StepCodeTable)[index] : SequenceStepKind::Step0;
}

double AnalyticsManager::UnixSeconds(const System::DateTime& time) {
    const int64_t ticks = time.get_Ticks() - System::DateTime::kUnixEpochTicks;
    return std::floor(double(ticks) / double(System::TimeSpan::kTicksPerSecond));
}

bool AnalyticsManager::HasAgeGateAnswer() { return AgeGate::get_IsSettled(); }

void AnalyticsManager::SaveFlags() {
    SaveData::SetBool(sr::Str(SaveKeys::AnalyticsFlagKeyA), s_SavedFlagA);
    SaveData::SetBool(sr::Str(SaveKeys::AnalyticsFlagKeyB), s_SavedFlagB);
}

void AnalyticsManager::LoadFlags(const sr::Ref<SaveDataSection>& root) {
    s_SavedFlagA = root->GetBool(sr::Str(SaveKeys::AnalyticsFlagKeyA));
    s_SavedFlagB = root->GetBool(sr::Str(SaveKeys::AnalyticsFlagKeyB));
    LogProfile();
}

void AnalyticsManager::AddProgressBlock(RelayEvent& event) {
    event.Add(Names::Stat73Parameter, (*PlayerStats::get_Data().ints)[73]);
    AddShortProgressBlock(event);
}

void AnalyticsManager::AddShortProgressBlock(RelayEvent& event) {
    const StatData& stats = PlayerStats::get_Data();
    event.Add(Names::Stat77Div10Parameter, Stat77Tenths())
        .Add(Names::Stat0Parameter, (*stats.ints)[0])
        .Add(Names::FloatStat0Parameter, (*stats.floats)[0]);
}

float AnalyticsManager::Stat77Tenths() {
    return PlayerStats::get_Instance() == nullptr ? 0.f : float((*PlayerStats::get_Data().ints)[77]) / 10.f;
}

void AnalyticsManager::LogAppState(std::string_view state) {
    if (state == Names::NoValueText) return;
    RelayEvent event;
    event.Add(Names::ElapsedSecondsParameter, std::string_view(AnalyticsText::Rounded(s_StartSeconds, 2)))
        .Add(Names::StateParameter, state);
    AddProgressBlock(event);
    event.Log(Names::AppStateEvent);
}

void AnalyticsManager::AddBandedStats() {
    if (BandedIntStats.get() == nullptr) {
        BandedIntStats = StatIds::New(4);
        constexpr int32_t kIds[] = {77, 0, 87, 73};
        for (int32_t i = 0; i < 4; ++i) (*BandedIntStats)[i] = kIds[i];
    }
    if (BandedFloatStats.get() == nullptr) BandedFloatStats = StatIds::New(1);
    const StatData& stats = *s_StatsData;  // a missing stats object is an error
    for (const int32_t id : *BandedIntStats)
        NativeAnalytics::AddParameter(sr::EnumToString(IntStat(id)), BandIntStat(id, (*stats.ints)[id]));
    for (const int32_t id : *BandedFloatStats)
        NativeAnalytics::AddParameter(sr::EnumToString(FloatStat(id)), BandFloatStat(id, (*stats.floats)[id]));
}

sr::Ref<System::String> AnalyticsManager::BandIntStat(int32_t id, int32_t value) {
    const double a = value;
    switch (id) {
    case 0: {
        const double e = Ceil(a / 10);
        if (e <= 1) return sr::Str(Names::BandLowText);
        if (e <= 5) return Step(10, e);
        if (e <= 20) return Step(25, Ceil(e / 2.5));
        if (e <= 100) return Step(50, Ceil(e / 5));
        if (e <= 200) return Step(500, Ceil(e / 50));
        return sr::Str(Names::BandTopText);
    }
    case 4: {
        const double e = Ceil(a / 5);
        if (e <= 1) return sr::Str(Names::BandLowFiveText);
        return e <= 6 ? Step(5, e) : Step(10, Ceil(e / 2));
    }
    case 14:
    case 17: {
        const double e = Ceil(a / 25);
        if (e <= 1) return sr::Str(Names::BandLow25Text);
        if (e <= 12) return Step(25, e);
        return e <= 20 ? Step(50, Ceil(e / 2)) : Step(100, Ceil(e / 4));
    }
    case 37:
        if (value <= 4) return FillFormat(Names::SingleValueFormat, AnalyticsText::Of(value));
        return value <= 10 ? Step(2, Ceil(a / 2)) : Step(5, Ceil(a / 5));
    case 77: {
        const double e = Ceil(double(value / 600) / 15);
        if (e <= 1) return sr::Str(Names::PlayTimeLowText);
        if (e <= 16) return Step(0.25, e, Names::HoursRangeFormat);
        if (e <= 40) return Step(0.5, Ceil(e / 2), Names::HoursRangeFormat);
        if (e <= 80) return Step(1, Ceil(e / 4), Names::HoursRangeFormat);
        if (e <= 240) return Step(5, Ceil(e / 20), Names::HoursRangeFormat);
        return Step(10, Ceil(e / 40), Names::HoursRangeFormat);
    }
    case 79: {
        const double e = Ceil(double(value / 10) / 30);
        if (e <= 1) return sr::Str(Names::TimeLowText);
        if (e <= 10) return Step(0.5, e, Names::MinutesRangeFormat);
        if (e <= 20) return Step(1, Ceil(e / 2), Names::MinutesRangeFormat);
        return Step(5, Ceil(e / 10), Names::MinutesRangeFormat);
    }
    case 87: {
        const double e = Ceil(a / 5);
        if (e <= 1) return sr::Str(Names::BandLowFiveText);
        if (e <= 10) return Step(5, e);
        return e <= 20 ? Step(10, Ceil(e / 2)) : Step(50, Ceil(e / 10));
    }
    default: return sr::Str(AnalyticsText::Of(value));
    }
}

sr::Ref<System::String> AnalyticsManager::BandFloatStat(int32_t id, float value) {
    const double x = value;
    if (id == 7) {
        const double e = Ceil(x / 500);
        if (e <= 1) return sr::Str(Names::FloatSevenLowText);
        return e <= 20 ? Step(500, e, Names::Range500Format) : Step(1, Ceil(e / 2), Names::ThousandsRangeFormat);
    }
    if (id == 0) {
        const double e = Ceil(x / 10000);
        if (e <= 1) return sr::Str(Names::FloatZeroLowText);
        if (e <= 5) return Step(10, e, Names::ThousandsRangeFormat);
        if (e <= 10) return Step(25, Ceil(e / 2.5), Names::ThousandsRangeFormat);
        if (e <= 100) return Step(100, Ceil(e / 10), Names::ThousandsRangeFormat);
        if (e <= 2000) return Step(250, Ceil(e / 25), Names::ThousandsRangeFormat);
        return Step(500, Ceil(e / 50), Names::ThousandsRangeFormat);
    }
    return sr::Str(AnalyticsText::Of(OrvanEngine::Mathf::ToInt32(x)));
}

sr::Ref<System::String> AnalyticsManager::BandLong(int64_t value) {
    const auto b = int64_t(Ceil(double(value) / 1000));
    if (b <= 1) return sr::Str(Names::LongLowText);
    const auto up = [b](int64_t per, int64_t step) { return int64_t(Ceil(double(b) / double(per))) * step; };
    int64_t upper = b * 1000, step = 1000;
    if (b > 5000) upper = up(500, step = 500000);
    else if (b > 1000) upper = up(250, step = 250000);
    else if (b > 500) upper = up(100, step = 100000);
    else if (b > 250) upper = up(50, step = 50000);
    else if (b > 50) upper = up(10, step = 10000);
    else if (b > 10) upper = up(5, step = 5000);
    return FillFormat(Names::LongRangeFormat, AnalyticsText::Of(upper - step), AnalyticsText::Of(upper));
}

sr::Ref<System::String> AnalyticsManager::BandSeconds(float value) {
    if (value <= 1.f) return sr::Str(Names::SecondsLowText);
    return FillFormat(Names::SecondsRangeFormat, AnalyticsText::Of(value - 1.f), AnalyticsText::Of(value));
}

sr::Ref<System::String> AnalyticsManager::BandDuration(float value) {
    const float x = value;
    const auto floatStep = [](float s, float e, std::string_view format) {
        return FillFormat(format, AnalyticsText::Of((e - 1.f) * s), AnalyticsText::Of(e * s));
    };
    if (x <= 1.f) return sr::Str(Names::SecondsLowText);
    if (x <= 5.f) return FillFormat(Names::SecondsRangeFormat, AnalyticsText::Of(x - 1.f), AnalyticsText::Of(x));
    if (x <= 15.f) return floatStep(5.f, std::ceil(x / 5.f), Names::SecondsRangeFormat);
    if (x <= 30.f) return floatStep(15.f, std::ceil(x / 15.f), Names::SecondsRangeFormat);
    if (x <= 300.f) return floatStep(0.5f, std::ceil(x / 30.f), Names::MinutesRangeFormatB);
    return floatStep(5.f, std::ceil(x / 300.f), Names::MinutesRangeFormatB);
}

void AnalyticsManager::Register() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::HudFlagEvent>(self);
    EventBus::Listen<Events::LoaderFinishedEvent>(self, EventBusPriority::Late);
    EventBus::Listen<Events::DownloadStateEvent>(self);
    EventBus::Listen<Events::PlayerSignalEvent>(self);
    auto waitsFor = sr::Array<BlockerKind>::New(1);
    (*waitsFor)[0] = BlockerKind::PlayerStats;
    InteractionBlocker::Register(self, 1, waitsFor);
    EventBus::Listen<Events::SaveRequested>(self);
    EventBus::Listen<Events::SocialLoginResult>(self);
    EventBus::Listen<Events::BootstrapDoneEvent>(self);
    EventBus::Listen<Events::TemplateStateEvent>(self);
    EventBus::Listen<Events::CharacterEventA>(self);
    EventBus::Listen<Events::CharacterEventB>(self);
    PlayerStats::get_Data();
    s_StatsData = PlayerStats::data;
    EventAnalyticsService::set_OutputFolder(OrvanEngine::Application::get_persistentDataPath());
    EventAnalyticsService::StartUploads();
}

void AnalyticsManager::ApplyConfigFlag() {
    NativeAnalytics::Identity(
        GameConfig::GetBool(false, sr::Str(Names::AnalyticsConfigSection), sr::Str(Names::AnalyticsConfigKey)) ? 1 : 0);
}

void AnalyticsManager::ShowContext() {
    if (m_ContextLabel != nullptr) m_ContextLabel->set_text(sr::EnumToString(ContextCode));
}

void AnalyticsManager::OnDestroy() {
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
    EventAnalyticsService::StopUploads();
}

void AnalyticsManager::OnAwake() {
    if (m_AppState == AnalyticsAppState::Created) m_AppState = AnalyticsAppState::Starting;
}

void AnalyticsManager::OnUpdate() {
    if (m_AppState != AnalyticsAppState::Starting) return;
    m_AppState = AnalyticsAppState::Running;
    s_StartSeconds = OrvanEngine::Time::get_realtimeSinceStartup();
    LogAppState(AnalyticsText::Of(AnalyticsAppState::Starting));
}

void AnalyticsManager::OnPause(bool paused) {
    if (paused) {
        if (m_AppState == AnalyticsAppState::Running) m_AppState = AnalyticsAppState::Paused;
        return;
    }
    if (m_AppState != AnalyticsAppState::Paused) return;
    s_FinalStepCount = 0;
    m_ResumeTime = OrvanEngine::Time::get_realtimeSinceStartup();
    m_AppState = AnalyticsAppState::Resumed;
    s_StartSeconds = OrvanEngine::Time::get_realtimeSinceStartup() - m_ResumeTime;
    LogAppState(AnalyticsText::Of(AnalyticsAppState::Resumed));
    m_AppState = AnalyticsAppState::Running;
}

void AnalyticsManager::OnInterrupt() { m_AppState = AnalyticsAppState::Interrupted; }

void AnalyticsManager::OnInterruptEnd() {
    if (m_AppState == AnalyticsAppState::Interrupted) m_AppState = AnalyticsAppState::Running;
}

}  // namespace Game
