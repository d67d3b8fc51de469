#pragma once
// Picks a free physics body up under the pointer and drags it: a press casts
// a ray from the camera; on a body that is not kinematic, a hidden kinematic
// anchor with a spring joint goes to the hit point and pulls the body while
// the anchor follows the pointer at the hit's distance; the release lets
// go. It sees only the script API.
#include <string_view>

#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Joint.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class RigidbodyMouseDrag : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RigidbodyMouseDrag, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view DraggerObjectName = "RigidbodyDragger";
    // Every layer but the one that ignores ray casts.
    static constexpr int32_t kDragRayMask = -5;
    static constexpr float kDragRayLength = 100.f;

    SR_FIELD(float, spring) = 50.f;
    SR_FIELD(float, damper) = 5.f;
    SR_FIELD(float, drag) = 10.f;
    SR_FIELD(float, angularDrag) = 5.f;
    SR_FIELD(float, distance) = 0.2f;
    SR_FIELD(bool, attachToCenterOfMass) = false;
    SR_FIELD(sr::Ref<OrvanEngine::SpringJoint>, springJoint);

    // A press at the screen point: grabs the free body the camera's ray
    // meets there, if any; true when it did.
    bool Grab(OrvanEngine::Vector3 screenPoint);
    // This object's own Camera, else the engine's main camera.
    sr::Ref<OrvanEngine::Camera> GetDragCamera();

protected:
    SR_METHOD(Update);
    SR_METHOD(FollowPointerWhileHeld);
    void Update();
    sr::Coro FollowPointerWhileHeld(float along);
};

}  // namespace Game
