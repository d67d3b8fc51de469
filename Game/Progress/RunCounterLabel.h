#pragma once
// The run statistics' two small companions: a HUD label showing one of the
// ring counters, and the rings-per-minute rate of the current run, which
// sizes the ring bonus.
#include <cstdint>

#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class RunCounterLabel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RunCounterLabel, OrvanEngine::ScriptBehaviour);

public:
    // 0 the ring balance, 1 the rings banked, 3 the second currency, 4 the
    // current character's owned count of upgrade row 0; else the rings held.
    SR_FIELD(int32_t, counter) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, label);

    static int64_t CounterValue(int32_t counter);
    void Refresh();

private:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    void Awake();
    void Update() { Refresh(); }
};

class RingRateTracker : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RingRateTracker, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(float, runTime) = 0;
    SR_STATIC_FIELD(float, ringsPerMinute) = 0;

    static float get_RingsPerMinute() { return ringsPerMinute; }
    static void set_RingsPerMinute(float value) { ringsPerMinute = value; }
    // One frame of the run: the rate of the rings banked and held so far.
    void Step(float deltaTime);

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(Update);
    SR_METHOD(OnRunStarted);
    void Awake();
    void OnDestroy();
    void Update();
    void OnRunStarted() { runTime = 0; }
};

}  // namespace Game
