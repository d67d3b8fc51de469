#pragma once
// What a template's trail asks of the track and of the hero, answered from
// the track's own splines, its lane source and the hero's jump: a row's
// spline tracker, the lane beside it, and the jump's arc stretched over the
// distance the hero runs while in the air.
#include <cstdint>

#include "Game/Rings/Trails/TrailServices.h"
#include "Game/Track/MotionProfile.h"
#include "Game/Track/SplineTracker.h"
#include "Game/Track/TrackComponentBase.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// A template row's place: a copy of the placement's tracker, so the rows
// keep their own places while the placement moves on.
class TemplateTrailTracker final : public TrailTracker {
    SR_CLASS(TemplateTrailTracker, TrailTracker);

public:
    TemplateTrailTracker() = default;
    explicit TemplateTrailTracker(const sr::Ref<SplineTracker>& tracker);
    // The placement's own tracker seen as a row's place, not copied: for a
    // planner's row, which keeps a copy of what it is handed.
    static sr::Ref<TemplateTrailTracker> Viewing(const sr::Ref<SplineTracker>& tracker);

    sr::Ref<TrailTracker> Clone() override;
    void RecomputePose() override;
    TransformPose get_Pose() override;
    sr::Ref<OrvanEngine::Component> get_Spline() override;
    float get_SplineDistance() override;
    // The piece's start distance plus the distance along its spline.
    float get_TrackDistance() override;

    SR_NONSERIALIZED_FIELD(sr::Ref<SplineTracker>, Tracker);
};

// The track's lanes as its lane source maps them: lane 0 is the lower
// neighbour of the middle lane, lane 2 the higher one. A missing neighbour
// answers the tracker's own place (its items then lie on the middle lane).
class TemplateTrailLanes final : public TrailLaneProvider {
    SR_CLASS(TemplateTrailLanes, TrailLaneProvider);

public:
    TemplateTrailLanes() = default;
    explicit TemplateTrailLanes(sr::Ref<TrackComponentBase> source) : Source(std::move(source)) {}

    int32_t get_LaneCount() override { return TrackComponentBase::SideCount; }
    TrailSplineLocation FindNeighbourLocation(const sr::Ref<TrailTracker>& tracker, bool rightSide) override;
    TransformPose GetPose(const sr::Ref<OrvanEngine::Component>& spline, float distance) override;

    SR_NONSERIALIZED_FIELD(sr::Ref<TrackComponentBase>, Source);
};

// The hero's jump over the track: its height profile stretched from its
// duration to the distance run during it.
class TemplateTrailJump final : public TrailJumpArc {
    SR_CLASS(TemplateTrailJump, TrailJumpArc);

public:
    TemplateTrailJump() = default;
    TemplateTrailJump(sr::Ref<ScaledProfile> profile, float peak) : Profile(std::move(profile)), Peak(peak) {}

    float get_PeakHeight() override { return Peak; }
    float get_Length() override { return Profile->get_Duration(); }
    float HeightAt(float distance) override { return Profile->Evaluate(distance); }

    SR_NONSERIALIZED_FIELD(sr::Ref<ScaledProfile>, Profile);
    SR_NONSERIALIZED_FIELD(float, Peak) = 0;
};

}  // namespace Game
