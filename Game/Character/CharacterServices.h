#pragma once
// What the hero's access point and motion states ask of the hero's other
// components (its spline tracking, handling, speed controller, audio, input
// and menu animations), of the character selection and of the path the
// hero runs on, each in the least form those callers need: absent, they
// answer none, 0 or "not in play". Each class keeps the name and the calls
// its owner will give it; the owner fills the body.
#include <cstdint>

#include "Game/Character/CharacterHandling.h"
#include "Game/Character/CharacterMotion.h"
#include "Game/Framework/Trails/TrailServices.h"  // TransformPose
#include "Game/Track/MotionProfile.h"
#include "Game/Track/Spline.h"
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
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

// The hero's running loop and one-shot sounds: counted until the hero's
// audio plays them.
class CharacterAudioControl : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterAudioControl, OrvanEngine::ScriptBehaviour);

public:
    void PlayRunLoop(int32_t selector) {
        runLoopPlaying = true;
        lastSelector = selector;
    }
    void StopRunLoop() { runLoopPlaying = false; }
    void SetRunLoopParameter(float value) { runLoopParameter = value; }
    void PlaySteerSound() { ++steerSounds; }
    void PlayLaneChangeSound() { ++laneChangeSounds; }
    void PlayRollStartSound() { rollStartPlaying = true; }
    void StopRollStartSound() { rollStartPlaying = false; }
    void PlayRollSound() { ++rollSounds; }
    void PlayCrashSound() { ++crashSounds; }
    SR_NONSERIALIZED_FIELD(int32_t, crashSounds) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, steerSounds) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, laneChangeSounds) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, rollSounds) = 0;
    SR_NONSERIALIZED_FIELD(bool, rollStartPlaying) = false;

    SR_NONSERIALIZED_FIELD(bool, runLoopPlaying) = false;
    SR_NONSERIALIZED_FIELD(int32_t, lastSelector) = -1;
    SR_NONSERIALIZED_FIELD(float, runLoopParameter) = -1.f;  // never set
};

// The hero's effects: nothing to run yet.
class CharacterEffects : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterEffects, OrvanEngine::ScriptBehaviour);
};

// The characters in play: the default one and the current one (0: none).
class CharacterSelection : public System::Object {
    SR_CLASS(CharacterSelection, System::Object);

public:
    static constexpr int32_t kSpecialCharacter = 9;
    static int32_t get_DefaultCharacter() { return defaultCharacter; }
    static int32_t get_CurrentCharacter() { return currentCharacter; }
    // The unlock flag by index; none is unlocked without the table.
    static bool IsCharacterUnlocked(int32_t index) {
        return unlocked != nullptr && index >= 0 && index < unlocked->Length() && (*unlocked)[index];
    }
    // Back to the first character, remembered as the choice.
    static void FallBackToFirst() { currentCharacter = defaultCharacter; }
    static void set_DownloadFailed(bool value) { downloadFailed = value; }
    SR_STATIC_FIELD(int32_t, defaultCharacter) = 0;
    SR_STATIC_FIELD(int32_t, currentCharacter) = 0;
    SR_STATIC_FIELD(bool, downloadFailed) = false;
    SR_STATIC_FIELD(sr::Ref<sr::Array<bool>>, unlocked);  // by index; absent: none
};

// The powerup states the motion states consult: neither is active until
// the timed states exist.
class PowerupStates : public System::Object {
    SR_CLASS(PowerupStates, System::Object);

public:
    static bool get_MarkerActive() { return markerActive; }
    static bool get_TimedActive() { return timedActive; }
    static bool get_AnyActive() { return markerActive || timedActive; }
    SR_STATIC_FIELD(bool, markerActive) = false;
    SR_STATIC_FIELD(bool, timedActive) = false;
    SR_STATIC_FIELD(bool, timedVariant) = false;  // the timed state's variant
};

// The gesture guide shown at a run's start: not showing until it exists.
class GestureGuide : public System::Object {
    SR_CLASS(GestureGuide, System::Object);

public:
    static bool IsShowing() { return showing; }
    SR_STATIC_FIELD(bool, showing) = false;
};

}  // namespace Game
