#pragma once
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

#include "Game/Rings/Trails/TrailGrid.h"
#include "Game/Rings/Trails/TrailServices.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

// Where one trail item goes: a pose on the track, lifted along its up axis
// by height, under the row's spline object, with the bits of the trail
// paths it belongs to.
struct TrailPoint {
    SR_STRUCT(TrailPoint);

public:
    TrailPoint() = default;
    TrailPoint(const TransformPose& atPose, sr::Ref<OrvanEngine::GameObject> parentObject, int32_t bits,
               int32_t pointLane, float lift, float distance)
        : pose(atPose), parent(std::move(parentObject)), height(lift), pathBits(bits), trackDistance(distance),
          lane(pointLane) {}

    float get_Height() const { return height; }
    void set_Height(float value) { height = value; }
    int32_t get_PathBits() const { return pathBits; }
    void set_PathBits(int32_t value) { pathBits = value; }
    float get_TrackDistance() const { return trackDistance; }
    void set_TrackDistance(float value) { trackDistance = value; }
    int32_t get_Lane() const { return lane; }
    void set_Lane(int32_t value) { lane = value; }

    SR_FIELD(TransformPose, pose);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, parent);
    SR_FIELD(float, height) = 0;         // node height x the jump's peak height
    SR_FIELD(int32_t, pathBits) = 0;
    SR_FIELD(float, trackDistance) = 0;  // the row's distance along the whole track
    SR_FIELD(int32_t, lane) = 0;
};

class TrailPoints;

// Collects, row by row while a gameplay template is laid along the track,
// the lane cells that carry a trail item; groups consecutive marked rows
// into trail graphs (an unmarked row ends a graph), and then gives the
// placement points of every node of every row. One planner per template
// run: begin each row, mark its cells, enumerate the points once at the
// end.
class TrailPlanner final : public System::Object {
    SR_CLASS(TrailPlanner, System::Object);

public:
    using GridList = System::Collections::Generic::List<sr::Ref<TrailGrid>>;

    TrailPlanner();
    explicit TrailPlanner(sr::Ref<TrailLaneProvider> provider);

    // Closes the row before (Flush) and begins one: its excluded lane
    // (kNoTrailLane: none), the lane the next row may not enter, and a clone
    // of its tracker.
    void BeginRow(int32_t excludedLane, const sr::Ref<TrailTracker>& tracker);
    // Marks a lane's cell of the current row, at the ground or raised level.
    void MarkGround(int32_t lane);
    void MarkRaised(int32_t lane);
    // Closes the current row: a marked one joins the open graph or starts a
    // new one; an unmarked one closes the graph (or, before any, counts as
    // leading). The row is closed once.
    void Flush();
    // The placement points, rows 0, stride + 1, 2 (stride + 1), ... of each
    // graph, lifted along the jump. Each enumeration runs afresh: it closes
    // the pending row, numbers the paths and applies the heights again,
    // starting from those an earlier one left. A stride of -1 fails with
    // DivideByZeroException at the first step.
    sr::Ref<TrailPoints> GetPoints(const sr::Ref<TrailJumpArc>& jump, int32_t rowStride, float rowSpacing);
    // The points of one graph row: one for a node that starts a path, else one
    // per predecessor, halfway between the two lanes' poses, with the bits
    // both ends share.
    std::vector<TrailPoint> RowPoints(const TrailNode::NodeList& row, const sr::Ref<TrailTracker>& tracker,
                                      float peakHeight) const;

    // The pose of a lane at the tracker's place: lane 1 is its own; lanes 0
    // and 2 the matching place on the neighbouring lane.
    static TransformPose LanePose(TrailLaneProvider& provider, const sr::Ref<TrailTracker>& tracker, int32_t lane);
    // True when the tracker is on the location's spline, at or past its
    // distance.
    static bool HasReached(const sr::Ref<TrailTracker>& tracker, const TrailSplineLocation& location);

    const sr::Ref<GridList>& get_Grids() const { return grids; }
    int32_t get_LeadingEmptyRows() const { return leadingEmptyRows; }

    // Every point of one enumeration, in order.
    std::vector<TrailPoint> CollectPoints(const sr::Ref<TrailJumpArc>& jump, int32_t rowStride, float rowSpacing);

private:
    SR_PRIVATE_FIELD(sr::Ref<GridList>, grids);
    std::optional<TrailMarks> marks;                       // the row being built; none before the first
    SR_PRIVATE_FIELD(int32_t, rowExcludedLane) = kNoTrailLane;
    SR_PRIVATE_FIELD(bool, rowHasMarks) = false;
    SR_PRIVATE_FIELD(sr::Ref<TrailTracker>, rowTracker);
    SR_PRIVATE_FIELD(sr::Ref<TrailLaneProvider>, laneProvider);
    SR_PRIVATE_FIELD(int32_t, leadingEmptyRows) = 0;
};

// The planner's points as a sequence: each walk (range-for) computes them
// afresh at its first step.
class TrailPoints final : public System::Object {
    SR_CLASS(TrailPoints, System::Object);

public:
    TrailPoints() = default;
    TrailPoints(sr::Ref<TrailPlanner> owner, sr::Ref<TrailJumpArc> arc, int32_t rowStride, float rowSpacing)
        : planner(std::move(owner)), jump(std::move(arc)), stride(rowStride), spacing(rowSpacing) {}

    class Iterator {
    public:
        using value_type = TrailPoint;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        explicit Iterator(std::vector<TrailPoint> all) : m_Points(std::move(all)) {}
        const TrailPoint& operator*() const { return m_Points[m_At]; }
        Iterator& operator++() {
            ++m_At;
            return *this;
        }
        void operator++(int) { ++m_At; }
        bool operator==(std::default_sentinel_t) const noexcept { return m_At >= m_Points.size(); }

    private:
        std::vector<TrailPoint> m_Points;
        size_t m_At = 0;
    };
    Iterator begin() const { return Iterator(planner->CollectPoints(jump, stride, spacing)); }
    std::default_sentinel_t end() const noexcept { return {}; }

private:
    SR_PRIVATE_FIELD(sr::Ref<TrailPlanner>, planner);
    SR_PRIVATE_FIELD(sr::Ref<TrailJumpArc>, jump);
    SR_PRIVATE_FIELD(int32_t, stride) = 0;
    SR_PRIVATE_FIELD(float, spacing) = 0;
};

}  // namespace Game
