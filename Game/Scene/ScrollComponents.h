#pragma once
// Scrolling scene pieces: an object that slides sideways and wraps, a
// surface whose two texture layers stay put in the world while it moves,
// and a plane whose texture offset reaches its shader as a colour.
#include <string_view>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector4.h"

namespace Game {

// Slides along its local x at speed (unscaled time) and jumps back by
// wrapLength (which has the speed's sign) once its offset passed it: one
// jump a frame, so a frame longer than two wraps stays beyond for a while.
// Disabled, it returns to where it started; enabled again, it goes on from
// its kept offset.
class LocalScrollX : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(LocalScrollX, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(float, speed) = 0;  // units a second, either sign
    SR_FIELD(float, wrapLength) = 0;
    SR_FIELD(float, offset) = 0;
    SR_FIELD(float, baseX) = 0;  // the local x found at start

protected:
    SR_METHOD(Start);
    void Start();
    SR_METHOD(Update);
    void Update();
    SR_METHOD(OnDisable);
    void OnDisable();
};

}  // namespace Game
