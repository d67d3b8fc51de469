#pragma once
// What the cameras ask of the gestures HUD, in the least form they need
// until its owner fills it: no guide registered, so none showing; and the
// tutorial steps' director modes.
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The gesture guide the opening shot waits behind: showing only while a
// registered guide says so and the first-run tutorial is not in play.
class GestureGuide : public System::Object {
    SR_CLASS(GestureGuide, System::Object);

public:
    static void Register(const sr::Ref<System::Object>& guide) { registered = guide; }
    static void SetShowing(bool value) { showing = value; }
    static bool IsShowing();

    SR_STATIC_FIELD(sr::Ref<System::Object>, registered);
    SR_STATIC_FIELD(bool, showing) = false;
};

// The director mode each tutorial step asks for, by step index: the
// current sequencer's step's; no sequencer or a step past the end is a null
// reference.
class TutorialStepCameras : public System::Object {
    SR_CLASS(TutorialStepCameras, System::Object);

public:
    static int32_t GetCameraMode(int32_t index);
};

}  // namespace Game
