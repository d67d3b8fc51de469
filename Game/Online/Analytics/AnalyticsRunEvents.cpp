// The analytics events of a run: its start (once until it is set up or
// ends), its setup with the character and its end, the end also to the
// event-analytics service in the run's mode, and each revive offer's end.
#include <string>

#include "Game/Hero/CharacterServices.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/RunStats.h"
#include "Game/Progress/SessionState.h"
#include "Game/Enemies/Difficulty.h"
#include "Game/HUD/HudServices.h"
#include "Game/Framework/Names.h"
#include "Game/AfterRun/ReviveOfferPanel.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/Analytics/AnalyticsSources.h"
#include "Game/Online/Tournaments/TournamentManager.h"
#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Store/StoreServices.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackPiece.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Online/Analytics/AnalyticsValues.h"
#include "Game/Online/Analytics/EventAnalyticsService.h"
#include "Game/Progress/MissionManager.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Mathf.h"

namespace Game {

namespace {

using RunValues = sr::Ref<AnalyticsValues>;

int32_t RunStat(int32_t id) { return (*PlayerStats::get_Data().ints)[id]; }
float FloatValue(int32_t id) { return (*PlayerStats::get_Data().floats)[id]; }

std::string CharacterName(int32_t character) { return AnalyticsText::Of(CharacterId(character)); }

// Rows 6, 9, 5, 1 and 2 of the current character, capped at the last level.
std::string UpgradeLevels() {
    std::string text;
    for (const int32_t row : {6, 9, 5, 1, 2}) {
        if (!text.empty()) text += Names::ListSeparator;
        text += AnalyticsText::Of(AnalyticsManager::GetUpgradeLevel(row, CharacterSelection::get_CurrentCharacter()));
    }
    return text;
}

// The three slots' names: NoneText for an empty slot, else its upgrade row.
std::string Equipped() {
    const sr::Ref<sr::Array<int32_t>> slots = Loadout::GetSlots();
    if (slots->Length() > 3) sr::detail::ThrowIndexOutOfRange(slots->Length(), 4);
    std::string names[3];
    for (int32_t i = 0; i < slots->Length(); ++i)
        names[i] = (*slots)[i] < 0 ? std::string(Names::NoneText) : AnalyticsText::Of(UpgradeRow((*slots)[i]));
    return names[0] + std::string(Names::ListSeparator) + names[1] + std::string(Names::ListSeparator) + names[2];
}

std::string_view RunMode(std::string_view start) {
    if (!TournamentManager::IsSdkSupported()) return start;
    const sr::Ref<TournamentManager> manager = TournamentManager::get_Instance();
    return manager == nullptr || int32_t(manager->get_State()) < 4 ? Names::NormalModeText : Names::TournamentModeText;
}

// The run's tournament manager, which a tournament run must have.
TournamentManager& Tournament() {
    const sr::Ref<TournamentManager> manager = TournamentManager::get_Instance();
    return *manager;  // a missing manager is an error
}

RunValues MapProgress() {
    auto map = sr::New<AnalyticsValues>();
    map->SetInt(Names::MapLevelParameter, ProgressMap::GetLevel());
    map->SetInt(Names::MapPercentParameter, OrvanEngine::Mathf::ToInt32(ProgressMap::GetPercent()));
    map->SetInt(Names::MapTotalParameter, ProgressMap::GetTotal());
    return map;
}

RunValues Nested(std::initializer_list<std::pair<std::string_view, int32_t>> entries) {
    auto values = sr::New<AnalyticsValues>();
    for (const auto& [key, value] : entries) values->SetInt(key, value);
    return values;
}

// The section score and count over the track database's pieces.
std::pair<int32_t, int32_t> Sections() {
    int32_t score = 1, count = 0;
    const auto database = OrvanEngine::Object::FindObjectOfType<TrackDatabase>();
    if (database == nullptr || database->Definitions == nullptr) return {score, count};
    for (const auto& piece : *database->Definitions) {
        switch (int32_t(piece->Kind)) {
        case 0: score += RunStat(42); break;
        case 1: score += RunStat(41); break;
        case 2: score += RunStat(43); break;
        case 5: score += RunStat(139); break;
        case 3:
        case 4: ++count; break;
        default: break;
        }
    }
    return {score, count};
}

}  // namespace

int32_t AnalyticsManager::GetUpgradeLevel(int32_t row, int32_t character) {
    const int32_t raw = PowerupGenerator::GetUpgradeLevelRaw(row, character);
    const int32_t last = UpgradeLevelTable::GetLevelCount(row, character) - 1;
    return raw < last ? raw : last;
}

void AnalyticsManager::LogRunStart(std::string_view source) {
    s_RunStartSource = sr::Str(source);
    s_RunEndReported = false;
    if (s_RunStartReported) return;
    RelayEvent event;
    event.Add(Names::CharacterParameter, CharacterName(CharacterSelection::get_DefaultCharacter()))
        .Add(Names::UpgradeLevelsParameter, UpgradeLevels())
        .Add(Names::TrackKindParameter, s_TrackKind)
        .Add(Names::RunSourceParameter, source);
    AddProgressBlock(event);
    event.Add(Names::EquippedParameter, Equipped())
        .Add(Names::FloatStat7Parameter, FloatValue(7))
        .Add(Names::RunValueParameter, RunProgress::GetValue())
        .Add(Names::Stat60Parameter, RunStat(60))
        .Add(Names::Stat57Parameter, RunStat(57));
    event.Log(Names::RunStartEvent);
    s_RunStartReported = true;
}

void AnalyticsManager::LogRunSetup(int32_t character) {
    RelayEvent event;
    event.Add(Names::CharacterParameter, CharacterName(character)).Add(Names::UpgradeLevelsParameter, UpgradeLevels());
    AddProgressBlock(event);
    event.Add(Names::EquippedParameter, Equipped());
    const std::string_view mode = RunMode({});
    AnalyticsManager::AddContentMode(event, mode);
    if (mode == Names::TournamentModeText) {
        auto values = sr::New<AnalyticsValues>();
        values->SetInt(Names::TournamentValueParameter, Tournament().GetSavedValue());
        values->SetText(Names::CharacterNameParameter, CharacterName(character));
        values->SetInt(Names::Stat124Parameter, RunStat(124));
        for (const auto key : {Names::TournamentEntryAParameter, Names::TournamentEntryBParameter,
                               Names::TournamentEntryCParameter, Names::TournamentEntryDParameter})
            values->SetText(key, Names::MarkerText);
        EventAnalyticsService::LogEvent(Names::RunSetupTournamentEvent, values);
    }
    event.Log(Names::RunSetupEvent);
    s_RunStartReported = false;
    s_RunEndReported = false;
}

void AnalyticsManager::LogRunEnd(std::string_view reason) {
    // A run ends once. Its post-run panel halts the game as the pause menu
    // does, so leaving it reads as a quit: the run it shows has ended
    // already, and nothing more is reported.
    if (reason == Names::QuitReasonText && s_RunEndReported) return;
    std::string_view r = reason;
    s_EndedByQuit = r == Names::QuitReasonText;
    if (s_EndedByQuit) r = Names::QuitReportText;
    const std::string upgrades = UpgradeLevels(), equipped = Equipped();
    const sr::Ref<SessionState> session = SessionState::get_Instance();
    const int64_t valueA = session->Score;  // a missing session state is an error
    const std::string_view newBest = valueA < session->PreviousBest ? Names::FlagZero : Names::FlagOne;
    const std::string statPair = AnalyticsText::Of(RunStat(124)) + std::string(Names::ListSeparator) +
                                 AnalyticsText::Of(RunStat(123));
    const std::string_view mode = RunMode(Names::NormalModeText);
    const bool normal = mode == Names::NormalModeText;
    const auto [sectionScore, sectionCount] = Sections();
    const std::string character = CharacterName(CharacterSelection::get_DefaultCharacter());
    const std::string startSource = s_RunStartSource == nullptr ? std::string(r) : s_RunStartSource->ToUtf8();

    auto values = sr::New<AnalyticsValues>();
    if (normal) values->SetNested(Names::MapProgressParameter, MapProgress());
    else values->SetInt(Names::TournamentValueParameter, Tournament().GetSavedValue());
    values->SetText(Names::CharacterNameParameter, character);
    values->SetText(Names::StartSourceParameter, startSource);
    if (normal) {
        values->SetText(Names::NewBestParameter, newBest);
        values->SetInt(Names::RunStat4Parameter, RunStat(4));
    } else {
        values->SetInt(Names::Stat124Parameter, RunStat(124));
        for (const auto key :
             {Names::TournamentEntryAParameter, Names::TournamentEntryCParameter, Names::TournamentEntryDParameter})
            values->SetText(key, Names::MarkerText);
    }
    values->SetNested(Names::RunValuesParameter,
                      Nested({{Names::FloatStat7IntParameter, OrvanEngine::Mathf::ToInt32(FloatValue(7))},
                              {Names::RunValueEntryParameter, RunProgress::GetValue()}}));
    values->SetNested(Names::StatPair1417Parameter,
                      Nested({{Names::RunStat14Parameter, RunStat(14)}, {Names::RunStat17Parameter, RunStat(17)}}));
    values->SetInt(Names::RunStat85Parameter, RunStat(85));
    auto positive = sr::New<AnalyticsValues>();
    if (RunStat(49) > 0) positive->SetInt(Names::RunStat49Parameter, RunStat(49));
    if (RunStat(46) > 0) positive->SetInt(Names::RunStat46Parameter, RunStat(46));
    values->SetNested(Names::PositiveStatsParameter, positive);
    values->SetInt(Names::RunStat83Parameter, RunStat(83));
    values->SetNested(Names::ReviveStatsParameter, Nested({{Names::RunStat58Parameter, RunStat(58)},
                                                           {Names::Stat57Minus58Parameter, RunStat(57) - RunStat(58)},
                                                           {Names::SpentAmountParameter, RunStat(59)}}));
    values->SetLong(Names::LongStat6Parameter, (*PlayerStats::get_Data().longs)[6]);
    if (normal)
        values->SetBool(Names::Upgrade7ActiveParameter,
                        PowerupGenerator::GetCount(7, CharacterSelection::get_CurrentCharacter()) > 0);
    values->SetNested(Names::SectionsParameter,
                      Nested({{Names::SectionCountParameter, sectionCount},
                              {Names::RunStat130Parameter, RunStat(130)},
                              {Names::SectionCountMinus130Parameter, sectionCount - RunStat(130)}}));
    if (normal) values->SetInt(Names::RunStat131Parameter, RunStat(131));

    RelayEvent event;
    event.Add(Names::CharacterParameter, character).Add(Names::UpgradeLevelsParameter, upgrades);
    AddProgressBlock(event);
    event.Add(Names::EquippedParameter, equipped)
        .Add(Names::EndReasonParameter, r)
        .Add(Names::EndedByQuitParameter, s_EndedByQuit ? Names::FlagOne : Names::FlagZero)
        .Add(Names::NewBestParameter, newBest)
        .Add(Names::SessionValueAParameter, valueA)
        .Add(Names::FloatStat7Parameter, FloatValue(7))
        .Add(Names::RunValueParameter, RunProgress::GetValue())
        .Add(Names::Stat60Parameter, RunStat(60));
    constexpr std::pair<std::string_view, int32_t> kEndStats[] = {
        {Names::EndStat57Parameter, 57}, {Names::EndStat58Parameter, 58}, {Names::EndStat37Parameter, 37},
        {Names::EndStat83Parameter, 83}, {Names::EndStat14Parameter, 14}, {Names::EndStat17Parameter, 17},
        {Names::EndStat85Parameter, 85}};
    for (const auto& [name, id] : kEndStats) event.Add(name, RunStat(id));
    event.Add(Names::RunFirstCurrencyParameter, RunStats::get_CounterB())
        .Add(Names::RunSecondCurrencyParameter, RunStats::get_CounterA())
        .Add(Names::Stat124And123Parameter, statPair)
        .Add(Names::SectionScoreParameter, sectionScore)
        .Add(Names::MissionSummaryParameter, GetMissionSummary())
        .Add(Names::MissionStatesParameter, GetMissionStates());
    // The content's figures while it is live (the relay gets its mode
    // block), else an empty dictionary and the run's mode.
    auto content = sr::New<AnalyticsValues>();
    if (IsContentLive()) {
        content->SetText(Names::ContentNameEntryParameter, ContentName(*PresentContent()));
        content->SetInt(Names::ContentValueEntryParameter, ContentValue());
        content->SetInt(Names::ProgressCounterParameter, ProgressKeys::GetCounter());
        content->SetInt(Names::ProgressTargetParameter, ProgressKeys::GetActiveCounter());
        content->SetInt(Names::ProgressShareParameter,
                        ContentShare(ProgressKeys::GetCounter(), ProgressKeys::GetActiveCounter()));
    }
    if (normal) values->SetNested(Names::ContentInfoParameter, content);
    AddContentMode(event, mode);
    if (s_RunStartSource != nullptr) event.Add(Names::RunSourceParameter, s_RunStartSource);
    if (Difficulty::get_IsAvailable()) event.Add(Names::DifficultyParameter, Difficulty::get_ModeLabel());
    if (!ProgressMap::get_Exists()) sr::detail::ThrowNullReference();
    event.Add(Names::ProgressLevelParameter, ProgressMap::GetLevel())
        .Add(Names::ProgressTotalParameter, ProgressMap::GetTotal())
        .Add(Names::ProgressLevelValueParameter, ProgressMap::GetLevelValue())
        .Add(Names::ProgressFieldAParameter, ProgressMap::GetFieldA())
        .Add(Names::ProgressFieldBParameter, ProgressMap::GetFieldB())
        .Add(Names::ProgressPercentParameter, ProgressMap::GetPercent())
        .Add(Names::OrientationParameter, IsNotLandscape() ? Names::PortraitText : Names::LandscapeText);
    EventAnalyticsService::LogEvent(normal ? Names::RunEndNormalEvent : Names::RunEndTournamentEvent, values);
    event.Log(Names::RunEndEvent);
    s_RunStartReported = false;
    s_RunEndReported = true;
}

void AnalyticsManager::LogReviveOffer(bool outcome, std::string_view goalKind, std::string_view goalDetail,
                                      bool flag, std::string_view offer, float fraction) {
    const int32_t cost = ReviveOfferPanel::GetReviveCost();
    const bool revived = RunStat(57) > 0;  // the values since the last revive, else 0
    const int64_t long0 = PlayerStats::GetLong(0);
    const sr::Ref<SessionState> session = SessionState::get_Instance();
    RelayEvent event;
    event.Add(Names::OfferFlagParameter, outcome)
        .Add(Names::ReviveStat60Parameter, RunStat(60))
        .Add(Names::ReviveCostParameter, cost)
        .Add(Names::ReviveStat59Parameter, RunStat(59))
        .Add(Names::CostChangeParameter, revived ? cost - ReviveOfferPanel::GetLastReviveCost() : 0)
        .Add(Names::GoalKindParameter, goalKind);
    if (!goalDetail.empty()) event.Add(Names::GoalDetailParameter, goalDetail);
    event.Add(Names::GoalPercentParameter, OrvanEngine::Mathf::ToInt32(fraction * 100.f))
        .Add(Names::ReviveFloat7Parameter, FloatValue(7))
        .Add(Names::ReviveRunValueParameter, RunProgress::GetValue())
        .Add(Names::LongStat0Parameter, long0)
        .Add(Names::FloatSinceReviveParameter, revived ? FloatValue(7) - FloatValue(8) : 0.f)
        .Add(Names::LongSinceReviveParameter, revived ? long0 - SessionState::GetValueC() : int64_t(0))
        .Add(Names::RunValueSinceReviveParameter, revived ? RunProgress::GetValue() - RunStat(80) / 10 : 0)
        .Add(Names::ReviveFloat0Parameter, FloatValue(0))
        .Add(Names::LongStat1Parameter, PlayerStats::GetLong(1))
        .Add(Names::ReviveStat77Parameter, RunStat(77))
        .Add(Names::SessionValueBParameter, session == nullptr ? int64_t(0) : session->PreviousBest)
        .Add(Names::ReviveStat86Parameter, RunStat(86))
        .Add(Names::ReviveStat85Parameter, RunStat(85))
        .Add(Names::OfferFlagBParameter, flag)
        .Add(Names::OfferTextParameter, offer)
        .Add(Names::ReviveDifficultyParameter,
             Difficulty::Instance != nullptr ? Difficulty::get_ModeLabel() : System::String::Empty());
    event.Log(Names::ReviveOfferedEvent);
}

bool AnalyticsManager::IsNotLandscape() {
    const auto orientation = OrvanEngine::Input::get_deviceOrientation();
    return orientation != OrvanEngine::DeviceOrientation::LandscapeLeft &&
           orientation != OrvanEngine::DeviceOrientation::LandscapeRight;
}

sr::Ref<System::String> AnalyticsManager::GetMissionState(const sr::Ref<Mission>& mission) {
    if (mission == nullptr) return sr::Str(Names::NeutralText);
    return sr::Str(mission->IsCompleted() ? Names::MissionDoneText : Names::MissionOpenText);
}

sr::Ref<System::String> AnalyticsManager::GetMissionStates() {
    std::string text;
    for (int32_t i = 0; i < 3; ++i) {
        if (i > 0) text += Names::ListSeparator;
        text += GetMissionState(MissionManager::GetActiveMission(i))->ToUtf8();
    }
    return sr::Str(text);
}

bool AnalyticsManager::IsSplineTextEntry(sr::Ref<OrvanEngine::Transform> item) {
    return item != nullptr && item->get_gameObject()->get_activeInHierarchy();
}

sr::Ref<System::String> AnalyticsManager::GetSplineText() {
    const sr::Ref<CharacterSplineTracker> tracker = PlayerCharacter::get_SplineTracker();
    const sr::Ref<Spline> spline = tracker != nullptr ? tracker->get_CurrentSpline() : nullptr;
    const sr::Ref<TrackPiece> piece = spline != nullptr ? TrackPiece::PieceOf(spline) : nullptr;
    if (piece == nullptr) return sr::Str(Names::NoValueText);
    if (s_SplineTextSelector == nullptr) s_SplineTextSelector = SplineTextSelector::FromFunction(&IsSplineTextEntry);
    std::string text;
    if (piece->AttachedObjects != nullptr)
        for (const sr::Ref<OrvanEngine::Transform>& item : *piece->AttachedObjects) {
            if (!s_SplineTextSelector->Invoke(item)) continue;
            if (!text.empty()) text += Names::ListSeparator;
            text += item->get_gameObject()->get_name()->ToUtf8();
        }
    if (text.empty()) text = Names::SplineFallbackText;
    for (size_t at; (at = text.find(Names::SplineRemoveText)) != std::string::npos;)
        text.erase(at, Names::SplineRemoveText.size());
    return sr::Str(text);
}

sr::Ref<System::String> AnalyticsManager::GetMissionSummary() {
    int32_t completed = 0;
    for (int32_t i = 0; i < 3; ++i)
        if (const sr::Ref<Mission> mission = MissionManager::GetActiveMission(i); mission != nullptr)
            completed += mission->IsCompleted() ? 1 : 0;
    std::string text = AnalyticsText::Of(completed / 3);
    for (int32_t i = 0; i < 3; ++i) {
        const sr::Ref<Mission> mission = MissionManager::GetActiveMission(i);
        text += i == 0 ? Names::FieldSeparator : Names::ListSeparator;
        text += mission == nullptr ? std::string(Names::NoneText) : AnalyticsText::Of(int32_t(mission->get_Type()));
        text += Names::FieldSeparator;
        text += AnalyticsText::Of(mission == nullptr ? 0 : OrvanEngine::Mathf::ToInt32(mission->GetProgressFraction() * 100.f));
    }
    return sr::Str(text);
}

}  // namespace Game
