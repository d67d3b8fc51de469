#pragma once
// How fast a transform moves: a task on a host samples the position at
// every fixed step and keeps the latest velocity and a running average.
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class VelocityProbe : public System::Object {
    SR_CLASS(VelocityProbe, System::Object);

public:
    VelocityProbe() = default;
    // Starts sampling on the host; the task stops with the host.
    VelocityProbe(sr::Ref<OrvanEngine::Transform> target, const sr::Ref<OrvanEngine::ScriptBehaviour>& host,
                  float window);

    bool get_IsValid() const { return Target != nullptr; }
    OrvanEngine::Vector3 get_Velocity() const { return Velocity; }
    OrvanEngine::Vector3 get_AverageVelocity() const { return AverageVelocity; }

    SR_FIELD(sr::Ref<OrvanEngine::Transform>, Target);
    SR_FIELD(float, Window) = 0;
    SR_FIELD(OrvanEngine::Vector3, Velocity);
    SR_FIELD(OrvanEngine::Vector3, AverageVelocity);

private:
    sr::Coro Sample();
};

}  // namespace Game
