#include "Game/Track/TrackComponentBase.h"

#include "Game/Track/RunObjectRegistry.h"
#include "Game/Track/TrackPiece.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Vector3;

void TrackComponentBase::Start() {
    RunObjectRegistry::Register(get_gameObject());
    OnStartUp();
    Triggers = sr::New<TrackTriggerList>();
}

SplineTrackerState TrackComponentBase::StateOf(const SplineMatch& match) {
    SplineTrackerState state;
    if (match.spline.get() != nullptr) state.Reset(match.spline, match.reversed ? 1 : 0, match.distance);
    return state;
}

sr::Ref<TrackComponentBase::SplineList> TrackComponentBase::ChildSplines() {
    auto splines = SplineList::New();
    for (const sr::Ref<Spline>& spline : *get_gameObject()->GetComponentsInChildren<Spline>()) splines->Add(spline);
    return splines;
}

sr::Ref<TrackComponentBase::SplineList> TrackComponentBase::GetSplines(const sr::Ref<OrvanEngine::Component>&) {
    return ChildSplines();
}

SplineTrackerState TrackComponentBase::GetAdjacentLane(const sr::Ref<Spline>& spline, const TransformPose& pose,
                                                       bool towardHigher) {
    Vector3 side = pose.rotation * Vector3::get_right();
    if (!towardHigher) side = Vector3(-side.x, -side.y, -side.z);
    SplineList candidates;
    for (const sr::Ref<Spline>& candidate : *GetSplines(nullptr)) {
        if (candidate.get() == spline.get()) continue;
        const Vector3 at = candidate->GetPose(candidate->FindNearest(pose.position).Distance).position;
        if (Vector3::Dot(at - pose.position, side) >= kMinSideOffset) candidates.Add(candidate);
    }
    return StateOf(SplineFinder::FindAligned(candidates, nullptr, pose.position, kSearchSquaredLimit,
                                             pose.rotation * Vector3::get_forward()));
}

SplineTrackerState TrackComponentBase::FindSplineNear(Vector3 position, Vector3 forward) {
    return StateOf(SplineFinder::FindAligned(*GetSplines(nullptr), nullptr, position, kSearchSquaredLimit, forward));
}

sr::Ref<Spline> TrackComponentBase::FindSplineWithin(Vector3 position, float reach) {
    sr::Ref<Spline> nearest;
    float best = reach * reach;
    for (const sr::Ref<Spline>& candidate : *GetSplines(nullptr)) {
        if (candidate == nullptr) continue;
        const float squared = candidate->FindNearest(position).SqrDistance;
        if (squared <= best) {
            best = squared;
            nearest = candidate;
        }
    }
    return nearest;
}

sr::Ref<Spline> TrackComponentBase::GetNextSpline(const sr::Ref<SplineTracker>& tracker) {
    const Vector3 at = tracker->get_Pose().position;
    SplineMatch match =
        SplineFinder::FindNearestEndpoint(*ChildSplines(), tracker->get_Reversed(), at.x, at.y, at.z, kEntrySquaredLimit);
    if (match.spline.get() == tracker->get_Spline().get()) return nullptr;
    return match.spline;
}

SplineTrackerState TrackComponentBase::FindSplineState(const sr::Ref<OrvanEngine::Component>& component, bool reversed,
                                                       float x, float z, float maxDistance) {
    auto splines = SplineList::New();
    for (const sr::Ref<Spline>& spline : *component->get_gameObject()->GetComponentsInChildren<Spline>())
        splines->Add(spline);
    SplineMatch match = SplineFinder::FindNearestEndpoint(*splines, reversed, x, 0, z, maxDistance);
    SplineTrackerState state;
    if (match.spline.get() != nullptr) state.Reset(match.spline, 0, 0);
    return state;
}

void TrackComponentBase::SwitchSpline(const sr::Ref<SplineTracker>& tracker) {
    if (tracker->get_NotifySplines() && tracker->get_Spline() != nullptr) tracker->get_Spline()->RaiseExited();
    sr::Ref<Spline> next = GetNextSpline(tracker);
    if (next == nullptr) return;
    if (tracker->get_Reversed()) {
        tracker->PlaceAtNearest(next, 1, tracker->get_Pose().position, tracker->get_Speed());
    } else {
        tracker->set_Spline(next);
        tracker->Restart(tracker->get_Speed());
    }
    if (tracker->get_NotifySplines()) next->RaiseEntered();
}

float TrackComponentBase::GetTrackDistance(const sr::Ref<SplineTracker>& tracker) {
    sr::Ref<Spline> spline = tracker->get_Spline();
    sr::Ref<TrackPiece> piece = TrackPiece::PieceOf(spline);
    if (piece == nullptr) return tracker->get_Distance();
    sr::Ref<Spline> middle = piece->get_MiddleLane();
    if (middle.get() == spline.get() || middle == nullptr) return piece->StartDistance + tracker->get_Distance();
    return piece->StartDistance + middle->FindNearest(tracker->get_Pose().position).Distance;
}

}  // namespace Game
