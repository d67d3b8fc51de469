#pragma once
// What the track generator asks of the hero and the tutorial, in the least
// form it needs: absent, they answer none, so that the generator runs the
// same with or without them. Their owners fill the bodies.
#include <functional>

#include "Game/Framework/FlowServices.h"
#include "Game/Track/SplineTracker.h"
#include "Game/Track/TrackTrigger.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The tutorial's gates: while the tutorial is in play it turns a trigger
// into a gate it keeps; otherwise, or without a tutorial, there is none.
class TutorialGates : public System::Object {
    SR_CLASS(TutorialGates, System::Object);

public:
    using GateMaker = std::function<sr::Ref<System::Object>(const sr::Ref<TrackTrigger>& requirement,
                                                            const sr::Ref<System::String>& pieceName,
                                                            const sr::Ref<System::Object>& linked, float distance)>;

    static sr::Ref<System::Object> AddGate(const sr::Ref<TrackTrigger>& requirement,
                                           const sr::Ref<System::String>& pieceName,
                                           const sr::Ref<System::Object>& linked, float distance) {
        if (!maker || !TrackTutorial::get_IsInPlay()) return nullptr;
        return maker(requirement, pieceName, linked, distance);
    }

    static inline GateMaker maker;
};

// The hero's spline tracker as the generator follows it: none until the
// hero gives it.
class RunnerTracking : public System::Object {
    SR_CLASS(RunnerTracking, System::Object);

public:
    using TrackerSource = std::function<sr::Ref<SplineTracker>()>;

    static sr::Ref<SplineTracker> GetTracker() { return source ? source() : nullptr; }

    static inline TrackerSource source;
};

}  // namespace Game
