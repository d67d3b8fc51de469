#pragma once
// The component that builds the track the hero runs on: it lays a chain of
// pieces whose splines join end to start, commits each piece's length once
// its splines are built, finishes the pieces (decoration, layers, open-side
// triggers), follows the hero from piece to piece to recycle the ones left
// behind, shows the next section and keeps colliders only on the pieces
// around the hero, and answers the lane queries of the hero's tracking.
#include <cstdint>

#include "Game/Track/TrackComponentBase.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackGenerationParameters.h"
#include "Game/Track/TrackPiece.h"
#include "Game/Track/TrackPieceSelector.h"
#include "Game/Track/TrackWorkQueue.h"
#include "Kits/Pool/SpawnPool.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Queue.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace Game {

namespace TrackGeneratorNames {
inline constexpr std::string_view PiecesRoot = "TrackPiecesRoot";
inline constexpr std::string_view PieceNameSeparator = "_";
inline constexpr std::string_view PieceSourceLayer = "PieceSource";
inline constexpr std::string_view PieceLayer = "TrackLayerA";
inline constexpr std::string_view CollidersFeature = "PieceCollidersFeature";
inline constexpr std::string_view SectionActivationFeature = "SectionActivationFeature";
}  // namespace TrackGeneratorNames

class TrackGenerator : public TrackComponentBase {
    SR_CLASS(TrackGenerator, TrackComponentBase);

public:
    using PieceList = System::Collections::Generic::List<sr::Ref<TrackPiece>>;
    using PieceQueue = System::Collections::Generic::Queue<sr::Ref<TrackPiece>>;

    static constexpr int32_t kNoSide = -1;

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
    SR_NONSERIALIZED_FIELD(float, PreRunLength) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<TrackPieceSelector>, PieceSelector);
    SR_NONSERIALIZED_FIELD(sr::Ref<PoolKit::SpawnPool>, ThemePool);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, RunnerPieceObject);
    SR_NONSERIALIZED_FIELD(sr::Ref<PieceQueue>, PendingPieces);
    SR_NONSERIALIZED_FIELD(bool, CollidersFeature) = true;
    SR_NONSERIALIZED_FIELD(bool, SectionActivationFeature) = true;
    SR_NONSERIALIZED_FIELD(sr::Ref<TrackWorkQueue>, Processor);
    SR_NONSERIALIZED_FIELD(int32_t, PieceSourceLayer) = -1;
    SR_NONSERIALIZED_FIELD(int32_t, PieceLayer) = -1;

    sr::Ref<TrackDatabase> get_Database() const { return Database; }
    sr::Ref<TrackGenerationParameters> get_Parameters() const { return Parameters; }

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
    void Start() override;

private:
    void FinishPiece(const sr::Ref<TrackPiece>& piece);
    int32_t IndexOfActive(const sr::Ref<TrackPiece>& piece);
    static float MiddleLength(const sr::Ref<TrackPiece>& piece);

    SR_PRIVATE_FIELD(int32_t, previousSide) = kNoSide;
};

}  // namespace Game
