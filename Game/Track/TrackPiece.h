#pragma once
// A track piece: the component at the root of every piece prefab. It finds
// its lane splines, its start and end anchors with the lane points at each
// and its camera markers by their child objects' names, knows its kind and
// its place along the run, and takes the objects attached to it during the
// run away with it when it goes back to the pool.
#include <cstdint>

#include "Game/Track/Spline.h"
#include "Game/Track/TrackCatalogue.h"
#include "Game/Track/TrackGeometry.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Queue.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Names of a piece's children.
namespace TrackPieceNames {
inline constexpr std::string_view StartAnchorPrefix = "StartAnchor";
inline constexpr std::string_view EndAnchorPrefix = "EndAnchor";
inline constexpr std::string_view LaneCountPattern = "^(StartAnchor|EndAnchor)_([0-9]+)$";
inline constexpr std::string_view CameraMarkerPrefix = "CameraMarker";
inline constexpr std::string_view CameraMarkerFirstPrefix = "CameraMarker_A";
inline constexpr std::string_view CameraMarkerSecondPrefix = "CameraMarker_B";
inline constexpr std::string_view CameraMarkerErrorHead = "Camera marker '";
inline constexpr std::string_view CameraMarkerErrorMiddle = "' is neither an A nor a B marker in ";
inline constexpr std::string_view LaneCountError = "A track anchor serves 1, 2 or 3 lanes";
inline constexpr std::string_view OptionalDetailSuffix = "OptionalDetailSuffix";
inline constexpr std::string_view OptionalDetailFeature = "OptionalDetailFeature";
}  // namespace TrackPieceNames

// An anchor object at one end of a piece and the lanes it serves, numbered
// across all anchors of that end.
struct TrackAnchor {
    SR_STRUCT(TrackAnchor);

public:
    using IndexArray = sr::Array<int32_t>;

    SR_FIELD(sr::Ref<OrvanEngine::Transform>, Transform);
    SR_FIELD(sr::Ref<IndexArray>, LaneIndices);

    sr::Ref<System::String> get_Name() const { return Transform->get_name(); }
    // Moves the whole piece so that this anchor coincides with the target.
    void AlignToAnchor(const sr::Ref<OrvanEngine::Transform>& target) const;
};

// Two camera marker objects of one key; the name is the first one's.
struct CameraMarkerPair {
    SR_STRUCT(CameraMarkerPair);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, First);
    SR_FIELD(sr::Ref<System::String>, Name);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, Second);

    bool get_IsValid() const { return First != nullptr; }
    // The numeric key of the pair's name (its third underscore-separated
    // field).
    int32_t get_Key() const;
    // At the first marker, looking against its forward axis.
    TransformPose CameraPose() const;
};

// The lane points of one end of a piece, one per lane index of its anchors,
// kept relative to the anchors so that they follow the piece.
class LanePointSet : public System::Object {
    SR_CLASS(LanePointSet, System::Object);

public:
    using AnchorList = System::Collections::Generic::List<TrackAnchor>;
    using PointList = System::Collections::Generic::List<AnchoredPose>;

    LanePointSet() : Points(PointList::New()) {}
    // Raises the engine exception for an anchor of other than 1, 2 or 3 lanes.
    LanePointSet(const sr::Ref<AnchorList>& anchors, float spacing);

    SR_FIELD(sr::Ref<PointList>, Points);

    int32_t get_Count() const { return Points->get_Count(); }
    bool IsValidIndex(int32_t index) const { return index < get_Count(); }
    OrvanEngine::Vector3 GetPosition(int32_t index) const { return (*Points)[index].ToWorld().position; }
};

class TrackPiece : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TrackPiece, OrvanEngine::ScriptBehaviour);

public:
    using ObjectList = System::Collections::Generic::List<sr::Ref<System::Object>>;
    using TransformList = System::Collections::Generic::List<sr::Ref<OrvanEngine::Transform>>;
    using RendererList = System::Collections::Generic::List<sr::Ref<OrvanEngine::Renderer>>;
    using TransformQueue = System::Collections::Generic::Queue<sr::Ref<OrvanEngine::Transform>>;
    using AnchorList = System::Collections::Generic::List<TrackAnchor>;
    using MarkerList = System::Collections::Generic::List<CameraMarkerPair>;
    using SplineList = System::Collections::Generic::List<sr::Ref<Spline>>;
    using PieceList = System::Collections::Generic::List<sr::Ref<TrackPiece>>;

    static constexpr float kNearOpenSideLength = 80.f;
    static constexpr int32_t kBackwardWalkLimit = 20;
    // The most pieces a walk ahead visits: the links of pieces taken back
    // to the pool may lead round to pieces already walked.
    static constexpr int32_t kForwardWalkLimit = 64;
    static constexpr float kNoOpenSide = 1000000.f;

    SR_NONSERIALIZED_FIELD(sr::Ref<ObjectList>, TemplateObjects);
    SR_NONSERIALIZED_FIELD(sr::Ref<TransformList>, AttachedObjects);
    SR_NONSERIALIZED_FIELD(sr::Ref<AnchorList>, StartAnchors);
    SR_NONSERIALIZED_FIELD(sr::Ref<AnchorList>, EndAnchors);
    SR_NONSERIALIZED_FIELD(sr::Ref<MarkerList>, CameraMarkers);
    SR_NONSERIALIZED_FIELD(sr::Ref<LanePointSet>, StartLanePoints);
    SR_NONSERIALIZED_FIELD(sr::Ref<LanePointSet>, EndLanePoints);
    SR_NONSERIALIZED_FIELD(sr::Ref<TrackPiece>, Next);
    SR_NONSERIALIZED_FIELD(sr::Ref<TrackPiece>, Previous);
    SR_NONSERIALIZED_FIELD(bool, PlacementFlag) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<ObjectList>, Enemies);
    SR_NONSERIALIZED_FIELD(sr::Ref<SplineList>, Lanes);
    SR_FIELD(float, LaneSpacing) = 2.f;
    SR_FIELD(int32_t, CameraValue) = 10;
    SR_NONSERIALIZED_FIELD(int32_t, TemplateIndex) = 0;
    SR_NONSERIALIZED_FIELD(float, StartDistance) = 0;
    // Where the difficulty is read for the piece: the generated length at
    // which it was laid (its start along the run).
    float get_DifficultyPosition() const { return StartDistance; }
    SR_NONSERIALIZED_FIELD(float, PreRunLength) = 0;
    // The track's zone (the theme) the piece was laid in; -1 until laid.
    SR_NONSERIALIZED_FIELD(int32_t, ZoneIndex) = -1;
    SR_NONSERIALIZED_FIELD(sr::Ref<TrackPieceVariant>, Variant);
    SR_NONSERIALIZED_FIELD(bool, Visible) = false;
    // The renderers ApplyVisibility switches, found into one list kept for
    // the piece (empty between calls) rather than a new array each time.
    SR_NONSERIALIZED_FIELD(sr::Ref<RendererList>, switchedRenderers);

    TrackPiece() : Enemies(ObjectList::New()) {}

    sr::Ref<Spline> get_MiddleLane() { return GetLane(1); }
    // The lane of an index, or null when the piece has no such lane.
    sr::Ref<Spline> GetLane(int32_t index);
    // -1 when the spline is no lane of the piece; 1 without a lane list.
    int32_t LaneIndexOf(const sr::Ref<Spline>& spline);
    static sr::Ref<TrackPiece> PieceOf(const sr::Ref<Spline>& spline);

    TrackPieceKind get_Kind() const;
    bool IsSideKind() const;
    bool IsOpenOnSide(int32_t side) const;
    bool IsNearOpenSide(int32_t side);
    float DistanceToOpenSide(int32_t side, float distance);
    // This piece and the ones after it, in order.
    sr::Ref<PieceList> EnumerateAhead();
    static bool AreLanesBuilt(const sr::Ref<TrackPiece>& piece);
    bool AreLanesBuiltWithin(float range);
    bool get_HasCameraMarkers() const { return CameraMarkers && CameraMarkers->get_Count() > 0; }

    void SetVisible(bool value);
    // The work queue's drain that last applied the piece's visibility whole
    // (0: none, or changed since); see TrackWorkQueue::ProcessAll.
    uint32_t appliedDrain = 0;
    void CollectTransforms(TransformQueue& queue);
    void ApplyVisibility(const sr::Ref<OrvanEngine::Transform>& transform);
    // What ApplyVisibility does to the piece's transforms one by one, done
    // by one search for an active piece with nothing attached: every
    // renderer of the piece's own object and its active children's, in the
    // same order. False, and nothing done, for any other piece.
    bool ApplyVisibilityAtOnce();
    void AttachObject(const sr::Ref<OrvanEngine::Transform>& transform);
    void AddTemplateObject(const sr::Ref<System::Object>& instance) { TemplateObjects->Add(instance); }
    // The template database's index of the last gameplay template laid on
    // the piece; 0 when none was.
    int32_t get_TemplateIndex() const { return TemplateIndex; }
    void set_TemplateIndex(int32_t value) { TemplateIndex = value; }
    void ApplyCameraMarkers();
    // Drops what the run attached to the piece, as it goes back to the pool.
    void Recycle();
    void PruneOptionalDetail();

    // Reads the anchors, lane points, camera markers and lanes from the
    // children's names (wake does; the content check too). Raises the engine
    // exception for an authoring error.
    void ParseChildren();
    // The lane count an anchor's name carries, 0 when it carries none.
    static int32_t LaneCountOf(const sr::Ref<System::String>& name);

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnPoolDespawned);
    SR_METHOD(OnDestroy);
    void Awake();
    // The lanes' handlers go with the piece: they name it, and the lanes are
    // its own, so each would keep the other's script object after both are
    // destroyed.
    void OnDestroy();
    void Start() { PruneOptionalDetail(); }
    // The spawn pool's word as it takes the piece back.
    void OnPoolDespawned() { Recycle(); }

    void AddAnchor(AnchorList& anchors, int32_t& counter, const sr::Ref<OrvanEngine::Transform>& transform,
                   int32_t lanes);
    float MiddleLength();
    // Adds (or removes) the piece's handlers of its lanes' entries and exits.
    void HookLanes(bool hooked);
    void OnLaneEntered(sr::Ref<Spline> spline);
    void OnLaneExited(sr::Ref<Spline>) {}
};

}  // namespace Game
