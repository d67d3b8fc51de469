#pragma once
// What the hero's access point and motion states ask of the hero's other
// components (its spline tracking, handling, speed controller, input
// and menu animations), of the character selection and of the path the
// hero runs on, each in the least form those callers need: absent, they
// answer none, 0 or "not in play". Each class keeps the name and the calls
// its owner will give it; the owner fills the body.
#include <cstdint>

#include "Game/Characters/CharacterSelection.h"  // the character choice
#include "Game/Hero/CharacterAudioControl.h"
#include "Game/Hero/CharacterEffects.h"
#include "Game/Hero/CharacterHandling.h"
#include "Game/Hero/CharacterMotion.h"
#include "Game/Rings/Trails/TrailServices.h"  // TransformPose
#include "Game/Track/MotionProfile.h"
#include "Game/Track/Spline.h"
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class CharacterInputController;
class CharacterMenuAnimationsControl;
class CharacterMotionStateMachine;
class CharacterSplineTracker;

// One tracking update of the hero: a time value, the previous and the new
// position value, and one integer from the path controller.
struct TrackingSample {
    SR_STRUCT(TrackingSample);

public:
    SR_FIELD(float, time) = 0;
    SR_FIELD(float, previous) = 0;
    SR_FIELD(float, current) = 0;
    SR_FIELD(int32_t, value) = 0;
};

// The track component the hero consults about splines: without a track
// there is no neighbouring lane and every spline is the middle lane.
class CharacterPathController : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterPathController, OrvanEngine::ScriptBehaviour);

public:
    // The place on the lane beside the spline (towards the higher lane
    // index when up), or an invalid place when there is none.
    virtual SplineTrackerState GetAdjacentLane(const sr::Ref<Spline>& spline, const TransformPose& pose, bool up);
    virtual int32_t GetLaneIndex(const sr::Ref<Spline>& spline);
    // Whether a trigger of the kinds in the mask lies in the lane between
    // the two track distances.
    virtual bool CheckRange(int32_t mask, int32_t lane, float from, float to);
};

// One step of the scripted sequence the hero follows: its value, and how
// long it goes out to the target and comes back.
class ScriptedStep : public System::Object {
    SR_CLASS(ScriptedStep, System::Object);

public:
    bool get_HasPositiveValue() const { return value > 0; }
    float get_OutTime() const { return outTime; }
    float get_BackTime() const { return backTime; }
    sr::Ref<OrvanEngine::Transform> get_Target() const { return target; }
    SR_NONSERIALIZED_FIELD(float, value) = 0;
    SR_NONSERIALIZED_FIELD(float, outTime) = 0;
    SR_NONSERIALIZED_FIELD(float, backTime) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, target);
};

// The scripted sequence: no current step until the enemies' code fills it.
class ScriptedSequence : public System::Object {
    SR_CLASS(ScriptedSequence, System::Object);

public:
    static sr::Ref<ScriptedStep> get_CurrentStep() { return currentStep; }
    SR_STATIC_FIELD(sr::Ref<ScriptedStep>, currentStep);
};

// The timed powers the motion states consult: the marker event and the
// timed effect.
class PowerupStates : public System::Object {
    SR_CLASS(PowerupStates, System::Object);

public:
    static bool get_MarkerActive();
    static bool get_TimedActive();
    static bool get_AnyActive() { return get_MarkerActive() || get_TimedActive(); }
    SR_STATIC_FIELD(bool, timedVariant) = false;  // the timed state's variant
};

}  // namespace Game
