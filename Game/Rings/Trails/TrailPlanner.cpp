#include "Game/Rings/Trails/TrailPlanner.h"

namespace Game {

TrailPlanner::TrailPlanner() : grids(GridList::New()) {}

TrailPlanner::TrailPlanner(sr::Ref<TrailLaneProvider> provider) : TrailPlanner() {
    laneProvider = std::move(provider);
}

void TrailPlanner::BeginRow(int32_t excludedLane, const sr::Ref<TrailTracker>& tracker) {
    if (marks) Flush();
    rowHasMarks = false;
    marks.emplace(laneProvider->get_LaneCount());
    rowExcludedLane = excludedLane;
    rowTracker = tracker->Clone();
}

void TrailPlanner::MarkGround(int32_t lane) {
    if (!marks) sr::detail::ThrowNullReference();
    marks->Set(lane, 0);
    rowHasMarks = true;
}

void TrailPlanner::MarkRaised(int32_t lane) {
    if (!marks) sr::detail::ThrowNullReference();
    marks->Set(lane, 1);
    rowHasMarks = true;
}

void TrailPlanner::Flush() {
    if (!marks) return;
    const int32_t count = grids->Count();
    if (rowHasMarks) {
        if (count > 0 && (*grids)[count - 1]->get_IsOpen())
            (*grids)[count - 1]->AddRow(*marks, rowExcludedLane, rowTracker);
        else
            grids->Add(sr::New<TrailGrid>(*marks, rowExcludedLane, rowTracker));
    } else if (count == 0) {
        ++leadingEmptyRows;
    } else {
        (*grids)[count - 1]->Close();
    }
    // Flushed once: a later BeginRow or enumeration does not add it again.
    marks.reset();
}

sr::Ref<TrailPoints> TrailPlanner::GetPoints(const sr::Ref<TrailJumpArc>& jump, int32_t rowStride,
                                             float rowSpacing) {
    return sr::New<TrailPoints>(sr::Ref<TrailPlanner>(this), jump, rowStride, rowSpacing);
}

std::vector<TrailPoint> TrailPlanner::CollectPoints(const sr::Ref<TrailJumpArc>& jump, int32_t rowStride,
                                                    float rowSpacing) {
    if (marks) Flush();
    std::vector<TrailPoint> points;
    for (const sr::Ref<TrailGrid>& grid : *grids) {
        grid->AssignPathBits();
        grid->ApplyHeights(jump, rowSpacing);
        int32_t skip = 0;
        for (int32_t r = 0; r < grid->get_RowCount(); ++r) {
            const bool used = skip == 0;
            if (rowStride + 1 == 0) throw sr::Error<System::DivideByZeroException>();
            skip = (skip + 1) % (rowStride + 1);
            if (!used) continue;
            sr::Ref<TrailTracker> tracker = grid->GetTracker(r)->Clone();
            for (TrailPoint& point : RowPoints(*grid->GetRow(r), tracker, jump->get_PeakHeight()))
                points.push_back(std::move(point));
        }
    }
    return points;
}

std::vector<TrailPoint> TrailPlanner::RowPoints(const TrailNode::NodeList& row, const sr::Ref<TrailTracker>& tracker,
                                                float peakHeight) const {
    // One pose per lane; the trails run on lanes 0, 1 and 2, so fewer lanes
    // fail as an index out of range.
    const int32_t laneCount = laneProvider->get_LaneCount();
    if (laneCount < 3) throw sr::Error<System::IndexOutOfRangeException>();
    std::vector<TransformPose> lanePoses(static_cast<size_t>(laneCount));
    for (int32_t lane = 0; lane < 3; ++lane) lanePoses[size_t(lane)] = LanePose(*laneProvider, tracker, lane);
    const float trackDistance = tracker->get_TrackDistance();
    const sr::Ref<OrvanEngine::GameObject> parent = tracker->get_Spline()->get_gameObject();
    std::vector<TrailPoint> points;
    for (const sr::Ref<TrailNode>& node : row) {
        const TransformPose& nodePose = lanePoses[size_t(node->lane)];
        const float lift = peakHeight * node->height;
        if (node->prev->Count() == 0) {
            points.emplace_back(nodePose, parent, node->pathBits, node->lane, lift, trackDistance);
            continue;
        }
        for (const sr::Ref<TrailNode>& before : *node->prev)
            points.emplace_back(TransformPose::Lerp(nodePose, lanePoses[size_t(before->lane)], 0.5f), parent,
                                node->pathBits & before->pathBits, node->lane, lift, trackDistance);
    }
    return points;
}

TransformPose TrailPlanner::LanePose(TrailLaneProvider& provider, const sr::Ref<TrailTracker>& tracker, int32_t lane) {
    if (lane == 1) return tracker->get_Pose();
    const TrailSplineLocation location = provider.FindNeighbourLocation(tracker, lane == 2);
    return provider.GetPose(location.spline, location.distance);
}

bool TrailPlanner::HasReached(const sr::Ref<TrailTracker>& tracker, const TrailSplineLocation& location) {
    return tracker->get_Spline().get() == location.spline.get() &&
           tracker->get_SplineDistance() >= location.distance;
}

}  // namespace Game
