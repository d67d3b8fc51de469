#include "Game/Enemies/Difficulty.h"

#include "Game/Track/TrackGenerator.h"
#include "Game/Track/TrackPiece.h"
#include "Game/Save/SaveKeys.h"

#include <string>

#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Online/Tournaments/TournamentManager.h"

namespace Game {

namespace {
constexpr std::string_view LongRunAttribute = "LongRunPlayer";
constexpr std::string_view LongRunValue = "yes";
constexpr std::string_view LongRunKind = "text";
}  // namespace

void AnalyticsUserAttributes::SetUserAttribute(std::string_view name, std::string_view value, std::string_view kind) {
    if (!consented) return;
    if (recorded == nullptr) recorded = TextList::New();
    recorded->Add(sr::Str(std::string(name) + "=" + std::string(value) + " (" + std::string(kind) + ")"));
}

void Difficulty::Awake() {
    Instance = sr::Ref<Difficulty>(this);
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::GameFlowStateSettled>(self);
    EventBus::Listen<Events::RunEnded>(self, EventBusPriority::Last);
    InteractionBlocker::Register(self, BlockerKind::PlayerStats, nullptr);
    EventBus::Listen<Events::SaveRequested>(self);
    recentRunDistances = sr::Array<float>::New(recentRunCount);
}

// A tournament curve without keys (the content gives none) counts as none:
// the match's run keeps the normal curves rather than failing its track.
bool Difficulty::UsesTournamentCurve() const {
    return tournamentCurve != nullptr && tournamentCurve->get_length() > 0 && TournamentManager::IsTournamentRunNow();
}

Difficulty::Curve Difficulty::ActiveCurve() const {
    if (UsesTournamentCurve()) return tournamentCurve;
    return isEasyMode ? easyCurve : normalCurve;
}

float Difficulty::Evaluate(float position) { return Instance->ActiveCurve()->Evaluate(position); }

OrvanEngine::Vector2 Difficulty::GetValueRange() {
    const Curve curve = Instance->ActiveCurve();
    const auto keys = curve->get_keys();
    return OrvanEngine::Vector2((*keys)[0].get_value(), (*keys)[curve->get_length() - 1].get_value());
}

float Difficulty::GetCurrentPosition() {
    const sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    if (tracking == nullptr) throw sr::Error<System::NullReferenceException>("Difficulty: the hero has no tracker");
    // The difficulty where the hero is: that of the piece he runs on, else
    // that of the generator he keeps (none is a null-reference error).
    if (const sr::Ref<Spline> spline = tracking->get_CurrentSpline(); spline != nullptr)
        if (const sr::Ref<TrackPiece> piece = TrackPiece::PieceOf(spline); piece != nullptr)
            return piece->get_DifficultyPosition();
    const sr::Ref<TrackGenerator> generator = tracking->get_Generator();
    if (generator == nullptr) throw sr::Error<System::NullReferenceException>("Difficulty: the hero has no track");
    return generator->get_DifficultyPosition();
}

bool Difficulty::get_IsAvailable() { return Instance != nullptr && PlayerCharacter::get_SplineTracker() != nullptr; }

bool Difficulty::get_HasPosition() {
    if (!get_IsAvailable()) return false;
    const sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    return tracking->get_CurrentSpline() != nullptr || tracking->get_Generator() != nullptr;
}

sr::Ref<System::String> Difficulty::get_ModeLabel() {
    if (Instance->UsesTournamentCurve()) return sr::Str(TournamentLabel);
    return sr::Str(Instance->isEasyMode ? EasyLabel : NormalLabel);
}

sr::Ref<System::String> Difficulty::SaveKey(int32_t index) {
    return sr::Str(std::string(SaveKeys::RecentRunKeyPrefix) + std::to_string(index));
}

void Difficulty::RecordRun() {
    for (int32_t i = recentRunCount - 2; i >= 0; --i) (*recentRunDistances)[i + 1] = (*recentRunDistances)[i];
    const float newest = PlayerStats::GetStatFloat(Stats::RunDistance);
    (*recentRunDistances)[0] = newest;
    if (newest > kAttributeDistance) AnalyticsUserAttributes::SetUserAttribute(LongRunAttribute, LongRunValue, LongRunKind);
}

void Difficulty::UpdateEasyMode() {
    bool anyLong = false;
    for (int32_t i = 0; i < recentRunCount; ++i) anyLong = anyLong || (*recentRunDistances)[i] > easyDistanceThreshold;
    isEasyMode = !anyLong || PlayerStats::GetStat(Stats::RunsPlayed) <= easyRunLimit;
}

void Difficulty::OnSaveRequested() {
    for (int32_t i = 0; i < recentRunCount; ++i) SaveData::SetFloat(SaveKey(i), (*recentRunDistances)[i]);
}

void Difficulty::LoadFromSaveData(const sr::Ref<SaveDataSection>& root) {
    for (int32_t i = 0; i < recentRunCount; ++i) (*recentRunDistances)[i] = root->GetFloat(SaveKey(i));
    UpdateEasyMode();
}

}  // namespace Game
