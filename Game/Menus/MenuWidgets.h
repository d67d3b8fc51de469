#pragma once
// Small menu components: the wobble, shift and spin of decorations, and the
// revive prompt's clock, timeout and parts.
#include <cstdint>

#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// Marks an object of the menus' scenes.
class MenuMarker : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MenuMarker, OrvanEngine::ScriptBehaviour);
};

// Swings about its local axes on sines of its phase, from the rotation it
// captured; Stop puts that rotation back.
class RotationWobble : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RotationWobble, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(OrvanEngine::Quaternion, baseRotation);
    SR_FIELD(bool, Active) = false;
    SR_FIELD(OrvanEngine::Vector3, Phase);
    SR_FIELD(OrvanEngine::Vector3, Speed);      // radians of phase a second
    SR_FIELD(OrvanEngine::Vector3, Amplitude);  // degrees
    SR_FIELD(bool, UseUnscaledTime) = true;

    SR_METHOD(Capture);
    SR_METHOD(Resume);
    SR_METHOD(Stop);
    void Capture();
    void Resume() { Active = true; }
    void Stop();

private:
    SR_METHOD(Update);
    void Update();
};

// Shifts its object by Offset from a base position and back.
class PositionOffset : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PositionOffset, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(OrvanEngine::Vector3, basePosition);
    SR_FIELD(bool, KeepBase) = false;
    SR_FIELD(OrvanEngine::Vector3, Offset);

    SR_METHOD(Apply);
    SR_METHOD(Restore);
    void Apply();
    void Restore();
};

// Turns about its local z axis, on real time unless told otherwise.
class Spinner : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(Spinner, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(float, Speed) = 60.f;  // degrees a second
    SR_FIELD(bool, Reverse) = false;
    SR_FIELD(bool, UseUnscaledTime) = true;

    // The frame's time: real or scaled.
    static float FrameTime(bool unscaled);

private:
    SR_METHOD(Update);
    void Update();
};

// Turns backwards at 60 degrees a second.
class FixedSpinner : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FixedSpinner, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(bool, UseUnscaledTime) = true;

private:
    SR_METHOD(Update);
    void Update();
};

// The current revive offer's clock as the revive widgets read it: whether
// an offer is open, the time left of its length, its acceptance and the
// revives used in this run. The revive offer sets it.
class ReviveOfferClock : public System::Object {
    SR_CLASS(ReviveOfferClock, System::Object);

public:
    SR_STATIC_FIELD(bool, open) = false;
    SR_STATIC_FIELD(float, remaining) = 0.f;
    SR_STATIC_FIELD(float, total) = 0.f;
    SR_STATIC_FIELD(bool, accepted) = false;
    SR_STATIC_FIELD(int32_t, revivesUsed) = 0;
    // The mission kinds the offer speaks of (none until it lists them).
    SR_STATIC_FIELD(sr::Ref<sr::Array<int32_t>>, missionIds);

    static bool HasOffer() { return open; }
    // A copy of the offer's mission kinds (empty without any).
    static sr::Ref<sr::Array<int32_t>> GetMissionIds();
    static float RemainingFraction() { return total > 0.f ? remaining / total : 0.f; }
    static void MarkAccepted() { accepted = true; }
};

// Counts Duration seconds of game time from each Restart and reports
// ReviveTimedOut then, unless an advert accepted the offer meanwhile.
class ReviveTimeout : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ReviveTimeout, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(float, Elapsed) = 0.f;
    SR_FIELD(float, Duration) = 5.f;
    SR_FIELD(bool, Accepted) = false;

    SR_METHOD(Restart);
    SR_METHOD(OnTimeFreezeOn);
    void Restart();
    void OnTimeFreezeOn();

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    void Start();
    void OnDestroy();
    sr::Coro TimerTask();
};

// Bits of the revive prompt's state.
struct RevivePromptBits {
    static constexpr int32_t Shown = 0x1;
    static constexpr int32_t AwaitingPurchase = 0x2;
    static constexpr int32_t ChoiceOutstanding = 0x8;
};

}  // namespace Game
