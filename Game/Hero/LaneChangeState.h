#pragma once
#include <cstdint>
#include <functional>
#include <utility>

#include "Game/Hero/CharacterMotionContext.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/MotionStates.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Rings/Trails/TrailServices.h"
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class LaneChangeState;

// The blend of the hero's visible pose from the lane being left to the
// new lane: a copy of the hero's tracker stays on the old lane while the
// hero's own tracker runs on the new one, and the weight follows an
// ease-out 1 - (1 - t)^exponent. It never pops itself; Finished is called
// from weight 0.8 on (0.6 when the hero would fall).
class LaneChangeState : public CharacterMotionState {
    SR_CLASS(LaneChangeState, CharacterMotionState);

public:
    using Creator = std::function<StateRef(SplineTrackerState)>;

    LaneChangeState() = default;
    LaneChangeState(const sr::Ref<SplineTracker>& source, int32_t direction, float duration,
                    OrvanEngine::Vector3 fromPosition, float exponent);
    // Continues a previous blend from where it stands, for a new duration.
    LaneChangeState(const sr::Ref<LaneChangeState>& previous, float duration);
    // Clones the hero's tracker for the old lane, then puts the hero's
    // tracker at the target.
    LaneChangeState(SplineTrackerState target, const sr::Ref<SplineTracker>& heroTracker, int32_t direction,
                    float duration, OrvanEngine::Vector3 fromPosition, float exponent);

    TransformPose GetPose(CharacterMotionContext context) override;
    TransformPose FollowHero(CharacterMotionContext context);
    TransformPose Blend(const CharacterMotionContext& context);
    StateRef OnSteerGesture(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                            int32_t direction, const ObjectRef& hero, float duration) override;
    virtual StateRef ChainFrom(SplineTrackerState target, const sr::Ref<SplineTracker>& heroTracker,
                               const ObjectRef& hero, int32_t direction, float duration);
    virtual void Finished(const CharacterMotionContext&, bool) {}

    bool get_IsFinished() const { return elapsed >= duration; }
    float get_Elapsed() const { return elapsed; }
    float get_Duration() const { return duration; }
    int32_t get_Direction() const { return direction; }
    float get_Weight() const { return weight; }
    const MotionStateFactory& get_Next() const { return next; }
    void set_Next(MotionStateFactory factory) { next = std::move(factory); }

    // Asks the path for the lane beside the tracker's; none when there is
    // none, else the created state, after the hero hears LaneChanged.
    static StateRef TryCreate(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                              int32_t direction, const ObjectRef& hero, const Creator& create);
    static StateRef CreateFromPosition(const sr::Ref<SplineTracker>& tracker,
                                       const sr::Ref<CharacterPathController>& path, int32_t direction,
                                       const ObjectRef& hero, float duration, OrvanEngine::Vector3 fromPosition,
                                       float exponent);
    static void NotifyLaneChanged();
    static sr::Ref<LaneChangeState> Continue(const sr::Ref<LaneChangeState>& previous, float duration) {
        return sr::New<LaneChangeState>(previous, duration);
    }

protected:
    SR_NONSERIALIZED_FIELD(sr::Ref<SplineTracker>, sourceTracker);
    SR_NONSERIALIZED_FIELD(float, elapsed) = 0;
    SR_NONSERIALIZED_FIELD(float, duration) = 0;
    SR_NONSERIALIZED_FIELD(float, lateralOffset) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, direction) = 0;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, lastPosition);
    SR_NONSERIALIZED_FIELD(float, exponent) = 3.f;
    SR_NONSERIALIZED_FIELD(float, weight) = 0;
    MotionStateFactory next;
};

}  // namespace Game
