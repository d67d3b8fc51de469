#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Rigidbody.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Pushes its body along the device's tilt and turns it as a ball of its
// collider's width would roll over the ground it covered.
class TiltRollControl : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TiltRollControl, OrvanEngine::ScriptBehaviour);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentRequirementAttribute>(sr::GetSystemType<OrvanEngine::Rigidbody>()));

public:
    SR_FIELD(OrvanEngine::Vector3, tiltDirection);
    SR_FIELD(float, forceScale) = 0;
    SR_NONSERIALIZED_FIELD(float, circumference) = 0;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, previousPosition);

    // The force's direction for a device acceleration: across the screen's
    // y and x, never up.
    static OrvanEngine::Vector3 TiltFor(OrvanEngine::Vector3 acceleration) {
        return OrvanEngine::Vector3(-acceleration.y, 0, acceleration.x);
    }
    void Push(OrvanEngine::Vector3 acceleration);
    void Roll();

protected:
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Start();
    void Update();
};

}  // namespace Game
