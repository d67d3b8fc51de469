#include "Game/Progress/SessionState.h"
#include "Game/Save/SaveKeys.h"

#include <algorithm>
#include <cstdint>
#include <cmath>

#include "Game/Characters/CharacterSelection.h"
#include "Game/Enemies/HitChainCounter.h"
#include "Game/Hero/CharacterParticles.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/EffectRegistry.h"
#include "Game/Boosts/Loadout.h"
#include "Game/Boosts/TimedEffectState.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/HUD/HudServices.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Track/TrackGenerator.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Enemies/Enemy.h"
#include "Game/Boosts/LoadoutDisplays.h"  // LoadoutNames
#include "Game/Progress/MissionManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace {

// The player statistics the loadout's bonuses add to.
constexpr int32_t kLoadoutBonusStat = 6;   // long: the end-of-run bonus
constexpr int32_t kChainBonusStat = 7;     // long: the chain bonus
constexpr int32_t kItemBonusStat = 8;      // long: the item bonus
constexpr int32_t kSpecialChainStat = 11;  // long: the chain bonus of character 9
constexpr int32_t kTimeBonusStat = 112;
constexpr int32_t kTimeBonusStat7 = 120;
constexpr int32_t kBonusStat = 131;

void LoadoutItemUsed(int32_t row) { EventBus::Send<Events::LoadoutItemTriggered>(row); }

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

int32_t SessionState::GetValueB() {
    const sr::Ref<SessionState> instance = get_Instance();
    if (instance == nullptr) return 0;
    return static_cast<int32_t>(std::clamp<int64_t>(instance->BestScore, INT32_MIN, INT32_MAX));
}

float SessionState::ScoreToBeatRatio() {
    const sr::Ref<SessionState> instance = get_Instance();
    const float toBeat = static_cast<float>(GetValueB());
    if (instance == nullptr || !(toBeat > 0.f)) return 0.f;
    return static_cast<float>(instance->GetValueA()) / toBeat;
}

int32_t SessionState::GetLevel() {
    const sr::Ref<SessionState> instance = Required();
    instance->RefreshLevel();
    return instance->Level;
}

sr::Ref<System::String> SessionState::IconName(int32_t index) {
    if (iconNames.get() == nullptr || index < 0 || index >= iconNames->Length() || (*iconNames)[index] == nullptr)
        return sr::Str("");
    return (*iconNames)[index];
}

// The mission level, up to the missions' highest multiplier; 1 without missions.
int32_t SessionState::GetMaxLevel() {
    return MissionManager::get_Instance() == nullptr ? 1 : MissionManager::get_MaxMultiplier();
}

void SessionState::RefreshLevel() {
    const int32_t level = MissionManager::get_Instance() == nullptr ? 1 : MissionManager::GetLevel();
    Level = std::clamp(level, 1, GetMaxLevel());
}

void SessionState::AddScore(int32_t amount, ScoreKind kind, bool notify) {
    Score += amount;
    scoredBy[static_cast<size_t>(source)] += amount;
    if (BestScore != 0 && BestScore < Score) RunFlags |= NewBestBit;
    if (kind == ScoreKind::Distance) return;
    EventBus::Send<Events::ScoreAdded>(amount, static_cast<int32_t>(kind), notify);
    // An award told to the player shows as a popup by the hero, with its
    // kind's icon, larger for larger amounts.
    if (notify) EventBus::Send<Events::PickupAmount>(amount, static_cast<int32_t>(kind), true);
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

// The zone's bonus: the zone told last, or the theme the hero's track was
// chosen in; its tuning keys are the zone's name (none without a track).
void SessionState::RecomputeMultiplier() {
    ZoneBonus = 0;
    int32_t zone = ZoneOverride;
    if (zone == -1) {
        const sr::Ref<CharacterSplineTracker> tracker = PlayerCharacter::get_SplineTracker();
        const sr::Ref<TrackGenerator> generator = tracker != nullptr ? tracker->get_Generator() : nullptr;
        if (generator != nullptr && generator->get_Parameters() != nullptr)
            zone = generator->get_Parameters()->GetSelectedTheme();
    }
    if (const sr::Ref<System::String> name = TrackZones::ZoneName(zone); name != nullptr) {
        const std::string key = name->ToUtf8() + std::string(Names::KeySeparator);
        if (GameConfig::GetBool(false, sr::Str(Names::TuningSection), sr::Str(key)))
            ZoneBonus = GameConfig::GetInt(0, sr::Str(Names::TuningSection),
                                           sr::Str(key + std::string(Names::ZoneBonusKeySuffix)));
    }
    Multiplier = (ZoneBonus + ModeBonus) * GetLevel();
    EventBus::Send<Events::ScoreMultiplierChanged>(Multiplier != GetLevel());
}

void SessionState::ResetForRun() {
    SavedScore = LoadoutBonus = Score = LongAtRevive = 0;
    ClearSources();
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
    if (Loadout::IsEquipped(14)) {
        LoadoutBonus = static_cast<int64_t>(static_cast<float>(Score) * Loadout::GetRow14Value());
        Score += LoadoutBonus;
        scoredBy[static_cast<size_t>(source)] += LoadoutBonus;
        PlayerStats::AddToLong(kLoadoutBonusStat, LoadoutBonus);
    }
    if (BestScore < Score) {
        PreviousBest = BestScore;
        BestScore = Score;
    }
    EventBus::Send<Events::RunScoreFinal>(int32_t(0), Score);
}

void SessionState::SaveBest() const { SaveData::SetLong(sr::Str(SaveKeys::BestScoreKey), BestScore); }

void SessionState::LoadBest(const sr::Ref<SaveDataSection>& section) {
    BestScore = section == nullptr ? 0 : section->GetLong(sr::Str(SaveKeys::BestScoreKey), 0);
}

void SessionState::ResetAwardCounters() {
    Kind2Count = Kind2Total = Kind3Count = Kind3Total = 0;
    Kind4Count = Kind4Total = Kind5Count = Kind5Total = 0;
}

void SessionState::AwardChain(int32_t count, float factor) {
    const int32_t chain = std::min(HitChainCounter::get_ChainValue(), ChainCap);
    const int32_t points = static_cast<int32_t>(factor) * count * chain * MultiplierFor(1);
    AddScore(points, ScoreKind::Enemy, true);
    EventBus::Send<Events::ChainScoreAwarded>(points);
    if (chain >= 3 && Loadout::IsEquipped(12))
        EventBus::Send<Events::ChainScoreAwarded>(AwardChainBonus(points, true));
}

int32_t SessionState::AwardChainBonus(int32_t points, bool notify) {
    LoadoutItemUsed(12);
    const int32_t extra = static_cast<int32_t>(static_cast<float>(points) * Loadout::GetRow12Value());
    AddScore(extra, ScoreKind::ChainBonus, notify);
    PlayerStats::AddToLong(kChainBonusStat, extra);
    if (CharacterSelection::get_CurrentCharacter() == 9) PlayerStats::AddToLong(kSpecialChainStat, extra);
    return extra;
}

void SessionState::AwardEnemy(const sr::Ref<System::Object>& enemy, int32_t code) {
    if (enemy == nullptr) throw sr::Error<System::NullReferenceException>();
    if (code == 4) return;
    int32_t base = PointsKind2, chain = 0, points = PointsKind2;
    if (code != 2) {
        base = code == 3 ? PointsKind3 : code == 1 ? PointsKind1 : PointsKind0;
        chain = std::min(HitChainCounter::get_ChainValue(), ChainCap);
        points = base * chain;
    }
    AddScore(points * MultiplierFor(1), ScoreKind::Enemy, false);
    if (chain > 2 && Loadout::IsEquipped(12)) AwardChainBonus(points * MultiplierFor(1), false);
    const auto* marked = dynamic_cast<Enemy*>(enemy.get());
    if (marked == nullptr || !marked->get_IsMarked()) return;
    LoadoutItemUsed(15);
    AddScore(static_cast<int32_t>(static_cast<float>(MultiplierFor(1) * base) * Loadout::GetRow15Value()),
             ScoreKind::EnemyBonus, false);
    if (const sr::Ref<CharacterParticles> particles = PlayerCharacter::get_Particles(); particles != nullptr)
        EffectRegistry::Play(particles->Effect21);
}

void SessionState::AwardItem13(int32_t, float value) {
    if (!Loadout::IsEquipped(13)) return;
    LastItemValue = value;
    const int32_t points = Loadout::GetRow13Value() * MultiplierFor(8);
    AddScore(points, ScoreKind::ItemBonus, false);
    LoadoutItemUsed(13);
    PlayerStats::AddToLong(kItemBonusStat, points);
}

void SessionState::StartTimeMode() {
    RunFlags |= TimeModeBit;
    PlayerStats::AddToStat(Stats::TimeModeEntries, 1);
    if (!Loadout::IsEquipped(11)) return;
    PlayerStats::AddToStat(kTimeBonusStat, 1);
    if (CharacterSelection::get_CurrentCharacter() == 7) PlayerStats::AddToStat(kTimeBonusStat7, 1);
    AddScore(Loadout::GetRow11Value() * MultiplierFor(4) * PlayerStats::GetStat(Stats::TimeModeEntries), ScoreKind::TimeBonus,
             false);
    LoadoutItemUsed(11);
}

void SessionState::AwardBonus(int32_t amount) {
    PlayerStats::AddToStat(kBonusStat, amount);
    AddScore(amount, ScoreKind::Distance, true);
    BonusClaimed = true;
    EventBus::Send<Events::BonusAmount>(amount);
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

void SessionState::EndTimedEffectMode() {
    const sr::Ref<TimedEffectState> effect = TimedEffectState::get_Instance();
    if (effect == nullptr || !effect->ActiveKindA) return;
    ModeBonus = 1;
    RecomputeMultiplier();
}

void SessionState::SetZone(int32_t zone) {
    ZoneOverride = zone;
    RecomputeMultiplier();
}

void SessionState::Step(float distance, float deltaTime) {
    if ((RunFlags & TimeModeBit) != 0) {
        const SourceScope scope(*this, ScoreSource::Time);
        TimeCarry += PointsPerSecond * deltaTime;
        if (TimeCarry >= 1.f) {
            const float whole = std::floor(TimeCarry);
            TimeCarry -= whole;
            AddScore(static_cast<int32_t>(whole) * MultiplierFor(4), ScoreKind::Distance, false);
        }
        return;
    }
    const SourceScope scope(*this, ScoreSource::Distance);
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
    EventBus::Listen<Events::RunStarting, Events::RunStarted, Events::RunEnded, Events::HudFlagEvent,
                     Events::SaveRequested, Events::TrickSequenceCompleted, Events::TutorialScoreShown,
                     Events::TutorialStarted, Events::EnemyContact, Events::TutorialCompleted,
                     Events::BoostFullActivated, Events::BoostActivated, Events::BoostFullEnded,
                     Events::SpringLaunched, Events::MotionPlanFinished, Events::RebuildTrackAhead,
                     Events::MissionCompleted, Events::ChainAwarded, Events::RunReset, Events::ZoneChanged,
                     Events::SpawnerFlagChanged, Events::TimedEffectEnded>(self);
}

void SessionState::OnRunEnded() {
    const SourceScope scope(*this, ScoreSource::RunEnded);
    FinishRun();
}

void SessionState::OnTrickSequenceCompleted() {
    const SourceScope scope(*this, ScoreSource::TrickSequenceCompleted);
    AwardContactPoints();
}

void SessionState::OnTutorialScoreShown(int32_t points) {
    const SourceScope scope(*this, ScoreSource::TutorialScoreShown);
    AwardBonus(points);
}

void SessionState::OnEnemyContact(sr::Ref<System::Object> enemy, int32_t code) {
    const SourceScope scope(*this, ScoreSource::EnemyContact);
    AwardEnemy(enemy, code);
}

void SessionState::OnBoostActivated(float level) {
    const SourceScope scope(*this, ScoreSource::BoostActivated);
    AwardItem13(0, level);
}

void SessionState::OnSpringLaunched(int32_t) {
    const SourceScope scope(*this, ScoreSource::SpringLaunched);
    StartTimeMode();
}

void SessionState::OnChainAwarded(int32_t count, float factor) {
    const SourceScope scope(*this, ScoreSource::ChainAwarded);
    AwardChain(count, factor);
}

void SessionState::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void SessionState::Update() {
    const sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    if (tracking == nullptr) return;
    Step(tracking->get_DistanceRun(), OrvanEngine::Time::get_deltaTime());
}

}  // namespace Game
