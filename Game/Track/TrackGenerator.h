#pragma once
// The component that builds the track the hero runs on: it lays a chain of
// pieces whose splines join end to start, commits each piece's length once
// its splines are built, finishes the pieces (decoration, layers, open-side
// triggers), follows the hero from piece to piece to recycle the ones left
// behind, shows the next section and keeps colliders only on the pieces
// around the hero, and answers the lane queries of the hero's tracking.
#include <cstdint>
#include <limits>

#include "Game/Track/TemplateGenerator.h"
#include "Game/Track/TrackComponentBase.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackGenerationParameters.h"
#include "Game/Track/TrackGeneratorServices.h"
#include "Game/Track/TrackPiece.h"
#include "Game/Track/TrackPieceSelector.h"
#include "Game/Track/TrackWorkQueue.h"
#include "Kits/Pool/BundlePool.h"
#include "Kits/Pool/SpawnPool.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Queue.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace Game {

namespace TrackGeneratorNames {
inline constexpr std::string_view PieceNameSeparator = "_";
inline constexpr std::string_view PieceSourceLayer = "PieceSource";
inline constexpr std::string_view PieceLayer = "TrackLayerA";
inline constexpr std::string_view CollidersFeature = "PieceCollidersFeature";
inline constexpr std::string_view SectionActivationFeature = "SectionActivationFeature";
inline constexpr std::string_view CullingTargetTag = "CullingTarget";
inline constexpr std::string_view LayerB = "TrackLayerB";
inline constexpr std::string_view LayerC = "TrackLayerC";
inline constexpr std::string_view LayerD = "TrackLayerD";
inline constexpr std::string_view LayerE = "TrackLayerE";
inline constexpr std::string_view LayerF = "TrackLayerF";
inline constexpr std::string_view LayerG = "TrackLayerG";
}  // namespace TrackGeneratorNames

class TutorialSequencer;

// The settings of the section the hero runs on, as the hero reads them:
// the track x beyond which the scenery changes, the scenery objects found
// by name and by tag on either side of it (empty: none), the layer the
// main camera draws only before it, and the section's music theme.
class TrackSectionSettings : public System::Object {
    SR_CLASS(TrackSectionSettings, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(float, sceneryThreshold) = 0;
    SR_FIELD(sr::Ref<System::String>, beyondSceneryName);
    SR_FIELD(sr::Ref<System::String>, beforeSceneryName);
    SR_FIELD(sr::Ref<System::String>, beyondSceneryTag);
    SR_FIELD(sr::Ref<System::String>, beforeSceneryTag);
    SR_FIELD(sr::Ref<System::String>, sceneryLayer);
    SR_FIELD(int32_t, theme) = 0;
};

// What a rebuild asks for: the opening piece's length factor (none when 0
// or less), 0 in kind for a rebuild that may hold bonus inserts, the theme
// (negative: one at random) and, in bit 0 of valueB, a scene switch.
class TrackRebuildRequest : public System::Object {
    SR_CLASS(TrackRebuildRequest, System::Object);

public:
    SR_NONSERIALIZED_FIELD(float, distance) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, kind) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, valueA) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, valueB) = 0;

    TrackRebuildRequest() = default;
    TrackRebuildRequest(float d, int32_t k, int32_t a, int32_t b) : distance(d), kind(k), valueA(a), valueB(b) {}
};

class TrackGenerator : public TrackComponentBase {
    SR_CLASS(TrackGenerator, TrackComponentBase);

public:
    using PieceList = System::Collections::Generic::List<sr::Ref<TrackPiece>>;
    using PieceQueue = System::Collections::Generic::Queue<sr::Ref<TrackPiece>>;

    static constexpr int32_t kNoSide = -1;
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kBuildingRunStart = 1;
    static constexpr int32_t kBuildingRebuild = 2;

    // 0 idle, 1 a run start is being built, 2 a rebuild.
    SR_STATIC_FIELD(int32_t, GenerationPhase) = 0;
    // A tutorial pass that goes on past its steps has yet to lay its first
    // spring beyond them: it sends the hero off from the encounter into the
    // tapping game. A rebuild keeps it due (the track rebuilt under the
    // boss's spring for the hero held over the steps' end lays that
    // spring); a run's start drops it.
    SR_STATIC_FIELD(bool, TargetsSpringDue) = false;

    SR_NONSERIALIZED_FIELD(bool, TrackReady) = false;
    SR_NONSERIALIZED_FIELD(int32_t, Seed) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Random>, Random);
    SR_NONSERIALIZED_FIELD(int32_t, PieceCounter) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<TrackDatabase>, Database);
    SR_NONSERIALIZED_FIELD(sr::Ref<TrackGenerationParameters>, Parameters);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, PiecesRoot);
    SR_NONSERIALIZED_FIELD(sr::Ref<TrackPiece>, LastPiece);
    SR_NONSERIALIZED_FIELD(sr::Ref<PieceList>, ActivePieces);
    SR_NONSERIALIZED_FIELD(sr::Ref<PieceQueue>, SectionStarts);
    SR_NONSERIALIZED_FIELD(bool, SectionStartQueued) = false;
    SR_NONSERIALIZED_FIELD(float, LengthAhead) = 0;
    SR_NONSERIALIZED_FIELD(float, GeneratedLength) = 0;
    // Where the difficulty is read for what the generator lays next.
    float get_DifficultyPosition() const { return GeneratedLength; }
    SR_NONSERIALIZED_FIELD(float, PreRunLength) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<TrackPieceSelector>, PieceSelector);
    using ThemePoolArray = sr::Array<sr::Ref<PoolKit::BundlePool>>;
    SR_NONSERIALIZED_FIELD(sr::Ref<ThemePoolArray>, ThemePools);
    SR_NONSERIALIZED_FIELD(sr::Ref<PoolKit::BundlePool>, ThemePool);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Camera>, TrackCamera);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Camera>, CullingTarget);
    SR_NONSERIALIZED_FIELD(int32_t, CameraTrackMask) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, CullingTrackMask) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<TemplateGenerator>, Templates);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, RunnerPieceObject);
    SR_NONSERIALIZED_FIELD(sr::Ref<PieceQueue>, PendingPieces);
    SR_NONSERIALIZED_FIELD(bool, CollidersFeature) = true;
    SR_NONSERIALIZED_FIELD(bool, SectionActivationFeature) = true;
    SR_NONSERIALIZED_FIELD(sr::Ref<TrackWorkQueue>, Processor);
    SR_NONSERIALIZED_FIELD(int32_t, PieceSourceLayer) = -1;
    SR_NONSERIALIZED_FIELD(int32_t, PieceLayer) = -1;
    SR_NONSERIALIZED_FIELD(bool, LastPieceRising) = false;
    SR_NONSERIALIZED_FIELD(float, RunStartLength) = 0;
    // The track distance of the pass's first piece, past its opening.
    SR_NONSERIALIZED_FIELD(float, PassStartDistance) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, OutOfPlayPasses) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, TemplateCount) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, TemplateMaskA) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, TemplateMaskB) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, LoadedThemeOfPass) = -1;
    SR_NONSERIALIZED_FIELD(int32_t, SceneSwitchesThisRun) = -1;
    SR_NONSERIALIZED_FIELD(int32_t, RebuildsSinceSwitch) = -1;
    SR_NONSERIALIZED_FIELD(int32_t, RunsWithoutSwitch) = -1;
    SR_NONSERIALIZED_FIELD(bool, SceneSwitchOffered) = false;
    // The track distance at which a tutorial pass's steps end and its
    // ordinary track begins: the springs from there on are ordinary ones,
    // not the encounter's (none laid: the largest float).
    SR_NONSERIALIZED_FIELD(float, TutorialStepsEnd) = std::numeric_limits<float>::max();
    SR_NONSERIALIZED_FIELD(float, SceneSwitchRoll) = 0;
    SR_NONSERIALIZED_FIELD(float, SceneSwitchChance) = 0;
    // The section (theme) the current run started on.
    SR_NONSERIALIZED_FIELD(int32_t, StartSectionIndex) = 0;
    SR_FIELD(sr::Ref<TrackSectionSettings>, SectionSettings);
    // The hero's track distance at the last refresh, the next distance
    // marker's distance then, and whether the first was below the second.
    SR_NONSERIALIZED_FIELD(float, Distance) = 0;
    SR_NONSERIALIZED_FIELD(float, DistanceMark) = 0;
    SR_NONSERIALIZED_FIELD(bool, BelowMark) = false;


    sr::Ref<TrackDatabase> get_Database() const { return Database; }
    sr::Ref<TrackGenerationParameters> get_Parameters() const { return Parameters; }
    sr::Ref<TrackSectionSettings> get_SectionSettings() const { return SectionSettings; }

    int32_t get_Seed() const { return Seed; }
    void set_Seed(int32_t value) { Seed = value; }
    float get_RunStartLength() const { return RunStartLength; }
    bool get_TrackReady() const { return TrackReady; }
    float get_Distance() const { return Distance; }
    float get_DistanceMark() const { return DistanceMark; }
    void RefreshDistanceMark(float distance);
    // -1 before the first pass; else the theme of the oldest active piece
    // that has one, or the parameters' current theme.
    int32_t get_ActiveTheme();

    // Whether this pass offers a scene switch: a roll against the chance the
    // tables give for the switches and rebuilds so far.
    void RollSceneSwitchChance();
    // The run start's update of the switch counters.
    void ResetSwitchCounters();
    // Counts the entry into a theme other than the active one in the
    // player's statistics by the theme's category.
    void RecordThemeEntered(int32_t theme);
    // Takes the track's layers out of the track camera's and the culling
    // target's masks, or puts them back.
    void SetTrackHidden(bool hidden);
    // The layer's bit (1 shifted by its number modulo 32).
    static int32_t LayerBit(std::string_view layerName);
    // The run's seed: the tournament's in a tournament run (its absolute
    // value, the lowest number taken as the highest), else a draw in [0, 1000).
    static int32_t RunSeed();

    // The passes.
    void OnStartUp() override;
    // The run start with the run's seed: the track and the engine's shared
    // draws begin from it.
    void StartRun(int32_t seed);
    void BeginBuild(int32_t flags, int32_t continuation, int32_t theme, bool async, float openingScale,
                    bool keepsSendOff = false);
    sr::Coro BuildTrack(int32_t flags, int32_t continuation, int32_t theme, bool async, float openingScale);
    sr::Coro PrepareTheme(int32_t flags, int32_t theme, bool async);
    // Unloads the pool of the old theme and loads the one of the theme.
    sr::Coro SwitchThemePool(int32_t theme, bool async);
    sr::Coro GenerateSections(int32_t sectionFlags, bool async, float openingScale);
    // The ordinary body of a pass, up to a length of track ahead.
    sr::Coro GenerateOrdinarySections(int32_t bonusLeft, float aheadLength, bool async);
    // The tutorial's pass: the track laid step by step of the sequencer.
    sr::Coro GenerateTutorialSections(sr::Ref<TutorialSequencer> tutorial, bool goesOn, bool async);
    sr::Coro PlacePiece(int32_t slotType, int32_t selectorFlags, bool placementFlag, float scaleFactor, bool async);
    sr::Coro PlaceSectionPiece(sr::Ref<LoadedTrackPiece> loaded, bool async);
    sr::Coro PlaceTemplate(sr::Ref<TrackTemplateInstance> instance, bool force, bool async);
    sr::Coro PlaceSinglePieceTemplate(sr::Ref<TrackTemplateInstance> instance, bool async);
    // A pass's last template, and what is left of the spline it ends on
    // filled with one of that length.
    sr::Coro PlaceLastTemplate(bool async);
    // A hash of what the pass laid: each active piece's kind, slope, start
    // distance, anchor position (to 1e-3), placement flag and collider, then
    // the triggers in distance order.
    uint64_t Digest();

    // Lane queries of the hero's tracking.
    bool HasTrack() override { return ActivePieces != nullptr; }
    sr::Ref<Spline> GetStartSpline() override;
    SplineTrackerState GetAdjacentLane(const sr::Ref<Spline>& spline, const TransformPose& pose,
                                       bool towardHigher) override;
    sr::Ref<Spline> GetNextSpline(const sr::Ref<SplineTracker>& tracker) override;
    int32_t GetLaneIndex(const sr::Ref<Spline>& spline) override;
    sr::Ref<SplineList> GetSplines(const sr::Ref<OrvanEngine::Component>& component) override;

    // The chain.
    void CreatePiecesRoot();
    // A fresh, empty chain under a new pieces root.
    void ResetChain();
    sr::Ref<TrackPiece> SpawnPiece(const sr::Ref<LoadedTrackPiece>& loaded, bool placementFlag, float scaleFactor);
    sr::Coro WaitForSplines(sr::Ref<TrackPiece> piece);
    // Whether a spline of the piece waits for a rebuild, as WaitForSplines
    // looks at them.
    static bool SplinesPending(const sr::Ref<TrackPiece>& piece);
    void CommitPiece(const sr::Ref<TrackPiece>& piece);
    // Finishes pending pieces: at once to the end of the queue, or over
    // frames, waiting for more, until the generator's tasks are stopped.
    sr::Coro FinishPieces(bool async);
    sr::Coro FollowRunner(bool recycle);
    // One look at the hero: what FollowRunner does in a frame.
    void FollowStep(bool recycle);
    void SetPieceCollider(const sr::Ref<TrackPiece>& piece, bool disabled);
    void ActivateNextSection();
    void RecyclePassedPiece(const sr::Ref<TrackPiece>& current);
    void FixLayers(const sr::Ref<OrvanEngine::GameObject>& root);

protected:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    void Start() override;
    void OnDestroy();

private:
    SR_METHOD(OnContentReady);
    SR_METHOD(OnRebuildTrackAhead);
    SR_METHOD(OnTutorialCompleted);
    SR_METHOD(OnRunStarted);
    void OnContentReady();
    void OnRunStarted() { StartCoroutine(AnnounceRunStart()); }
    // One frame after the run started: RunStartInfo with the start section.
    sr::Coro AnnounceRunStart();
    void OnRebuildTrackAhead(sr::Ref<TrackRebuildRequest> request);
    void OnTutorialCompleted(bool notPlayedThrough);
    void ResetForRun(int32_t seed);
    void PublishZoneNames();
    sr::Coro StartRunDeferred();
    sr::Coro RebuildDeferred(sr::Ref<TrackRebuildRequest> request);
    sr::Coro StartRunWhenIdle();
    sr::Coro EndSequence(bool async);
    void SetPhase(int32_t phase);
    void ReportPass(int32_t phase);
    sr::Ref<LoadedTrackPiece> RequirePiece(const sr::Ref<LoadedTrackPiece>& loaded, int32_t slotType);
    // The piece the selector picks for the slot, spawned and joined.
    sr::Ref<TrackPiece> SpawnSelected(int32_t slotType, int32_t selectorFlags, bool placementFlag, float scaleFactor);
    // PlacePiece laid at once, without a routine of its own: the same steps.
    void PlacePieceNow(int32_t slotType, int32_t selectorFlags, bool placementFlag, float scaleFactor);
    // A spawned piece's wait for its splines, then its commit.
    void CommitWhenBuilt(const sr::Ref<TrackPiece>& piece);
    // PlaceTemplate laid at once, without a routine of its own, and the
    // steps both share: the tutorial's marker, the template laid on a
    // row's piece and what follows it.
    void PlaceTemplateNow(const sr::Ref<TrackTemplateInstance>& instance, bool force);
    void MarkTemplate(const sr::Ref<TrackTemplateInstance>& instance);
    sr::Ref<TrackTemplateInstance> RowPlacement(const sr::Ref<TrackTemplateInstance>& instance,
                                                const sr::Ref<TrackPiece>& piece);
    void EndRow(const sr::Ref<TrackPiece>& piece);
    void FinishAll();

    void FinishPiece(const sr::Ref<TrackPiece>& piece);
    int32_t IndexOfActive(const sr::Ref<TrackPiece>& piece);
    static float MiddleLength(const sr::Ref<TrackPiece>& piece);

    SR_PRIVATE_FIELD(int32_t, previousSide) = kNoSide;
};

}  // namespace Game
