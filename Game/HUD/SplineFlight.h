#pragma once
#include <string_view>

#include "Game/Tween/TweenTypes.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class SplineCamera;
class TweenPath;

// The HUD's fly-through: it hands the run director's spline shot the two
// tween paths of its own object (told apart by their names) and the time,
// places the shot, cuts to it (the rig at its pose at once), plays it,
// waits while it plays, and then gives the rig back to the run shot (a cut
// again with no return blend time), unless something else has been asked
// for meanwhile or the run is over. It flies when called by
// name (`Fly`), and, with `runStartDelay` at 0 or above, that many seconds
// into every run, once (a revive starts no run): unless the run is over or
// the hero has crashed by then, or another shot than the run shot has the
// rig, or, with `afterTutorialOnly`, the tutorial guides the run (the first
// run, the boss's guided run). One flight at a time.
class SplineFlight : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SplineFlight, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<System::String>, positionPathName);  // the path the shot travels
    SR_FIELD(sr::Ref<System::String>, lookPathName);      // the path its look point travels
    SR_FIELD(float, duration) = 3.f;
    SR_FIELD(int32_t, reverse) = 0;  // 1: the shot travels its path from the end
    SR_FIELD(EasingKind, moveEase) = EasingKind::Linear;
    SR_FIELD(EasingKind, lookEase) = EasingKind::Linear;
    SR_FIELD(float, returnBlendTime) = 1.f;  // back to the run shot; 0: a clean cut
    SR_FIELD(float, runStartDelay) = -1.f;   // below 0: only when called
    SR_FIELD(bool, afterTutorialOnly) = false;  // no run-start flight in a guided run
    SR_NONSERIALIZED_FIELD(bool, flying) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Coroutine>, runFlightWait);  // the run-start flight's delay

    bool get_IsFlying() const { return flying; }
    // The flight, unless one is under way.
    void Fly();

protected:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnCrashStarted);
    SR_METHOD(Fly);
    SR_METHOD(OnDisable);
    void Start();
    void OnDestroy();
    // A disabled object's coroutines stop: its flight is over.
    void OnDisable() {
        flying = false;
        runFlightWait = nullptr;
    }
    void OnRunStarted();
    // A crash before the delay is over takes the run's flight away.
    void OnCrashStarted() { CancelRunFlight(); }

private:
    sr::Coro FlyAfter(float seconds);
    void CancelRunFlight();
    bool RunStartFlightAllowed() const;
    sr::Coro Flight();
    // The path of this object with the name, or null (the log names it).
    sr::Ref<TweenPath> PathNamed(const sr::Ref<System::String>& name);
    void Warn(std::string_view what);
};

}  // namespace Game
