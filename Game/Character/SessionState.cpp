#include "Game/Character/SessionState.h"

#include <algorithm>
#include <cmath>

#include "Game/Cameras/HitChainCounter.h"
#include "Game/Character/CharacterSplineTracker.h"
#include "Game/Character/PlayerCharacter.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Framework/SaveData.h"
#include "Game/HUD/InteractionBlocker.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace {

// Until missions exist the mission count is 0 and every level is the first.
constexpr int32_t kMissionCount = 0;
constexpr int32_t kMaxLevel = 1;

sr::Ref<sr::Array<sr::Ref<System::Object>>> Args(std::initializer_list<sr::Ref<System::Object>> values) {
    auto args = sr::NewArray<sr::Ref<System::Object>>(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (const auto& value : values) (*args)[i++] = value;
    return args;
}

}  // namespace

sr::Ref<SessionState> SessionState::Required() {
    const sr::Ref<SessionState> instance = get_Instance();
    if (instance == nullptr) throw sr::Error<System::NullReferenceException>();
    return instance;
}

int64_t SessionState::GetBestScore() {
    const sr::Ref<SessionState> instance = get_Instance();
    return instance == nullptr ? 0 : instance->BestScore;
}

int32_t SessionState::GetLevel() {
    const sr::Ref<SessionState> instance = Required();
    instance->RefreshLevel();
    return instance->Level;
}

void SessionState::SetLevel(int32_t value) {
    const sr::Ref<SessionState> instance = Required();
    instance->Level = value;
    instance->RefreshLevel();
}

sr::Ref<System::String> SessionState::IconName(int32_t index) {
    if (iconNames.get() == nullptr || index < 0 || index >= iconNames->Length() || (*iconNames)[index] == nullptr)
        return sr::Str("");
    return (*iconNames)[index];
}

int32_t SessionState::GetMaxLevel() { return kMaxLevel; }

void SessionState::RefreshLevel() { Level = std::clamp(kMissionCount / 3 + 1, 1, kMaxLevel); }

void SessionState::AddScore(int32_t amount, ScoreKind kind, bool notify) {
    Score += amount;
    if (BestScore != 0 && BestScore < Score) RunFlags |= NewBestBit;
    if (kind == ScoreKind::Distance) return;
    EventBus::SendWithArgs(sr::Str(ScoreAdded),
                           Args({sr::Box(amount), sr::Box(static_cast<int32_t>(kind)), sr::Box(notify)}));
    const auto counted = [&](int32_t& count, int32_t& total) {
        ++count;
        total += amount;
    };
    switch (kind) {
        case ScoreKind::ChainBonus: counted(Kind2Count, Kind2Total); break;
        case ScoreKind::ItemBonus: counted(Kind3Count, Kind3Total); break;
        case ScoreKind::TimeBonus: counted(Kind4Count, Kind4Total); break;
        case ScoreKind::EnemyBonus: counted(Kind5Count, Kind5Total); break;
        default: break;
    }
}

// Zone bonuses come with the tuning of the track's zones; until then only
// the mode bonus and the level make the multiplier.
void SessionState::RecomputeMultiplier() {
    ZoneBonus = 0;
    Multiplier = (ZoneBonus + ModeBonus) * GetLevel();
    EventBus::SendWithArgument(sr::Str(ScoreMultiplierChanged), sr::Box(Multiplier != GetLevel()));
}

void SessionState::ResetForRun() {
    SavedScore = LoadoutBonus = Score = 0;
    DistanceCarry = ScoreCarry = TimeCarry = 0.f;
    RunFlags = 0;
    LastDistance = 0.f;
    ModeBonus = 1;
    LevelAtStart = GetLevel();
    Multiplier = 1;
    RecomputeMultiplier();
    ResetAwardCounters();
}

void SessionState::FinishRun() {
    if (BestScore < Score) {
        PreviousBest = BestScore;
        BestScore = Score;
    }
    EventBus::SendWithArgs(sr::Str(RunScoreFinal), Args({sr::Box(0), sr::Box(Score)}));
}

void SessionState::SaveBest() const { SaveData::SetLong(sr::Str(BestScoreKey), BestScore); }

void SessionState::LoadBest(const sr::Ref<SaveDataSection>& section) {
    BestScore = section == nullptr ? 0 : section->GetLong(sr::Str(BestScoreKey), 0);
}

void SessionState::ResetAwardCounters() {
    Kind2Count = Kind2Total = Kind3Count = Kind3Total = 0;
    Kind4Count = Kind4Total = Kind5Count = Kind5Total = 0;
}

void SessionState::AwardChain(int32_t count, float factor) {
    const int32_t chain = std::min(HitChainCounter::get_ChainValue(), ChainCap);
    const int32_t points = static_cast<int32_t>(factor) * count * chain * MultiplierFor(1);
    AddScore(points, ScoreKind::Enemy, true);
    EventBus::SendWithArgument(sr::Str(ChainScoreAwarded), sr::Box(points));
}

void SessionState::AwardEnemy(const sr::Ref<System::Object>& enemy, int32_t code) {
    if (enemy == nullptr) throw sr::Error<System::NullReferenceException>();
    if (code == 4) return;
    int32_t points = PointsKind2;
    if (code != 2) {
        const int32_t base = code == 3 ? PointsKind3 : code == 1 ? PointsKind1 : PointsKind0;
        points = base * std::min(HitChainCounter::get_ChainValue(), ChainCap);
    }
    AddScore(points * MultiplierFor(1), ScoreKind::Enemy, false);
}

void SessionState::AwardBonus(int32_t amount) {
    AddScore(amount, ScoreKind::Distance, true);
    BonusClaimed = true;
}

void SessionState::SetDoubleMode(bool on) {
    if (!on) return;
    ModeBonus = 2;
    RecomputeMultiplier();
}

void SessionState::SetSingleMode() {
    ModeBonus = 1;
    RecomputeMultiplier();
}

void SessionState::Step(float distance, float deltaTime) {
    if ((RunFlags & TimeModeBit) != 0) {
        TimeCarry += PointsPerSecond * deltaTime;
        if (TimeCarry >= 1.f) {
            const float whole = std::floor(TimeCarry);
            TimeCarry -= whole;
            AddScore(static_cast<int32_t>(whole) * MultiplierFor(4), ScoreKind::Distance, false);
        }
        return;
    }
    DistanceCarry += distance - LastDistance;
    LastDistance = distance;
    if (DistanceCarry > 1.f) {
        const float metres = std::floor(DistanceCarry);
        DistanceCarry -= metres;
        ScoreCarry += metres * PointsPerMetre * static_cast<float>(MultiplierFor(4));
    }
    if (ScoreCarry > 1.f) {
        const float whole = std::floor(ScoreCarry);
        ScoreCarry -= whole;
        AddScore(static_cast<int32_t>(whole), ScoreKind::Distance, false);
    }
}

void SessionState::Start() {
    const sr::Ref<System::Object> self(this);
    InteractionBlocker::Register(self, BlockerKind::None, nullptr);
    for (const std::string_view event : {Names::RunStarted, Names::RunEnded, Names::SaveRequested, EnemyContact,
                                         ChainAwarded, TimeModeStarted, TimeModeEnded, DoubleModeChanged})
        EventBus::AddListener(event, self);
}

void SessionState::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void SessionState::Update() {
    const sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    if (tracking == nullptr) return;
    Step(tracking->get_DistanceRun(), OrvanEngine::Time::get_deltaTime());
}

}  // namespace Game
