#include "Game/Track/TemplateGenerator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Game/Boosts/PowerupCapsule.h"
#include "Game/Boosts/PowerupSpawner.h"
#include "Game/Daily/DailyChallenges.h"
#include "Game/Enemies/EnemyGenerator.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Hero/CharacterHandling.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Enemies/LaneSteppingEnemy.h"
#include "Game/Enemies/LeapingEnemy.h"
#include "Game/Enemies/SpikedEnemy.h"
#include "Game/Enemies/SteppingEnemy.h"
#include "Game/Track/BoostPad.h"
#include "Game/Track/DistanceTV.h"
#include "Game/Track/TemplateInstance.h"
#include "Game/Track/TemplateParameters.h"
#include "Game/Track/TrackGenerator.h"
#include "Game/Track/TrackThemeStates.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Transform.h"

namespace Game {

sr::Ref<TemplateGenerator::LaneOrderArray> TemplateGenerator::GetLaneOrder() {
    if (LaneOrder == nullptr) {
        LaneOrder = LaneOrderArray::New(3);
        for (int32_t i = 0; i < 3; ++i) (*LaneOrder)[i] = i;
    }
    return LaneOrder;
}

void TemplateGenerator::Awake() {
    Database = GetComponent<TemplateDatabase>();
    Parameters = GetComponentInChildren<TemplateParameters>();
    if (PatternGenerator == nullptr) PatternGenerator = FindObjectOfType<ThemedSpawnableGenerator>();
    // The plain spawnables (the tokens' pool): a generator of that exact
    // class, not one of the enemies' kind.
    if (Spawnables == nullptr)
        for (const sr::Ref<PoolSpawnableGenerator>& found : *FindObjectsOfType<PoolSpawnableGenerator>())
            if (found != nullptr && found->GetClass() == PoolSpawnableGenerator::StaticClass()) Spawnables = found;
    Random = sr::New<System::Random>(0);
    // The hero's speed at the run's time, as his handling ramps it.
    if (!speedSource)
        speedSource = [] {
            const sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
            return handling != nullptr ? handling->SpeedAt(GameFlowManager::get_RunTime()) : 0.f;
        };
    TrackTemplates::source = [self = sr::Ref<TemplateGenerator>(this)](int32_t tag, int32_t index, TemplateAsk ask) {
        return self->Answer(tag, index, ask);
    };
}

void TemplateGenerator::Start() {
    if (Database == nullptr) return;
    for (const sr::Ref<GameplayTemplate>& entry : *Database->Templates)
        OrvanEngine::RunSummary::Append(sr::Str("track templates"),
                                        sr::Str(entry->ToString()->ToUtf8() + " rows=" + std::to_string(entry->RowCount()) +
                                                " springs=" + std::to_string(entry->SpringCount) +
                                                " barriers=" + (entry->HasBarrier ? "1" : "0")));
}

void TemplateGenerator::OnDestroy() { TrackTemplates::source = nullptr; }

void TemplateGenerator::Reset(const sr::Ref<System::Random>& random, bool restartMarkers, int32_t theme) {
    if (restartMarkers) NextMarkerDistance = MarkerInterval;
    BossSpringDistance = kNoBossSpring;
    StopAllCoroutines();
    if (PatternGenerator != nullptr && PatternGenerator->get_enabled()) {
        sr::Ref<ThemedSpawnableGenerator::PoolSetArray> sets = PatternGenerator->PoolSets;
        if (sets != nullptr && theme >= 0 && theme < sets->Length()) {
            sr::Coro select = PatternGenerator->SelectSet(theme, false);
            while (select.MoveNext()) {}
        } else {
            PatternGenerator->ReleaseAll();
        }
    }
    if (Spawnables != nullptr && Spawnables->get_enabled()) Spawnables->ReleaseAll();
    Random = random;
    LastTemplate = nullptr;
    TokenHolder = nullptr;
}

float TemplateGenerator::DifficultyInput() const {
    const auto* track = dynamic_cast<const TrackGenerator*>(LaneSource.get());
    return track == nullptr ? 0.f : track->GeneratedLength;
}

sr::Ref<TrackTemplateInstance> TemplateGenerator::Answer(int32_t tag, int32_t index, TemplateAsk ask) {
    const float difficulty = DifficultyInput();
    if (ask == TemplateAsk::Indexed) return NextIndexed(TemplateTag(tag), index, 0, difficulty);
    return Next(TemplateTag(tag), 0, difficulty);
}

sr::Ref<GameplayTemplate> TemplateGenerator::PickTemplate(TemplateTag tag, int32_t flags, float difficulty) {
    if (tag == TemplateTag::Bonus) {
        auto bonus = TemplateList::New();
        for (const sr::Ref<GameplayTemplate>& entry : *Database->Templates)
            if (entry->HasTag(tag)) bonus->Add(entry);
        if (bonus->get_Count() == 0) return nullptr;
        sr::Ref<GameplayTemplate> chosen = (*bonus)[TagFourTurn % bonus->get_Count()];
        TagFourTurn = (TagFourTurn + 1) % bonus->get_Count();
        return chosen;
    }
    return TemplateDatabase::PickRandomDifferent(Candidates(tag, (flags & kNoBarrierFlag) != 0, difficulty), Random,
                                                 LastTemplate);
}

sr::Ref<TemplateGenerator::TemplateList> TemplateGenerator::Candidates(TemplateTag tag, bool noBarrier,
                                                                      float difficulty) {
    const float centre = TemplateParameters::DifficultyAt(difficulty);
    float low = 0, high = 0;
    TemplateParameters::DifficultyRange(low, high);
    const double sum = Random->NextDouble() + Random->NextDouble();
    const float target = centre + DifficultySpread * static_cast<float>(2.0 * sum / 4.0 - 1.0);
    LastTarget = target;
    const float clamped = std::clamp(target, std::min(low, high), std::max(low, high));
    auto candidates = TemplateList::New();
    for (const sr::Ref<GameplayTemplate>& entry : *Database->Templates)
        if (entry->HasTag(tag) && !(noBarrier && entry->HasBarrier) && entry->AcceptsDifficulty(clamped))
            candidates->Add(entry);
    return candidates;
}

int32_t TemplateGenerator::BlockRows(float length) const {
    int32_t rows = static_cast<int32_t>(std::floor(length / Parameters->RowSpacing));
    if (rows > Parameters->RowBlock) rows -= rows % Parameters->RowBlock;
    return rows;
}

sr::Ref<TemplateInstance> TemplateGenerator::FillLength(TemplateTag tag, float difficulty, float length) {
    const int32_t maxRows = BlockRows(length);
    if (maxRows <= Parameters->RowBlock) return nullptr;
    const int32_t minRows = BlockRows(0.75f * length);
    auto fitting = TemplateList::New();
    for (const sr::Ref<GameplayTemplate>& entry : *Candidates(tag, true, difficulty))
        if (entry->RowCount() >= minRows && entry->RowCount() <= maxRows) fitting->Add(entry);
    if (fitting->get_Count() == 0) return nullptr;
    return CreateInstance(TemplateDatabase::PickRandomDifferent(fitting, Random, nullptr));
}

sr::Ref<TemplateInstance> TemplateGenerator::Next(TemplateTag tag, int32_t flags, float difficulty) {
    return CreateInstance(PickTemplate(tag, flags, difficulty));
}

sr::Ref<TemplateInstance> TemplateGenerator::NextIndexed(TemplateTag tag, int32_t index, int32_t flags,
                                                         float difficulty) {
    if (tag != TemplateTag::Ordinary && index < Database->CountWithTag(tag))
        return CreateInstance(Database->GetWithTag(tag, index));
    return CreateInstance(PickTemplate(TemplateTag::Ordinary, flags, difficulty));
}

sr::Ref<TemplateInstance> TemplateGenerator::StageTemplate(int32_t index) {
    return CreateInstance(Database->GetWithTag(TemplateTag::Stage, index));
}

sr::Ref<OrvanEngine::GameObject> TemplateGenerator::SpawnSideEnemy(int32_t variant, const TransformPose& pose,
                                                                   float distance, const sr::Ref<Spline>& spline,
                                                                   bool lastOfRun) {
    const sr::Ref<EnemyGenerator> enemies = EnemyGenerator::get_Instance();
    if (enemies == nullptr || spline == nullptr) return nullptr;
    const sr::Ref<OrvanEngine::GameObject> spawned = enemies->SpawnEnemy(
        sr::GetSystemType<LeapingEnemy>(), pose, enemies->trackGenerator, spline, variant, distance);
    if (spawned == nullptr) return nullptr;
    if (const sr::Ref<LeapingEnemy> leaper = spawned->GetComponent<LeapingEnemy>(); leaper != nullptr) {
        leaper->sideRun = true;
        leaper->set_IsLastOfRun(lastOfRun);
    }
    return spawned;
}

sr::Ref<OrvanEngine::GameObject> TemplateGenerator::SpawnEnemy(int32_t kind, int32_t variant, const TransformPose& pose,
                                                               float distance, const sr::Ref<Spline>& spline,
                                                               bool flagged) {
    const sr::Ref<EnemyGenerator> enemies = EnemyGenerator::get_Instance();
    if (enemies == nullptr) return nullptr;
    if (kind == int32_t(TrackObjectKind::EnemyA))
        return enemies->SpawnEnemy(sr::GetSystemType<LeapingEnemy>(), pose, enemies->trackGenerator, spline, variant,
                                   distance);
    TransformPose facing = pose;
    const OrvanEngine::Vector3 forward = pose.rotation * OrvanEngine::Vector3::get_forward();
    const OrvanEngine::Vector3 up = pose.rotation * OrvanEngine::Vector3::get_up();
    facing.rotation = OrvanEngine::Quaternion::LookRotation(forward * -1.f, up);
    const int32_t mode = variant == 0 || variant == 3 ? LaneSteppingEnemy::kStandStill : variant;
    const sr::Ref<System::Type> type =
        flagged ? sr::GetSystemType<SpikedEnemy>() : sr::GetSystemType<SteppingEnemy>();
    return enemies->SpawnEnemy(type, facing, enemies->trackGenerator, spline, mode, distance);
}

sr::Ref<OrvanEngine::GameObject> TemplateGenerator::SpawnSpring(const TransformPose& pose, int32_t lane,
                                                                const sr::Ref<TrackPiece>& piece) {
    if (Spawnables == nullptr || !Spawnables->get_enabled()) return nullptr;
    const sr::Ref<System::Object> side = sr::Box(lane);
    const sr::Ref<OrvanEngine::GameObject> spring = Spawnables->SpawnOfType(sr::GetSystemType<Spring>(), pose, side, nullptr);
    const sr::Ref<OrvanEngine::GameObject> display =
        Spawnables->SpawnOfType(sr::GetSystemType<SpringTV>(), pose, side, nullptr);
    if (spring != nullptr && display != nullptr)
        ConfigureSpring(spring->GetComponent<Spring>(), display->GetComponent<SpringTV>(), piece);
    return spring;
}

sr::Ref<OrvanEngine::GameObject> TemplateGenerator::SpawnPickup(int32_t kind, const TransformPose& pose) {
    const sr::Ref<PowerupCapsule> capsule = PowerupSpawner::PlaceCapsule(kind, pose);
    return capsule != nullptr ? capsule->get_gameObject() : nullptr;
}

sr::Ref<OrvanEngine::GameObject> TemplateGenerator::SpawnCollectible(const TransformPose& pose, float distance) {
    const sr::Ref<CurrencyPickup> pickup = PowerupSpawner::PlaceCurrencyPickup(pose, distance);
    return pickup != nullptr ? pickup->get_gameObject() : nullptr;
}

sr::Ref<OrvanEngine::GameObject> TemplateGenerator::SpawnPad(const TransformPose& pose) {
    if (Spawnables == nullptr || !Spawnables->get_enabled()) return nullptr;
    return Spawnables->SpawnOfType(sr::GetSystemType<BoostPad>(), pose, nullptr, nullptr);
}

sr::Ref<OrvanEngine::GameObject> TemplateGenerator::SpawnDistanceDisplay(const TransformPose& pose, int32_t number) {
    if (Spawnables == nullptr || !Spawnables->get_enabled()) return nullptr;
    const sr::Ref<OrvanEngine::GameObject> sign =
        Spawnables->SpawnOfType(sr::GetSystemType<DistanceTV>(), pose, nullptr, nullptr);
    if (sign == nullptr) return nullptr;
    sign->GetComponent<DistanceTV>()->SetDistance(number);
    if (OrvanEngine::RunSummary::get_isRecording())
        OrvanEngine::RunSummary::Append(sr::Str(TemplateInstanceNames::DistanceSignsKey), static_cast<double>(number));
    return sign;
}

void TemplateGenerator::ConfigureSpring(const sr::Ref<Spring>& spring, const sr::Ref<SpringTV>& display,
                                        const sr::Ref<TrackPiece>& piece) {
    const sr::Ref<TrackGenerator> track(dynamic_cast<TrackGenerator*>(LaneSource.get()));
    int32_t theme = track != nullptr ? track->get_ActiveTheme() : -1;
    const sr::Ref<TrackThemeStates> states = TrackThemeStates::get_Instance();
    const auto changeTheme = [&] {
        if (states != nullptr) theme = states->ChooseTheme(theme, Random, nullptr);
    };
    const sr::Ref<TutorialSequencer> tutorial = TutorialSequencer::get_Instance();
    int32_t mode = SpringTV::kTheme;
    bool flagged = false, sendOff = false;
    if (TrackTutorial::get_IsInPlay()) {
        if (track != nullptr) theme = track->get_Parameters()->GetSelectedTheme();
    } else if (track != nullptr && track->SceneSwitchOffered) {
        mode = SpringTV::kSceneSwitch;
        flagged = true;
    } else if (tutorial != nullptr && tutorial->get_IsGuiding() &&
               (track == nullptr || piece->StartDistance < track->TutorialStepsEnd)) {
        mode = SpringTV::kBoss;
    } else {
        // The encounter's send-off: the first spring beyond the boss's steps
        // leads to the tapping game; it is chosen for as any spring there
        // (the same draws, the same theme for the landing) and then shows
        // the game's kind.
        sendOff = track != nullptr && track->TargetsSpringDue;
        if (sendOff) track->TargetsSpringDue = false;
        // At most three springs are set up a row, one for each lane.
        switch ((*GetLaneOrder())[SpringIndex % 3]) {
            case 0: changeTheme(); break;
            case 1:
                Random->NextDouble();  // drawn, deciding nothing
                mode = SpringTV::kRandomTheme;
                break;
            default:
                if (piece->StartDistance - LastSpringDisplayDistance >= Parameters->SpringDisplayGap) {
                    mode = SpringTV::kPlain;
                    LastSpringDisplayDistance = piece->StartDistance;
                } else if (Parameters->SpringThemeChance > Random->NextDouble()) {
                    changeTheme();
                }
                break;
        }
    }
    display->Setup(spring, Random, mode, theme, flagged);
    if (sendOff) {
        display->set_Kind(SpringTV::kTargets);
        display->ShowKind(SpringTV::kTargets, display->get_Reward());
    }
    ++SpringIndex;
}

sr::Ref<TemplateInstance> TemplateGenerator::TutorialTemplate(int32_t index) {
    return CreateInstance(Database->GetWithTag(TemplateTag::Tutorial, index));
}

sr::Ref<TemplateInstance> TemplateGenerator::CreateInstance(const sr::Ref<GameplayTemplate>& chosen) {
    if (chosen == nullptr) return nullptr;
    LastTemplate = chosen;
    return sr::New<TemplateInstance>(chosen, sr::Ref<TemplateGenerator>(this), Parameters->RowSpacing, 0.f);
}

sr::Ref<OrvanEngine::GameObject> TemplateGenerator::SpawnChallengeItem(const TransformPose& pose) {
    if (Spawnables == nullptr) return nullptr;
    return Spawnables->SpawnOfKind(DailyChallenges::PickChallengeIndex(), pose, nullptr, nullptr);
}

sr::Ref<OrvanEngine::GameObject> TemplateGenerator::SpawnPattern(int32_t kind, const TransformPose& pose,
                                                                 int32_t& lanes, const sr::Ref<TrackPiece>& piece) {
    if (PatternGenerator == nullptr || !PatternGenerator->get_enabled()) return nullptr;
    sr::Ref<PoolKit::SpawnPool> pool = PatternGenerator->CurrentPool();
    if (pool == nullptr) return nullptr;
    const int32_t sizeClass = ((kind & TemplateKinds::PatternSizeA) != 0 ? 1 : 0) +
                              ((kind & TemplateKinds::PatternSizeB) != 0 ? 2 : 0);
    using Fitting = System::Collections::Generic::List<sr::Ref<TemplateSpawnable>>;
    auto fitting = Fitting::New();
    for (const sr::Ref<OrvanEngine::Transform>& prefab : *pool->get_prefabs()) {
        sr::Ref<TemplateSpawnable> spawnable = prefab->GetComponent<TemplateSpawnable>();
        if (spawnable != nullptr && spawnable->MatchesPlacement(sizeClass)) fitting->Add(spawnable);
    }
    auto wide = Fitting::New();
    for (const sr::Ref<TemplateSpawnable>& spawnable : *fitting)
        if (spawnable->get_Variant() == lanes) wide->Add(spawnable);
    if (wide->get_Count() == 0) {
        for (const sr::Ref<TemplateSpawnable>& spawnable : *fitting)
            if (spawnable->get_Variant() == 1) wide->Add(spawnable);
        lanes = 1;
    }
    const int32_t theme = piece != nullptr && piece->Variant != nullptr ? piece->Variant->ThemeIndex : -1;
    auto grouped = Fitting::New();
    for (const sr::Ref<TemplateSpawnable>& spawnable : *wide)
        if (spawnable->get_IsAnyGroup() || spawnable->get_Group() == theme) grouped->Add(spawnable);
    sr::Ref<Fitting> from = grouped->get_Count() > 0 ? grouped : wide;
    if (from->get_Count() == 0) return nullptr;
    sr::Ref<TemplateSpawnable> chosen = (*from)[Random->Next(from->get_Count())];
    return PatternGenerator->SpawnTemplatePrefab(chosen->get_transform(), pose, nullptr, nullptr);
}

}  // namespace Game
