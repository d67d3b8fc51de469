#pragma once
// One use of a gameplay template: how far it has been laid, how much track
// and which kind of piece its next row asks for, and the laying of its rows
// on the pieces the track generator hands it. Every cell's object is
// recorded in the run's trigger list; the lanes the template marks for a
// trail are kept row by row by a trail planner and laid after the last row
// as ring trails that follow the hero's jump wherever they rise or fall.
#include <cstdint>

#include "Game/Rings/Trails/TrailPlanner.h"
#include "Game/Track/SplineTracker.h"
#include "Game/Track/TemplateDatabase.h"
#include "Game/Track/TrackGeneratorServices.h"
#include "Game/Track/TrackPiece.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

namespace TemplateInstanceNames {
inline constexpr std::string_view ObjectPrefix = "Template_";
inline constexpr std::string_view PartSeparator = " (";
inline constexpr std::string_view PartClose = ")";
inline constexpr std::string_view NoMarkerPrefix = "NoMarker";
// The summary's line of each trail laid: the template, its rings, how many
// of them the jump's arc lifts, and the track distance of its first ring.
inline constexpr std::string_view TrailsKey = "template trails";
// The distance each sign laid shows, one line a sign.
inline constexpr std::string_view DistanceSignsKey = "distance signs";
}  // namespace TemplateInstanceNames

class TemplateGenerator;

class TemplateInstance : public TrackTemplateInstance {
    SR_CLASS(TemplateInstance, TrackTemplateInstance);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<GameplayTemplate>, Template);
    SR_NONSERIALIZED_FIELD(sr::Ref<TemplateGenerator>, Generator);
    SR_NONSERIALIZED_FIELD(int32_t, SideRunCount) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, RowIndex) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, PlacementCount) = 0;
    SR_NONSERIALIZED_FIELD(float, RowSpacing) = 2.f;
    SR_NONSERIALIZED_FIELD(float, ItemHeight) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, EnemyKindPick) = 1;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, LastJoinedObject);
    // The lanes marked for the trail, row by row; made at the first placement.
    SR_NONSERIALIZED_FIELD(sr::Ref<TrailPlanner>, TrailGrid);
    SR_NONSERIALIZED_FIELD(float, PendingAdvance) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, ExpectedClass) = 0;
    SR_NONSERIALIZED_FIELD(bool, Scripted) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<SplineTracker>, EndTracker);
    // Where each row of the last placement lay along its tracker.
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Collections::Generic::List<float>>, RowDistances);
    // A pack token due on the last row, held for the next template's first
    // row (see SettleHeldToken): its container, lane and run distance.
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, HeldTokenContainer);
    SR_NONSERIALIZED_FIELD(int32_t, HeldTokenLane) = 1;
    SR_NONSERIALIZED_FIELD(float, HeldTokenDistance) = 0;
    SR_NONSERIALIZED_FIELD(TransformPose, HeldTokenPose);

    TemplateInstance(const sr::Ref<GameplayTemplate>& source, const sr::Ref<TemplateGenerator>& generator,
                     float spacing, float height);

    bool HasMoreRows() override { return RowIndex < Template->RowCount(); }
    int32_t ExpectedRowClass() override { return ExpectedClass; }
    float RowLength(float difficulty) override;
    bool IsScripted() override { return Scripted; }
    void PlaceOnPiece(const sr::Ref<TrackPiece>& piece) override;
    sr::Coro PlaceOnPieceTask(sr::Ref<TrackPiece> piece, bool spread) override;
    void FillRemainingSpline(float difficulty) override;
    // Lays the rows that fit from the tracker's place on its piece.
    void PlaceWithTracker(const sr::Ref<SplineTracker>& tracker, const sr::Ref<TrackPiece>& piece);

    // The kind of piece the row at RowIndex needs.
    int32_t RowClass() const;

    // The next template's first row lies on this one's last: a pack token
    // held there is laid now unless that row, at its place, holds an
    // obstacle in the token's lane (the planner's next free spot then takes
    // it). A null row only lets it be laid.
    void SettleHeldToken(const sr::Ref<TemplateRow>& row, float rowDistance);

private:
    sr::Ref<OrvanEngine::GameObject> MakeContainer(const sr::Ref<TrackPiece>& piece);
    void AdvanceSpecialStart(const sr::Ref<SplineTracker>& tracker, const sr::Ref<TrackPiece>& piece);
    void LayOrdinaryRow(const sr::Ref<TemplateRow>& row, const sr::Ref<SplineTracker>& tracker,
                        const sr::Ref<TrackPiece>& piece, const sr::Ref<OrvanEngine::GameObject>& container);
    void LayCell(int32_t slot, const sr::Ref<TemplateCell>& cell, const sr::Ref<SplineTracker>& tracker,
                 const sr::Ref<TrackPiece>& piece, const sr::Ref<OrvanEngine::GameObject>& container);
    void LayElement(const sr::Ref<TemplateElement>& element, int32_t laneIndex, const TransformPose& pose,
                    const sr::Ref<TrackPiece>& piece, float distance,
                    const sr::Ref<OrvanEngine::GameObject>& container);
    void LaySideRun(const sr::Ref<SplineTracker>& tracker, const sr::Ref<TrackPiece>& piece,
                    const sr::Ref<OrvanEngine::GameObject>& container);
    void PlaceMarkerIfDue(const sr::Ref<SplineTracker>& tracker, const sr::Ref<TrackPiece>& piece);
    // The boss's spring in every lane of the row once the row is where the
    // boss's drills begin; true when it laid them (the row's own cells are
    // then left out).
    bool PlaceBossSpringIfDue(const sr::Ref<SplineTracker>& tracker, const sr::Ref<TrackPiece>& piece,
                              const sr::Ref<OrvanEngine::GameObject>& container);
    void BeginTrailRow(const sr::Ref<SplineTracker>& tracker, const sr::Ref<TrackPiece>& piece);
    void MarkTrail(int32_t lane, bool raised);
    void Record(int32_t kind, int32_t lane, const sr::Ref<OrvanEngine::GameObject>& object, float distance);
    // Whether the row, or what is laid already at its place, stands in the
    // lane's way there.
    bool LaneBlocked(const sr::Ref<TemplateRow>& row, int32_t laneIndex, float distance) const;
    // A pack token from the pack's pool at the spot, told to the planner and
    // recorded; nothing when the pool gives none.
    void LayPackToken(const TransformPose& pose, int32_t laneIndex, float distance,
                      const sr::Ref<OrvanEngine::GameObject>& container);
    // Spread: waits a frame at its start and whenever the frame's budget is
    // spent between rows.
    sr::Coro PlaceTask(sr::Ref<SplineTracker> tracker, sr::Ref<TrackPiece> piece, bool spread);
    sr::Coro LayTrail(bool spread);
};

}  // namespace Game
