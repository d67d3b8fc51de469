#pragma once
// What the cameras ask of the gestures HUD and of the hero's input, in the
// least form they need until those owners fill them: no guide registered,
// so none showing; the input's four action gates as plain flags; the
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

// The hero input's four action gates; false locks swipes and taps.
class HeroInputGates : public System::Object {
    SR_CLASS(HeroInputGates, System::Object);

public:
    static void SetInputEnabled(bool enabled) {
        swipesEnabled = tapsEnabled = jumpsEnabled = rollsEnabled = enabled;
        ++changes;
    }

    SR_STATIC_FIELD(bool, swipesEnabled) = true;
    SR_STATIC_FIELD(bool, tapsEnabled) = true;
    SR_STATIC_FIELD(bool, jumpsEnabled) = true;
    SR_STATIC_FIELD(bool, rollsEnabled) = true;
    SR_STATIC_FIELD(int32_t, changes) = 0;
};

// The director mode each tutorial step asks for, by step index: the
// current sequencer's step's, else this table's; a step past the end is a
// null reference.
class TutorialStepCameras : public System::Object {
    SR_CLASS(TutorialStepCameras, System::Object);

public:
    static int32_t GetCameraMode(int32_t index);
    SR_STATIC_FIELD(sr::Ref<sr::Array<int32_t>>, cameraModes);
};

}  // namespace Game
