#pragma once
// Moves something along the track while it hops: a tracker carries it
// along the splines, and a ballistic height with gravity and a lossy bounce
// off a floor lifts it along the pose's up axis.
#include <cstdint>

#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class SplineBouncer : public System::Object {
    SR_CLASS(SplineBouncer, System::Object);

public:
    using SplineBouncerHandler = sr::Delegate<void(sr::Ref<SplineBouncer>)>;
    using EndHandler = SplineTracker::SplineTrackerHandler;

    SplineBouncer() = default;
    // The listener's end handler moves the tracker onto the next spline.
    SplineBouncer(const sr::Ref<EndHandler>& listener, float launch, float gravity, float restitution);
    SplineBouncer(const sr::Ref<EndHandler>& listener, const sr::Ref<Spline>& spline, float startDistance, float speed,
                  float launch, float gravity, float restitution);
    // The tracker is a copy of the other (with its end handlers) at its own speed.
    SplineBouncer(const sr::Ref<EndHandler>& listener, const sr::Ref<SplineTracker>& other, float speed, float launch,
                  float gravity, float restitution);

    bool Update();
    void UpdateHeight();
    TransformPose GetPose() const;
    float get_Speed() const { return Tracker->get_Speed(); }
    void set_Speed(float value) { Tracker->set_Speed(value); }
    void add_Bounced(const sr::Ref<SplineBouncerHandler>& handler) { Bounced = sr::Combine(Bounced, handler); }
    void remove_Bounced(const sr::Ref<SplineBouncerHandler>& handler) { Bounced = sr::Remove(Bounced, handler); }

    SR_FIELD(sr::Ref<SplineTracker>, Tracker);
    SR_FIELD(float, Height) = 0;
    SR_FIELD(float, VerticalSpeed) = 0;
    SR_FIELD(float, Gravity) = 0;
    SR_FIELD(float, Restitution) = 0;
    SR_FIELD(sr::Ref<SplineBouncerHandler>, Bounced);
    SR_FIELD(float, Floor) = 0;
    SR_FIELD(int32_t, BounceCount) = 0;
};

}  // namespace Game
