#include "Game/Track/SplineBouncer.h"

#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Time;

SplineBouncer::SplineBouncer(const sr::Ref<EndHandler>& listener, float launch, float gravity, float restitution)
    : Tracker(sr::New<SplineTracker>()),
      VerticalSpeed(launch * Time::get_smoothDeltaTime()),
      Gravity(gravity > 0 ? -gravity : gravity),
      Restitution(restitution) {
    if (listener) Tracker->add_EndReached(listener);
}

SplineBouncer::SplineBouncer(const sr::Ref<EndHandler>& listener, const sr::Ref<Spline>& spline, float startDistance,
                             float speed, float launch, float gravity, float restitution)
    : SplineBouncer(listener, launch, gravity, restitution) {
    Tracker->set_Spline(spline);
    Tracker->Reset(0, speed, startDistance);
}

SplineBouncer::SplineBouncer(const sr::Ref<EndHandler>& listener, const sr::Ref<SplineTracker>& other, float speed,
                             float launch, float gravity, float restitution)
    : SplineBouncer(listener, launch, gravity, restitution) {
    Tracker = sr::New<SplineTracker>(other);
    Tracker->set_Speed(speed);
}

bool SplineBouncer::Update() {
    UpdateHeight();
    return Tracker->Advance(Tracker->get_Speed() * Time::get_deltaTime());
}

void SplineBouncer::UpdateHeight() {
    VerticalSpeed += Gravity * Time::get_deltaTime();
    Height += VerticalSpeed * Time::get_deltaTime();
    if (Height < Floor && VerticalSpeed < 0) {
        Height = Floor + (Floor - Height);
        VerticalSpeed = -(VerticalSpeed * Restitution);
        ++BounceCount;
        if (Bounced) Bounced->Invoke(sr::Ref<SplineBouncer>(this));
    }
}

TransformPose SplineBouncer::GetPose() const {
    TransformPose pose = Tracker->get_Pose();
    return MakePose(pose.position + PoseUp(pose) * Height, pose.rotation);
}

}  // namespace Game
