#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Showcase {

// Moves its object by a constant velocity each frame (scaled by the frame's
// time), so a trail renderer on it draws the path behind it.
class TrailMover : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Showcase", TrailMover, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(OrvanEngine::Vector3, velocity);
    // Frames after which it stands still; 0 moves for ever.
    SR_FIELD(int32_t, movingFrames) = 0;

private:
    SR_PRIVATE_FIELD(int32_t, frames) = 0;
    SR_METHOD(Update);
    void Update();
};

}  // namespace Showcase
