#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Showcase {

// Shows the tween engine on its object: a move there and back for ever
// (ping-pong) and, every so many frames, a punch of its scale.
class TweenShowcase : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Showcase", TweenShowcase, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(OrvanEngine::Vector3, travel);             // from where it starts
    SR_FIELD(float, travelTime) = 2.0f;                 // seconds of one way
    SR_FIELD(OrvanEngine::Vector3, punch);              // the punch's strength per axis
    SR_FIELD(float, punchTime) = 0.75f;                 // seconds a punch lasts
    SR_FIELD(int32_t, punchEveryFrames) = 60;

private:
    SR_PRIVATE_FIELD(int32_t, frames) = 0;
    SR_METHOD(Start);
    void Start();
    SR_METHOD(Update);
    void Update();
};

}  // namespace Showcase
