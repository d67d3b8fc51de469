#pragma once
#include <cstdint>
#include <vector>

#include "Game/Rings/Trails/TrailServices.h"
#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// No excluded lane.
constexpr int32_t kNoTrailLane = -1;

// The cells of one template row that carry a trail item: per lane, the
// ground level (0) and the raised level (1).
class TrailMarks {
public:
    explicit TrailMarks(int32_t laneCount) : m_LaneCount(laneCount), m_Cells(size_t(laneCount) * 2, 0) {}
    int32_t LaneCount() const noexcept { return m_LaneCount; }
    // Outside the lanes or levels: IndexOutOfRangeException.
    bool Get(int32_t lane, int32_t level) const { return m_Cells[Cell(lane, level)] != 0; }
    void Set(int32_t lane, int32_t level) { m_Cells[Cell(lane, level)] = 1; }

private:
    size_t Cell(int32_t lane, int32_t level) const {
        if (lane < 0 || lane >= m_LaneCount || level < 0 || level > 1)
            throw sr::Error<System::IndexOutOfRangeException>();
        return size_t(lane) * 2 + size_t(level);
    }
    int32_t m_LaneCount;
    std::vector<uint8_t> m_Cells;
};

// One marked cell of a row in the trail graph.
class TrailNode final : public System::Object {
    SR_CLASS(TrailNode, System::Object);

public:
    using NodeList = System::Collections::Generic::List<sr::Ref<TrailNode>>;

    TrailNode();
    // A node of a lane at a level (0.0 ground, 1.0 raised).
    TrailNode(int32_t nodeLane, float level);

    // Links this node to each listed node of the next row.
    void LinkTo(const std::vector<sr::Ref<TrailNode>>& nodes);

    bool IsStart() const { return prev->Count() == 0; }
    bool HasNext() const { return next->Count() != 0; }
    bool IsRaised() const { return height == 1.0f; }
    bool IsGround() const { return height != 1.0f; }

    SR_FIELD(sr::Ref<NodeList>, prev);  // the previous row's nodes that link here
    SR_FIELD(sr::Ref<NodeList>, next);  // the next row's nodes this one links to
    SR_FIELD(int32_t, pathBits) = 0;    // one bit per path through the node
    SR_FIELD(int32_t, lane) = 0;
    // The level at first; a fraction of the jump's peak height once
    // heights are applied.
    SR_FIELD(float, height) = 0;
};

// The trail graph of a stretch of consecutive marked template rows: one node
// per marked cell, each linked to its cheapest reachable nodes of the next
// row (straight on, else up or down, else one lane across; never two lanes
// across, never diagonally, never into the lane the previous row excludes).
// Every distinct start-to-end path gets a bit, and heights follow the
// hero's jump arc wherever a path rises or falls.
class TrailGrid final : public System::Object {
    SR_CLASS(TrailGrid, System::Object);

public:
    using NodeList = TrailNode::NodeList;
    using RowList = System::Collections::Generic::List<sr::Ref<NodeList>>;
    using TrackerList = System::Collections::Generic::List<sr::Ref<TrailTracker>>;
    using LaneByRow = System::Collections::Generic::Dictionary<int32_t, int32_t>;

    // Not a cost: the link is impossible.
    static constexpr int32_t kImpossible = 2147483647;

    TrailGrid();
    // Unlinks its nodes: each holds the ones it links to and from, so a
    // grid's nodes would otherwise keep each other alive.
    ~TrailGrid() override;
    // Row 0 from the marks, its excluded lane (kNoTrailLane: none) and its
    // tracker.
    TrailGrid(const TrailMarks& marks, int32_t excludedLane, sr::Ref<TrailTracker> tracker);

    // The nodes of the marked cells, lane by lane, ground before raised.
    static std::vector<sr::Ref<TrailNode>> CreateNodes(const TrailMarks& marks);
    // A row more (on an open grid), linked from the last one.
    void AddRow(const TrailMarks& marks, int32_t excludedLane, sr::Ref<TrailTracker> tracker);
    // 0 straight on, 1 up or down, 2 one lane across, else kImpossible.
    static int32_t LinkCost(const TrailNode& from, int32_t excludedLane, const TrailNode& to);

    int32_t get_RowCount() const { return rows->Count(); }
    const sr::Ref<NodeList>& GetRow(int32_t index) const { return (*rows)[index]; }
    // The row's tracker, its pose recomputed from its position.
    sr::Ref<TrailTracker> GetTracker(int32_t index);
    // Takes no more rows; counts the empty row that closed it (and each one
    // after).
    void Close();
    bool get_IsOpen() const { return open; }
    int32_t get_TrailingEmptyRows() const { return trailingEmptyRows; }

    // Gives every distinct start-to-end path its own bit (positions modulo
    // 32: more than 32 paths share bits), each node the bits of its paths.
    void AssignPathBits();
    // Heights along the jump: a raised node entered from the ground is the
    // jump's top, the rows before it one spacing earlier on the arc; a raised
    // node left for the ground likewise forward. The rising pass runs
    // first; a node both reach keeps the falling pass's value. The heights
    // are fractions of the peak height.
    void ApplyHeights(const sr::Ref<TrailJumpArc>& jump, float rowSpacing);

private:
    static int32_t Mark(TrailNode& node, int32_t first);
    static void Back(TrailNode& node, float distance, TrailJumpArc& jump, float peak, float spacing);
    static void Forward(TrailNode& node, float distance, TrailJumpArc& jump, float peak, float length, float spacing);

    SR_PRIVATE_FIELD(sr::Ref<TrackerList>, trackers);
    SR_PRIVATE_FIELD(sr::Ref<LaneByRow>, excludedLanes);
    SR_PRIVATE_FIELD(sr::Ref<RowList>, rows);
    SR_PRIVATE_FIELD(bool, open) = true;
    SR_PRIVATE_FIELD(int32_t, trailingEmptyRows) = 0;
};

}  // namespace Game
