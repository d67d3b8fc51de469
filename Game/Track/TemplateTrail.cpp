#include "Game/Track/TemplateTrail.h"

#include "Game/Track/Spline.h"
#include "Game/Track/TrackPiece.h"

namespace Game {

TemplateTrailTracker::TemplateTrailTracker(const sr::Ref<SplineTracker>& tracker) : Tracker(tracker->Clone()) {}

sr::Ref<TemplateTrailTracker> TemplateTrailTracker::Viewing(const sr::Ref<SplineTracker>& tracker) {
    sr::Ref<TemplateTrailTracker> view = sr::New<TemplateTrailTracker>();
    view->Tracker = tracker;
    return view;
}

sr::Ref<TrailTracker> TemplateTrailTracker::Clone() { return sr::New<TemplateTrailTracker>(Tracker); }

void TemplateTrailTracker::RecomputePose() { Tracker->RefreshPose(); }

TransformPose TemplateTrailTracker::get_Pose() { return Tracker->get_Pose(); }

sr::Ref<OrvanEngine::Component> TemplateTrailTracker::get_Spline() { return Tracker->get_Spline(); }

float TemplateTrailTracker::get_SplineDistance() { return Tracker->get_Distance(); }

float TemplateTrailTracker::get_TrackDistance() {
    const sr::Ref<TrackPiece> piece = TrackPiece::PieceOf(Tracker->get_Spline());
    return (piece != nullptr ? piece->StartDistance : 0.f) + Tracker->get_Distance();
}

TrailSplineLocation TemplateTrailLanes::FindNeighbourLocation(const sr::Ref<TrailTracker>& tracker, bool rightSide) {
    TrailSplineLocation location;
    location.spline = tracker->get_Spline();
    location.distance = tracker->get_SplineDistance();
    const sr::Ref<Spline> own(dynamic_cast<Spline*>(location.spline.get()));
    if (Source == nullptr || own == nullptr) return location;
    const SplineTrackerState next = Source->GetAdjacentLane(own, tracker->get_Pose(), rightSide);
    if (next.spline == nullptr) return location;
    location.spline = next.spline;
    location.distance = next.distance;
    return location;
}

TransformPose TemplateTrailLanes::GetPose(const sr::Ref<OrvanEngine::Component>& spline, float distance) {
    const sr::Ref<Spline> on(dynamic_cast<Spline*>(spline.get()));
    return on != nullptr ? on->GetPose(distance) : TransformPose{};
}

}  // namespace Game
