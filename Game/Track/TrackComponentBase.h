#pragma once
// The base of components that own splines the hero can run on: the
// questions the hero's spline tracking asks of the track (next spline,
// neighbouring lane, lane index, start spline, splines of a piece), answered
// by default from the component's own child splines, and the trigger list
// of the markers along the track.
#include <cstdint>

#include "Game/Track/Spline.h"
#include "Game/Track/SplineFinder.h"
#include "Game/Track/SplineTracker.h"
#include "Game/Track/TrackTriggerList.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class TrackComponentBase : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TrackComponentBase, OrvanEngine::ScriptBehaviour);

public:
    using SplineList = System::Collections::Generic::List<sr::Ref<Spline>>;

    static constexpr float kSearchSquaredLimit = 144.f;
    static constexpr float kMinSideOffset = 0.05f;
    static constexpr float kEntrySquaredLimit = 1.f;
    static constexpr int32_t SideCount = 3;

    SR_FIELD(sr::Ref<Spline>, StartSpline);
    SR_NONSERIALIZED_FIELD(sr::Ref<TrackTriggerList>, Triggers);

    sr::Ref<TrackTriggerList> GetTriggers() const { return Triggers; }

    virtual bool HasTrack() { return true; }
    virtual sr::Ref<Spline> GetStartSpline() { return StartSpline; }
    // The lane beside the spline on the higher (or lower) side of the pose.
    virtual SplineTrackerState GetAdjacentLane(const sr::Ref<Spline>& spline, const TransformPose& pose,
                                               bool towardHigher);
    virtual SplineTrackerState FindSplineNear(OrvanEngine::Vector3 position, OrvanEngine::Vector3 forward);
    // The spline whose nearest point lies closest to the position, at most
    // reach away; none when no spline is that near.
    sr::Ref<Spline> FindSplineWithin(OrvanEngine::Vector3 position, float reach);
    // The spline whose entry point lies at the tracker, or none.
    virtual sr::Ref<Spline> GetNextSpline(const sr::Ref<SplineTracker>& tracker);
    virtual int32_t GetLaneIndex(const sr::Ref<Spline>&) { return 1; }
    virtual sr::Ref<SplineList> GetSplines(const sr::Ref<OrvanEngine::Component>& component);
    virtual void OnStartUp() {}

    // Moves the tracker on to the next spline, raising the splines' exit and
    // enter events when it asks for them.
    void SwitchSpline(const sr::Ref<SplineTracker>& tracker);
    // The tracker's distance from the start of the run.
    static float GetTrackDistance(const sr::Ref<SplineTracker>& tracker);
    static SplineTrackerState FindSplineState(const sr::Ref<OrvanEngine::Component>& component, bool reversed, float x,
                                              float z, float maxDistance);

protected:
    SR_METHOD(Start);
    virtual void Start();

    static SplineTrackerState StateOf(const SplineMatch& match);
    sr::Ref<SplineList> ChildSplines();
};

}  // namespace Game
