#include "Game/Rings/Trails/TrailGrid.h"

#include <cstdlib>

namespace Game {

namespace {
constexpr int32_t kLinkCapacity = 3;
constexpr int32_t kRowCapacity = 15;

int32_t BitAt(int32_t position) {
    return static_cast<int32_t>(uint32_t(1) << (static_cast<uint32_t>(position) % 32u));
}
}  // namespace

TrailNode::TrailNode() : prev(NodeList::New()), next(NodeList::New()) {
    prev->SetCapacity(kLinkCapacity);
    next->SetCapacity(kLinkCapacity);
}

TrailNode::TrailNode(int32_t nodeLane, float level) : TrailNode() {
    lane = nodeLane;
    height = level;
}

void TrailNode::LinkTo(const std::vector<sr::Ref<TrailNode>>& nodes) {
    for (const sr::Ref<TrailNode>& node : nodes) {
        next->Add(node);
        node->prev->Add(sr::Ref<TrailNode>(this));
    }
}

TrailGrid::TrailGrid() : trackers(TrackerList::New()), excludedLanes(LaneByRow::New()), rows(RowList::New()) {
    trackers->SetCapacity(kRowCapacity);
    rows->SetCapacity(kRowCapacity);
}

TrailGrid::~TrailGrid() {
    if (!rows) return;
    for (const sr::Ref<NodeList>& row : *rows)
        for (const sr::Ref<TrailNode>& node : *row) {
            node->prev->Clear();
            node->next->Clear();
        }
}

TrailGrid::TrailGrid(const TrailMarks& marks, int32_t excludedLane, sr::Ref<TrailTracker> tracker) : TrailGrid() {
    sr::Ref<NodeList> row = NodeList::New();
    for (const sr::Ref<TrailNode>& node : CreateNodes(marks)) row->Add(node);
    rows->Add(row);
    trackers->Add(std::move(tracker));
    if (excludedLane != kNoTrailLane) excludedLanes->Set(0, excludedLane);
}

std::vector<sr::Ref<TrailNode>> TrailGrid::CreateNodes(const TrailMarks& marks) {
    std::vector<sr::Ref<TrailNode>> nodes;
    for (int32_t lane = 0; lane < marks.LaneCount(); ++lane)
        for (int32_t level = 0; level < 2; ++level)
            if (marks.Get(lane, level)) nodes.push_back(sr::New<TrailNode>(lane, static_cast<float>(level)));
    return nodes;
}

void TrailGrid::AddRow(const TrailMarks& marks, int32_t excludedLane, sr::Ref<TrailTracker> tracker) {
    if (!open) return;
    const std::vector<sr::Ref<TrailNode>> added = CreateNodes(marks);
    const int32_t lastRow = rows->Count() - 1;
    int32_t previousExcluded = kNoTrailLane;
    excludedLanes->TryGetValue(lastRow, previousExcluded);
    for (const sr::Ref<TrailNode>& from : *(*rows)[lastRow]) {
        int32_t best = kImpossible;
        std::vector<sr::Ref<TrailNode>> kept;
        for (const sr::Ref<TrailNode>& to : added) {
            const int32_t cost = LinkCost(*from, previousExcluded, *to);
            if (cost == kImpossible || cost > best) continue;
            if (cost < best) kept.clear();
            best = cost;
            kept.push_back(to);
        }
        from->LinkTo(kept);
    }
    if (excludedLane != kNoTrailLane) excludedLanes->Set(rows->Count(), excludedLane);
    sr::Ref<NodeList> row = NodeList::New();
    for (const sr::Ref<TrailNode>& node : added) row->Add(node);
    rows->Add(row);
    trackers->Add(std::move(tracker));
}

int32_t TrailGrid::LinkCost(const TrailNode& from, int32_t excludedLane, const TrailNode& to) {
    if (excludedLane != kNoTrailLane && to.lane == excludedLane) return kImpossible;
    const int32_t across = std::abs(from.lane - to.lane);
    if (across > 1) return kImpossible;
    const bool levelChange = from.IsRaised() != to.IsRaised();
    if (levelChange && across != 0) return kImpossible;
    if (across == 1) return 2;
    return levelChange ? 1 : 0;
}

sr::Ref<TrailTracker> TrailGrid::GetTracker(int32_t index) {
    sr::Ref<TrailTracker> tracker = (*trackers)[index];
    tracker->RecomputePose();
    return tracker;
}

void TrailGrid::Close() {
    open = false;
    ++trailingEmptyRows;
}

void TrailGrid::AssignPathBits() {
    int32_t bit = 0;
    for (const sr::Ref<NodeList>& row : *rows)
        for (const sr::Ref<TrailNode>& node : *row)
            if (node->IsStart()) bit += Mark(*node, bit);
}

int32_t TrailGrid::Mark(TrailNode& node, int32_t first) {
    if (node.next->Count() == 0) {
        node.pathBits |= BitAt(first);
        return 1;
    }
    int32_t end = first;
    for (const sr::Ref<TrailNode>& successor : *node.next) end += Mark(*successor, end);
    for (int32_t position = first; position < end; ++position) node.pathBits |= BitAt(position);
    return end - first;
}

void TrailGrid::ApplyHeights(const sr::Ref<TrailJumpArc>& jump, float rowSpacing) {
    std::vector<TrailNode*> rising, falling;
    for (const sr::Ref<NodeList>& row : *rows)
        for (const sr::Ref<TrailNode>& node : *row) {
            if (!node->IsRaised()) continue;
            auto allGround = [](const NodeList& nodes) {
                for (const sr::Ref<TrailNode>& n : nodes)
                    if (!n->IsGround()) return false;
                return true;
            };
            if (node->prev->Count() > 0 && allGround(*node->prev)) rising.push_back(node.get());
            if (node->next->Count() > 0 && allGround(*node->next)) falling.push_back(node.get());
        }
    if (rising.empty() && falling.empty()) return;
    const float peak = jump->get_PeakHeight();
    const float length = jump->get_Length();
    for (TrailNode* top : rising) Back(*top, length * 0.5f, *jump, peak, rowSpacing);
    for (TrailNode* top : falling) Forward(*top, length * 0.5f, *jump, peak, length, rowSpacing);
}

void TrailGrid::Back(TrailNode& node, float distance, TrailJumpArc& jump, float peak, float spacing) {
    node.height = jump.HeightAt(distance) / peak;
    if (distance - spacing < 0) return;
    for (const sr::Ref<TrailNode>& before : *node.prev) Back(*before, distance - spacing, jump, peak, spacing);
}

void TrailGrid::Forward(TrailNode& node, float distance, TrailJumpArc& jump, float peak, float length,
                        float spacing) {
    node.height = jump.HeightAt(distance) / peak;
    if (distance + spacing > length) return;
    for (const sr::Ref<TrailNode>& after : *node.next) Forward(*after, distance + spacing, jump, peak, length, spacing);
}

}  // namespace Game
