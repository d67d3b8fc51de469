// The generator's passes: the run start laid at once, rebuilds spread over
// frames, requests that wait for the pass in progress, the theme's
// preparation and the order in which a pass lays pieces and templates.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <limits>
#include <string>

#include "Game/Scene/SceneSwitcher.h"
#include "Game/Hero/CharacterHandling.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Tutorial/SequenceStep.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/HUD/HudServices.h"
#include "Game/Framework/Names.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Scene/Environment/EnvironmentPhaseManager.h"
#include "Game/Online/Tournaments/TournamentManager.h"
#include "Game/Track/CoroutineGroup.h"
#include "Game/Track/SceneryBatcher.h"
#include "Game/Track/TemplateInstance.h"
#include "Game/Track/Track.h"
#include "Game/Track/TrackGenerator.h"

#include <limits>
#include "Game/Track/TrackServices.h"
#include "Game/Track/TrackThemeStates.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/OrvanException.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

namespace {

// FNV-1a over the bytes of the values fed to it.
class PassDigest {
public:
    template<class T>
    void Add(T value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (size_t i = 0; i < sizeof(T); ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    void AddRounded(float value) { Add(static_cast<int64_t>(value * 1000.f + (value < 0 ? -0.5f : 0.5f))); }
    uint64_t get() const { return hash; }

private:
    uint64_t hash = 14695981039346656037ull;
};

// Runs a step of a pass: spread, the caller waits for the handle it yields;
// at once, it has ended within the call.
#define SR_RUN_STEP(async, routine)                                                                     \
    if (sr::Ref<OrvanEngine::Coroutine> step_ = CoroutineGroup::Run(sr::Ref<OrvanEngine::ScriptBehaviour>(this), \
                                                                     (routine), (async));               \
        step_ != nullptr)                                                                               \
    co_yield step_

// Commits a spawned piece once its splines are built: at once after one
// look (CommitWhenBuilt), spread through the wait's routine.
#define SR_COMMIT_WHEN_BUILT(async, piece)                \
    if (!(async)) {                                       \
        CommitWhenBuilt(piece);                           \
    } else {                                              \
        SR_RUN_STEP(async, WaitForSplines(piece));        \
        CommitPiece(piece);                               \
    }

// Lays a template as PlaceTemplate does: at once without a routine of its
// own, spread through one.
#define SR_PLACE_TEMPLATE(async, instance, force)       \
    if (!(async))                                      \
        PlaceTemplateNow((instance), (force));         \
    else                                               \
        SR_RUN_STEP(async, PlaceTemplate((instance), (force), (async)))

// Lays a piece as PlacePiece does: at once without a routine of its own,
// spread through one.
#define SR_PLACE_PIECE(async, slotType, selectorFlags, placementFlag, scaleFactor)                         \
    if (!(async))                                                                                          \
        PlacePieceNow((slotType), (selectorFlags), (placementFlag), (scaleFactor));                         \
    else                                                                                                   \
        SR_RUN_STEP(async, PlacePiece((slotType), (selectorFlags), (placementFlag), (scaleFactor), (async)))

}  // namespace

void TrackGenerator::OnStartUp() {
    TrackComponentBase::OnStartUp();
    EventBus::Listen<Events::ContentReady>(sr::Ref<System::Object>(this), EventBusPriority::Early);
    EventBus::Listen<Events::RebuildTrackAhead>(sr::Ref<System::Object>(this), EventBusPriority::Early);
    EventBus::Listen<Events::RunStarted>(sr::Ref<System::Object>(this));
}

sr::Coro TrackGenerator::AnnounceRunStart() {
    co_yield nullptr;
    const int32_t kind = TournamentManager::IsTournamentRunNow() ? 1 : 0;
    EventBus::Send<Events::RunStartInfo>(sr::New<RunStartRecord>(0.0f, kind, StartSectionIndex, 0));
}

void TrackGenerator::OnDestroy() {
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
    if (Processor != nullptr && TrackWorkQueue::Instance.get() == Processor.get()) TrackWorkQueue::Instance = nullptr;
}

void TrackGenerator::SetPhase(int32_t phase) {
    GenerationPhase = phase;
    TrackReadiness::generationPhase = phase;
}

int32_t TrackGenerator::get_ActiveTheme() {
    if (ActivePieces == nullptr) return -1;
    for (const sr::Ref<TrackPiece>& piece : *ActivePieces)
        if (piece->Variant != nullptr && piece->Variant->ThemeIndex >= 0) return piece->Variant->ThemeIndex;
    return Parameters->GetCurrentTheme();
}

void TrackGenerator::OnContentReady() {
    if (GenerationPhase != kIdle) {
        StartCoroutine(StartRunDeferred());
        return;
    }
    StartRun(RunSeed());
}

void TrackGenerator::StartRun(int32_t seed) {
    SetPhase(kBuildingRunStart);
    CollidersFeature = DeviceFeatureTable::IsFeatureEnabled(TrackGeneratorNames::CollidersFeature);
    SectionActivationFeature = DeviceFeatureTable::IsFeatureEnabled(TrackGeneratorNames::SectionActivationFeature);
    ResetForRun(seed);
    RollSceneSwitchChance();
    if (sr::Ref<TrackThemeStates> states = TrackThemeStates::get_Instance(); states != nullptr)
        states->ResetForRun(Parameters);
    else
        Parameters->ResetCurrentTheme();
    StartSectionIndex = Parameters->GetCurrentTheme();
    TrackZones::heroPieceZone = StartSectionIndex;  // the run's first pieces are the start section's
    PublishZoneNames();
    BeginBuild(0, 1, Parameters->GetCurrentTheme(), false, 0);
}

// The track's zones, by index, are the database's themes: their names key
// the zones' bonus and marker settings.
void TrackGenerator::PublishZoneNames() {
    if (Database == nullptr || Database->Themes == nullptr) return;
    const int32_t count = Database->Themes->get_Count();
    sr::Ref<TrackZones::TextArray> names = TrackZones::TextArray::New(count);
    for (int32_t i = 0; i < count; ++i) {
        const sr::Ref<TrackTheme>& theme = (*Database->Themes)[i];
        (*names)[i] = theme != nullptr ? theme->Name : nullptr;
    }
    TrackZones::names = names;
}

void TrackGenerator::ResetForRun(int32_t seed) {
    TrackReady = false;
    if (TrackReadiness* readiness = GetComponent<TrackReadiness>().get()) readiness->ready = false;
    // The run's own sequence, and the engine's shared one restarted from the
    // same seed: what is placed by the engine's draws (powerups, spawnables)
    // then repeats with the track.
    Seed = seed;
    Random = sr::New<System::Random>(Seed);
    OrvanEngine::Random::InitState(Seed);
    PieceCounter = 0;
    GeneratedLength = 0;
    PreRunLength = 0;
    OutOfPlayPasses = 0;
    Parameters = GetComponent<TrackGenerationParameters>();
    if (DeviceFeatureTable::IsFeatureEnabled("DecorationThinningFeature")) Database->DestroyPooled();
    TemplateCount = 0;
    ResetSwitchCounters();
    if (const sr::Ref<TrackTutorial> tutorial = TrackTutorial::get_Instance(); tutorial != nullptr) tutorial->Reset(true);
}

int32_t TrackGenerator::RunSeed() {
    if (!TournamentManager::IsTournamentRunNow()) return sr::New<System::Random>()->Next(1000);
    const int32_t seed = TournamentManager::get_Instance()->get_MatchSeed();
    if (seed >= 0) return seed;
    // A negative seed would seed each device from its clock: the match's
    // players would run different tracks.
    const int32_t positive = seed == INT32_MIN ? INT32_MAX : -seed;
    OrvanEngine::Debug::Log(sr::Str("Tournament seed " + std::to_string(seed) + " taken as " + std::to_string(positive)));
    return positive;
}

void TrackGenerator::RecordThemeEntered(int32_t theme) {
    if (theme == get_ActiveTheme()) return;
    sr::Ref<TrackDatabase> database = TrackThemeStates::FindDatabase();
    if (database == nullptr) database = Database;
    if (database == nullptr || theme < 0 || theme >= database->Themes->get_Count()) return;
    struct Entry {
        int32_t category, statA, statB;
    };
    static constexpr Entry kEntries[] = {{0, 39, 42}, {1, 38, 41}, {2, 40, 43}, {5, 138, 139}};
    const int32_t category = (*database->Themes)[theme]->Category;
    for (const Entry& entry : kEntries) {
        if (entry.category != category) continue;
        PlayerStats::AddToStat(entry.statA, 1);
        PlayerStats::AddToStat(entry.statB, 1);
        AnalyticsManager::set_TrackKind(category);
    }
}

void TrackGenerator::ResetSwitchCounters() {
    RunsWithoutSwitch = SceneSwitchesThisRun > 0 ? 0 : RunsWithoutSwitch + 1;
    SceneSwitchesThisRun = 0;
    RebuildsSinceSwitch = 0;
}

void TrackGenerator::RollSceneSwitchChance() {
    SceneSwitchOffered = DeviceAndRewards::generation != DeviceAndRewards::kNoSwitchGeneration &&
                         (SceneSwitcher::get_ZoneOneAllowed() || SceneSwitcher::get_ZoneZeroAllowed()) &&
                         !TrackTutorial::get_IsInPlay() && !TournamentManager::IsTournamentRunNow() &&
                         !DeviceAndRewards::get_RewardPending();
    if (!SceneSwitchOffered) return;
    float chance = 0;
    if (SceneSwitchesThisRun == 1) {
        chance = Parameters->GetChanceB(RebuildsSinceSwitch);
    } else if (SceneSwitchesThisRun == 0) {
        chance = Parameters->GetChanceA(RebuildsSinceSwitch);
        if (RunsWithoutSwitch > 0) chance += Parameters->GetChanceAdd(RunsWithoutSwitch - 1);
        if (PlayerStats::GetStat(Stats::TutorialCompleted) == 0) chance += Parameters->GetChanceBonus();
    } else {
        SceneSwitchOffered = false;
        SceneSwitchRoll = SceneSwitchChance = 0;
        return;
    }
    SceneSwitchChance = chance;
    SceneSwitchRoll = static_cast<float>(Random->NextDouble());
    SceneSwitchOffered = SceneSwitchRoll < chance;
}

void TrackGenerator::OnRebuildTrackAhead(sr::Ref<TrackRebuildRequest> request) {
    if (request == nullptr) request = sr::New<TrackRebuildRequest>();
    if (GenerationPhase != kIdle) {
        StartCoroutine(RebuildDeferred(request));
        return;
    }
    SetPhase(kBuildingRebuild);
    // A guided run's stage is over: the next (or the tutorial's end).
    if (const sr::Ref<TrackTutorial> tutorial = TrackTutorial::get_Instance(); tutorial != nullptr) {
        if (tutorial->IsInPlay()) tutorial->AdvanceStage();
        tutorial->Reset(false);
    }
    const int32_t theme = TrackTutorial::get_IsInPlay() ? Parameters->GetSelectedTheme() : request->valueA;
    const bool sceneSwitch = (request->valueB & 1) != 0;
    RecordThemeEntered(theme);
    if (sceneSwitch && SceneSwitcher::get_Instance() != nullptr) {
        const int32_t scene = SceneSwitcher::get_CurrentZone();
        if (scene == 1) AnalyticsManager::set_TrackKind(4);
        if (scene == 0) AnalyticsManager::set_TrackKind(3);
    }
    if (!TrackTutorial::get_IsInPlay()) {
        if (sceneSwitch) {
            ++SceneSwitchesThisRun;
            RebuildsSinceSwitch = 0;
        } else {
            ++RebuildsSinceSwitch;
        }
    }
    RollSceneSwitchChance();
    BeginBuild(sceneSwitch ? 3 : 1, request->kind, theme, true, request->distance, true);
    Parameters->SetCurrentTheme(theme);
}

void TrackGenerator::OnTutorialCompleted(bool notPlayedThrough) {
    if (notPlayedThrough && TrackReady) StartCoroutine(StartRunWhenIdle());
}

sr::Coro TrackGenerator::StartRunWhenIdle() {
    while (GenerationPhase != kIdle) co_yield nullptr;
    if (sr::Ref<TrackThemeStates> states = TrackThemeStates::get_Instance(); states != nullptr)
        states->ApplyChosenTheme(Parameters);
    EventBus::Send<Events::ContentReady>();
}

sr::Coro TrackGenerator::StartRunDeferred() {
    while (GenerationPhase != kIdle) co_yield nullptr;
    co_yield nullptr;
    co_yield nullptr;
    OnContentReady();
}

sr::Coro TrackGenerator::RebuildDeferred(sr::Ref<TrackRebuildRequest> request) {
    if (GenerationPhase == kBuildingRunStart) co_return;
    while (GenerationPhase != kIdle) co_yield nullptr;
    OnRebuildTrackAhead(request);
}

void TrackGenerator::BeginBuild(int32_t flags, int32_t continuation, int32_t theme, bool async, float openingScale,
                                bool keepsSendOff) {
    StopAllCoroutines();
    TutorialStepsEnd = std::numeric_limits<float>::max();
    TargetsSpringDue = TargetsSpringDue && keepsSendOff;
    Triggers = sr::New<TrackTriggerList>();
    RunnerPieceObject = nullptr;
    LastPiece = nullptr;
    StartCoroutine(BuildTrack(flags, continuation, theme, async, openingScale));
}

sr::Coro TrackGenerator::BuildTrack(int32_t flags, int32_t continuation, int32_t theme, bool async,
                                    float openingScale) {
    if (RunnerTracking::GetTracker() != nullptr && !Processor->HasWork()) co_yield nullptr;
    while (RunnerTracking::GetTracker() == nullptr) co_yield nullptr;
    // BeginBuild stopped the queue's processing task with every other
    // coroutine of the generator: what the last pass left queued (a run
    // that ended far along its track) is done here, or nothing would ever
    // take it off and the track would wait for it for good.
    Processor->ProcessAll();
    const bool sectionActivation = SectionActivationFeature;
    const bool themeChanged = ThemePool == nullptr || theme != get_ActiveTheme();
    if (async)
        Processor->StartProcessing(sr::Ref<OrvanEngine::ScriptBehaviour>(this));
    else
        Processor->ProcessAll();
    SR_RUN_STEP(async, PrepareTheme(flags, theme, async));
    const int32_t sectionFlags = (flags & 1) | (continuation == 0 ? 2 : 0) | ((flags & 2) != 0 ? 4 : 0);
    if (async) StartCoroutine(FinishPieces(true));
    SR_RUN_STEP(async, GenerateSections(sectionFlags, async, openingScale));
    if (!async) FinishAll();
    if (themeChanged) CoroutineGroup::Run(sr::Ref<OrvanEngine::ScriptBehaviour>(this), ZoneResources::UnloadAll(), false);
    SectionActivationFeature = sectionActivation;
    // The runner shows each section of the pass as he reaches it, through
    // the queue: a spread pass left its processing task running, a pass
    // laid at once starts it here, or the sections past the first would
    // stay hidden (deck and obstacles) until the next pass.
    if (!async) Processor->StartProcessing(sr::Ref<OrvanEngine::ScriptBehaviour>(this));
    StartCoroutine(FollowRunner(!TrackTutorial::get_IsInPlay() && (flags & 2) == 0));
}

sr::Coro ZoneResources::UnloadAll() {
    if (held == nullptr) co_return;
    const sr::Ref<AssetList> unloading = held;
    held = nullptr;
    for (const sr::Ref<OrvanEngine::Object>& asset : *unloading)
        if (asset != nullptr) OrvanEngine::Resources::UnloadAsset(asset);
}

void TrackGenerator::FinishAll() {
    sr::Coro finish = FinishPieces(false);
    while (finish.MoveNext()) {}
}

sr::Coro TrackGenerator::PrepareTheme(int32_t flags, int32_t theme, bool async) {
    if ((flags & 2) != 0) SectionActivationFeature = false;
    if (ActivePieces != nullptr)
        for (const sr::Ref<TrackPiece>& piece : *ActivePieces) piece->SetVisible(true);
    PieceSelector = nullptr;
    if (async) {
        while (Processor->HasWork()) co_yield nullptr;
    } else {
        Processor->ProcessAll();
    }
    Database->DespawnAll();
    const bool themeChanged = ThemePool == nullptr || theme != get_ActiveTheme();
    if ((flags & 1) != 0 && theme != get_ActiveTheme() &&
        DeviceFeatureTable::IsFeatureEnabled("DecorationThinningFeature"))
        Database->DestroyPooled();
    if (themeChanged) SR_RUN_STEP(async, SwitchThemePool(theme, async));
    if ((flags & 2) != 0) {
        while (SceneSwitcher::get_Instance() == nullptr) co_yield nullptr;
        SR_RUN_STEP(async, SceneSwitcher::get_Instance()->LoadNextZone());
    }
    const int32_t previousTheme = Database->GetLoadedTheme();
    ResetChain();
    int32_t toLoad = Parameters->GetCurrentTheme();
    if ((flags & 1) != 0) toLoad = theme >= 0 ? theme : Random->Next(Database->Themes->get_Count());
    SR_RUN_STEP(async, Database->LoadTheme(toLoad));
    LoadedThemeOfPass = toLoad;
    if (previousTheme != toLoad) EventBus::Send<Events::ThemeChanged>();
    if ((flags & 2) != 0) TemplateMaskB = 2;
    if (Templates == nullptr) Templates = FindObjectOfType<TemplateGenerator>();
    if (Templates != nullptr) {
        Templates->LaneSource = sr::Ref<TrackComponentBase>(this);
        Templates->Reset(Random, (flags & 1) == 0, toLoad);
    }
    PieceSelector = sr::New<TrackPieceSelector>(Random, Database, Parameters, TemplateMaskB);
}

sr::Coro TrackGenerator::SwitchThemePool(int32_t theme, bool async) {
    if (ThemePool != nullptr) SR_RUN_STEP(async, ThemePool->UnloadTask());
    ThemePool = nullptr;
    const int32_t index = std::max(theme, 0);
    if (ThemePools == nullptr || index >= ThemePools->Length()) co_return;
    ThemePool = (*ThemePools)[index];
    // A pool of the scene's own prefabs has nothing to load.
    if (!ThemePool->loadsFromBundle) co_return;
    sr::Ref<OrvanEngine::AssetBundle> bundle;
    BundleCache::TryGetEntry(ThemePool->bundleKey, bundle);
    SR_RUN_STEP(async, ThemePool->LoadTask(bundle));
}

sr::Ref<LoadedTrackPiece> TrackGenerator::RequirePiece(const sr::Ref<LoadedTrackPiece>& loaded, int32_t slotType) {
    if (loaded != nullptr) return loaded;
    throw sr::Error<OrvanEngine::OrvanException>(
        "No track piece in theme " + std::to_string(Database->GetLoadedTheme()) + " for slot type " +
        std::to_string(slotType) + ": kind " + std::to_string(PieceSelector->LastKind) + ", slope " +
        std::to_string(PieceSelector->LastSlope));
}

sr::Ref<TrackPiece> TrackGenerator::SpawnSelected(int32_t slotType, int32_t selectorFlags, bool placementFlag,
                                                  float scaleFactor) {
    if ((TemplateMaskB & 4) != 0) selectorFlags |= 3;
    sr::Ref<LoadedTrackPiece> loaded = RequirePiece(PieceSelector->NextPiece(slotType, selectorFlags), slotType);
    return SpawnPiece(loaded, placementFlag, scaleFactor);
}

// At once, the wait ends within its first look when no spline is pending:
// that look is made here, and the routine only when it would wait.
void TrackGenerator::CommitWhenBuilt(const sr::Ref<TrackPiece>& piece) {
    if (SplinesPending(piece)) CoroutineGroup::Run(sr::Ref<OrvanEngine::ScriptBehaviour>(this), WaitForSplines(piece), false);
    CommitPiece(piece);
}

void TrackGenerator::PlacePieceNow(int32_t slotType, int32_t selectorFlags, bool placementFlag, float scaleFactor) {
    CommitWhenBuilt(SpawnSelected(slotType, selectorFlags, placementFlag, scaleFactor));
}

sr::Coro TrackGenerator::PlacePiece(int32_t slotType, int32_t selectorFlags, bool placementFlag, float scaleFactor,
                                    bool async) {
    if (async) co_yield nullptr;
    sr::Ref<TrackPiece> piece = SpawnSelected(slotType, selectorFlags, placementFlag, scaleFactor);
    SR_COMMIT_WHEN_BUILT(async, piece);
}

sr::Coro TrackGenerator::PlaceSectionPiece(sr::Ref<LoadedTrackPiece> loaded, bool async) {
    sr::Ref<TrackPiece> piece = SpawnPiece(RequirePiece(loaded, -1), false, 1.f);
    SR_COMMIT_WHEN_BUILT(async, piece);
    const TrackPieceSlope slope = piece->Variant->Definition->Slope;
    const int32_t tag = LastPieceRising || slope == TrackPieceSlope::Falling ? 7 : 5;
    sr::Ref<TrackTemplateInstance> transition = TrackTemplates::NextOrNull(tag);
    LastPieceRising = false;
    if (transition != nullptr) {
        transition->Exclude = TemplateMaskA;
        SR_RUN_STEP(async, transition->PlaceOnPieceTask(piece, async));
    }
    piece->SetVisible(!SectionActivationFeature);
    LastPieceRising = slope == TrackPieceSlope::Rising;
}

// A row's piece takes the template's row, or a falling one a filler when
// there is one: the template to lay on it, its exclusions set.
sr::Ref<TrackTemplateInstance> TrackGenerator::RowPlacement(const sr::Ref<TrackTemplateInstance>& instance,
                                                            const sr::Ref<TrackPiece>& piece) {
    sr::Ref<TrackTemplateInstance> placing = instance;
    if (piece->Variant->Definition->Slope == TrackPieceSlope::Falling) placing = TrackTemplates::NextOrNull(6);
    if (placing != nullptr) placing->Exclude = TemplateMaskA;
    return placing;
}

void TrackGenerator::EndRow(const sr::Ref<TrackPiece>& piece) {
    LastPieceRising = false;
    piece->SetVisible(!SectionActivationFeature);
    LastPieceRising = piece->Variant->Definition->Slope == TrackPieceSlope::Rising;
}

void TrackGenerator::MarkTemplate(const sr::Ref<TrackTemplateInstance>& instance) {
    if (const sr::Ref<TrackTutorial> tutorial = TrackTutorial::get_Instance(); tutorial != nullptr)
        tutorial->AddMarker(instance->Name, GeneratedLength);
}

sr::Coro TrackGenerator::PlaceTemplate(sr::Ref<TrackTemplateInstance> instance, bool force, bool async) {
    if (instance == nullptr) co_return;
    MarkTemplate(instance);
    while (instance->HasMoreRows()) {
        const int32_t flags = instance->IsScripted() || force ? 2 : 0;
        SR_PLACE_PIECE(async, instance->ExpectedRowClass(), flags, false, instance->RowLength(PreRunLength));
        sr::Ref<TrackPiece> piece = LastPiece;
        if (sr::Ref<TrackTemplateInstance> placing = RowPlacement(instance, piece); placing != nullptr)
            SR_RUN_STEP(async, placing->PlaceOnPieceTask(piece, async));
        EndRow(piece);
    }
}

void TrackGenerator::PlaceTemplateNow(const sr::Ref<TrackTemplateInstance>& instance, bool force) {
    if (instance == nullptr) return;
    MarkTemplate(instance);
    while (instance->HasMoreRows()) {
        const int32_t flags = instance->IsScripted() || force ? 2 : 0;
        PlacePieceNow(instance->ExpectedRowClass(), flags, false, instance->RowLength(PreRunLength));
        sr::Ref<TrackPiece> piece = LastPiece;
        if (sr::Ref<TrackTemplateInstance> placing = RowPlacement(instance, piece); placing != nullptr)
            CoroutineGroup::Run(sr::Ref<OrvanEngine::ScriptBehaviour>(this), placing->PlaceOnPieceTask(piece, false), false);
        EndRow(piece);
    }
}

sr::Coro TrackGenerator::PlaceLastTemplate(bool async) {
    const sr::Ref<TrackTemplateInstance> last = TrackTemplates::NextIndexed(2, TemplateCount);
    SR_PLACE_TEMPLATE(async, last, false);
    if (last == nullptr) co_return;
    last->Exclude = TemplateMaskA;
    last->FillRemainingSpline(PreRunLength);
}

sr::Coro TrackGenerator::PlaceSinglePieceTemplate(sr::Ref<TrackTemplateInstance> instance, bool async) {
    SR_PLACE_PIECE(async, 1, 0, false, 1.f);
    if (instance != nullptr) {
        instance->Exclude = TemplateMaskA;
        SR_RUN_STEP(async, instance->PlaceOnPieceTask(LastPiece, async));
    }
}

sr::Coro TrackGenerator::GenerateSections(int32_t sectionFlags, bool async, float openingScale) {
    SectionStartQueued = false;
    SectionStarts->Clear();
    RunStartLength = PreRunLength;
    if (openingScale > 0) {
        SR_PLACE_PIECE(async, 7, 0, false, openingScale);
    }
    {
        const int32_t slot = (sectionFlags & 1) != 0 ? 6 : 8;
        sr::Ref<TrackPiece> first = SpawnPiece(RequirePiece(PieceSelector->NextPiece(slot, 0), slot), false, 1.f);
        SR_COMMIT_WHEN_BUILT(async, first);
        PassStartDistance = first->StartDistance;
        LengthAhead = MiddleLength(first);
    }
    const float runIn = (sectionFlags & 1) != 0 ? Parameters->GetRestartRunInLength() : Parameters->GetRunInLength();
    while (LengthAhead < runIn) {
        SR_PLACE_PIECE(async, 0, 0, false, 1.f);
    }
    // A restart opens with a template when the difficulty lies below a
    // draw over its curve's range; without a difficulty the range is empty
    // and the value never lies below it, but the draw is made all the same.
    {
        const float value = TemplateParameters::DifficultyAt(PreRunLength);
        float low = 0, high = 0;
        TemplateParameters::DifficultyRange(low, high);
        const double draw = low + (high - low) * Random->NextDouble();
        if ((sectionFlags & 1) != 0 && value < draw) {
            ++TemplateCount;
            SR_PLACE_TEMPLATE(async, TrackTemplates::NextIndexed(2, 0), false);
        }
    }
    TemplateMaskA = TemplateMaskB = 0;
    // A guided run lays its stage's templates, then ends the pass.
    if (TrackTutorial::get_IsInPlay() && Templates != nullptr) {
        const sr::Ref<TrackTutorial> tutorial = TrackTutorial::get_Instance();
        const int32_t stage = tutorial->get_StageIndex();
        const int32_t first = tutorial->GetStageFirst(stage);
        const int32_t last = first + tutorial->GetStageCount(stage) - 1;
        for (int32_t index = first; first >= 0 && index <= last; ++index)
            SR_PLACE_TEMPLATE(async, Templates->StageTemplate(index), true);
        SR_RUN_STEP(async, EndSequence(async));
        co_return;
    }
    ++OutOfPlayPasses;
    // The tutorial's pass: a scene switch's, and a run's first until a
    // tutorial has been completed. The hero runs from the run's start, so
    // its distance counts from there.
    if (const sr::Ref<TutorialSequencer> tutorial = TutorialSequencer::get_Instance();
        tutorial != nullptr && tutorial->get_StepCount() > 0 &&
        ((sectionFlags & 4) != 0 ||
         ((sectionFlags & 1) == 0 && PlayerStats::GetStat(Stats::TutorialCompleted) == 0))) {
        SR_RUN_STEP(async, GenerateTutorialSections(tutorial, (sectionFlags & 1) != 0, async));
        co_return;
    }
    SR_RUN_STEP(async, GenerateOrdinarySections((sectionFlags & 2) != 0 ? Parameters->GetBonusInsertLimit() : 0,
                                                Parameters->GetMaxAheadLength(), async));
    SR_RUN_STEP(async, EndSequence(async));
}

// Stretches of gameplay templates, each followed by an alternating piece
// (and, while bonusLeft allows, a bonus insert after the first), until the
// track ahead reaches aheadLength; then a last template and its filler.
sr::Coro TrackGenerator::GenerateOrdinarySections(int32_t bonusLeft, float aheadLength, bool async) {
    int32_t sectionsToBonus = 0;
    float segmentStart = LengthAhead;
    for (;;) {
        if (LengthAhead - segmentStart < Parameters->GetTemplateStretchLength()) {
            if (sectionsToBonus < 0 && bonusLeft >= 1) {
                SR_PLACE_PIECE(async, 0, 3, false, 1.f);
                SR_RUN_STEP(async, PlaceSinglePieceTemplate(TrackTemplates::Next(4), async));
                const float runOutEnd = Parameters->GetRunOutLength() + LengthAhead;
                while (LengthAhead < runOutEnd) {
                    SR_PLACE_PIECE(async, 0, 0, false, 1.f);
                }
                --bonusLeft;
                sectionsToBonus = Random->Next(2) + 1;
            } else {
                sr::Ref<TrackTemplateInstance> next = TrackTemplates::NextIndexed(2, TemplateCount);
                ++TemplateCount;
                SR_PLACE_TEMPLATE(async, next, false);
            }
        } else if (LengthAhead < aheadLength) {
            SR_RUN_STEP(async, PlaceSectionPiece(PieceSelector->NextAlternatingPiece(), async));
            SectionStartQueued = false;
            --sectionsToBonus;
            segmentStart = LengthAhead;
        } else {
            SR_RUN_STEP(async, PlaceLastTemplate(async));
            break;
        }
    }
}

sr::Coro TrackGenerator::EndSequence(bool async) {
    SR_PLACE_TEMPLATE(async, TrackTemplates::Next(3), false);
    SR_PLACE_PIECE(async, 6, 0, false, 1.f);
    SR_PLACE_PIECE(async, 7, 0, true, 1.f);
    ActivateNextSection();
    if (async) {
        while (Processor->HasWork()) co_yield nullptr;
    } else {
        Processor->ProcessAll();
    }
    if (sr::Ref<SceneryBatcher> batcher = SceneryBatcher::get_Instance(); batcher != nullptr) {
        SR_RUN_STEP(async, batcher->BatchScenery());
    }
    if (const sr::Ref<Track> track = Track::get_Instance(); track != nullptr) track->BuildTargets();
    co_yield nullptr;
    ReportPass(GenerationPhase);
    EventBus::Send<Events::TrackRebuilt>();
    TrackReady = true;
    if (TrackReadiness* readiness = GetComponent<TrackReadiness>().get()) readiness->ready = true;
    SetPhase(kIdle);
}

uint64_t TrackGenerator::Digest() {
    PassDigest digest;
    if (ActivePieces != nullptr) {
        for (const sr::Ref<TrackPiece>& piece : *ActivePieces) {
            digest.Add(static_cast<int32_t>(piece->get_Kind()));
            digest.Add(static_cast<int32_t>(piece->Variant->Definition->Slope));
            digest.AddRounded(piece->StartDistance);
            const OrvanEngine::Vector3 at = (*piece->StartAnchors)[0].Transform->get_position();
            digest.AddRounded(at.x);
            digest.AddRounded(at.y);
            digest.AddRounded(at.z);
            digest.Add(piece->PlacementFlag);
            sr::Ref<OrvanEngine::Collider> collider = piece->GetComponent<OrvanEngine::Collider>();
            digest.Add(collider != nullptr && collider->get_enabled());
        }
    }
    Triggers->ForEach([&](float distance, const sr::Ref<TrackTrigger>& trigger) {
        digest.AddRounded(distance);
        digest.Add(trigger->Kind);
        digest.Add(static_cast<int32_t>(trigger->Value));
    });
    return digest.get();
}

void TrackGenerator::ReportPass(int32_t phase) {
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(Digest()));
    OrvanEngine::RunSummary::Set(sr::Str("seed"), Seed);
    OrvanEngine::RunSummary::Append(
        sr::Str("track passes"),
        sr::Str("seed=" + std::to_string(Seed) + " phase=" + std::to_string(phase) +
                " pieces=" + std::to_string(ActivePieces->get_Count()) + " digest=" + digest));
    // How deep the pass's trigger tree stands once laid: rebuilt every 16
    // adds, it stays within 15 of a balanced tree's depth.
    const float depth = Triggers != nullptr ? Triggers->get_Tree()->GetBalance().second : 0.f;
    OrvanEngine::RunSummary::Append(sr::Str("track trigger trees"),
                                    sr::Str("phase=" + std::to_string(phase) + " triggers=" +
                                            std::to_string(Triggers != nullptr ? Triggers->get_Count() : 0) +
                                            " depth=" + std::to_string(static_cast<int32_t>(depth))));
}

// The tutorial's pass: the sequencer starts, and each of its track-length
// steps gets its length times the hero's active speed of track, laid with
// the step's own tutorial templates (mask B holding bits 1 to 3) or with a
// stretch of ordinary ones and an alternating piece; a step that does not
// restart the count shares the length of the one before. The first step
// that is not laid by length ends the steps' track. A run's first pass
// ends there; a pass laid under a flight (goesOn) is the track the hero
// lands on and runs the whole encounter on, so after the steps it lays
// ordinary stretches as far ahead again as any pass lays, and the run goes
// on past the boss on track. Drills played in the air (the sequencer's
// drillsAloft) get the boss's spring where the sequence will have counted
// the steps before them: it counts the hero's run from the pass's start,
// and the steps' track is laid longer than that.
sr::Coro TrackGenerator::GenerateTutorialSections(sr::Ref<TutorialSequencer> tutorial, bool goesOn, bool async) {
    const sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    const float speed = handling != nullptr ? handling->BaseSpeed() : 1.f;
    int32_t index = 0;
    sr::Ref<SequenceStep> step = tutorial->GetStep(0);
    float stepLength = 0, lastLengthAhead = 0;
    float stepTarget = step->distance * speed;
    tutorial->Begin();
    if (Templates != nullptr) Templates->BossSpringDistance = PassStartDistance + tutorial->DistanceToDrills();
    // A pass laid under a flight: the sequence counts from its own track,
    // once the pass is complete (the hero's tracker may pass over pieces
    // taken back to the pool and laid again further on meanwhile).
    tutorial->CountFrom(PassStartDistance);
    const auto count = [&] {
        stepLength += LengthAhead - lastLengthAhead;
        lastLengthAhead = LengthAhead;
    };
    for (;;) {
        count();
        while (step != nullptr && stepLength >= stepTarget) {
            step->RecordUsedLength(stepLength);
            index = tutorial->NextStepIndex(index);
            step = tutorial->GetStep(index);
            if (step == nullptr || !step->IsDistanceStep()) {
                if (goesOn) {
                    TemplateMaskA = TemplateMaskB = 0;
                    TutorialStepsEnd = LastPiece->StartDistance + MiddleLength(LastPiece);
                    TargetsSpringDue = true;
                    SR_RUN_STEP(async, GenerateOrdinarySections(0, LengthAhead + Parameters->GetMaxAheadLength(), async));
                } else {
                    SR_RUN_STEP(async, PlaceLastTemplate(async));
                }
                step = nullptr;
            } else if (step->get_RestartsLength()) {
                stepLength = 0;
                stepTarget = step->distance * speed;
            }
        }
        if (step == nullptr) break;
        TemplateMaskA = step->get_TemplateMaskA();
        TemplateMaskB = step->get_TemplateMaskB();
        if ((TemplateMaskB & 14) == 14) {
            const int32_t first = tutorial->GetFirstValue(index);
            const int32_t range = std::max(tutorial->GetSecondValue(index), 1);
            for (int32_t current = first; stepLength < stepTarget; current = first + (current - first + 1) % range) {
                const sr::Ref<TrackTemplateInstance> laid = TrackTemplates::NextIndexed(int32_t(TemplateTag::Tutorial), current);
                // Without a template the track still grows by a plain piece.
                if (laid != nullptr) {
                    SR_PLACE_TEMPLATE(async, laid, true);
                } else {
                    SR_PLACE_PIECE(async, 0, 0, false, 1.f);
                }
                count();
            }
        } else {
            while (LengthAhead - lastLengthAhead < Parameters->GetTemplateStretchLength()) {
                sr::Ref<TrackTemplateInstance> next = TrackTemplates::NextIndexed(2, TemplateCount);
                ++TemplateCount;
                SR_PLACE_TEMPLATE(async, next, false);
            }
        }
        if (stepLength + (LengthAhead - lastLengthAhead) < stepTarget && (TemplateMaskB & 8) == 0) {
            SR_RUN_STEP(async, PlaceSectionPiece(PieceSelector->NextAlternatingPiece(), async));
        }
        SectionStartQueued = false;
    }
    SR_RUN_STEP(async, EndSequence(async));
    tutorial->EnableCounting();
}

}  // namespace Game
