#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Real time handed out once a frame as whole-millisecond steps of at most
// 1 s; the rounding remainder goes to the next frame, time beyond a second
// is dropped.
class RealTimeStepClock : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RealTimeStepClock, OrvanEngine::ScriptBehaviour);

public:
    float get_Now() const { return Now; }
    float get_StepDelta() const { return StepDelta; }
    // Resumes without handing out the time spent away (the carry stays).
    void Restart();

protected:
    SR_METHOD(Update);
    virtual void Update();

private:
    SR_PRIVATE_FIELD(float, Now) = 0;
    SR_PRIVATE_FIELD(float, previousTime) = 0;
    SR_PRIVATE_FIELD(float, StepDelta) = 0;
    SR_PRIVATE_FIELD(float, carry) = 0;
    SR_PRIVATE_FIELD(bool, started) = false;
};

}  // namespace Game
