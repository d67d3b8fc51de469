#include "Game/Cameras/StandardScripts/RigidbodyMouseDrag.h"

#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Physics.h"
#include "ScriptAPI/RaycastHit.h"
#include "ScriptAPI/Rigidbody.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Input;
using OrvanEngine::Rigidbody;
using OrvanEngine::Vector3;

sr::Ref<OrvanEngine::Camera> RigidbodyMouseDrag::GetDragCamera() {
    const sr::Ref<OrvanEngine::Camera> own = GetComponent<OrvanEngine::Camera>();
    return own != nullptr ? own : OrvanEngine::Camera::get_main();
}

void RigidbodyMouseDrag::Update() {
    if (Input::GetMouseButtonDown(0)) Grab(Input::get_mousePosition());
}

bool RigidbodyMouseDrag::Grab(Vector3 screenPoint) {
    const sr::Ref<OrvanEngine::Camera> camera = GetDragCamera();
    OrvanEngine::RaycastHit hit;
    if (!OrvanEngine::Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit, kDragRayLength, kDragRayMask))
        return false;
    const sr::Ref<Rigidbody> body = hit.get_collider()->get_attachedRigidbody();
    if (body == nullptr || body->get_isKinematic()) return false;
    if (springJoint == nullptr) {
        const sr::Ref<OrvanEngine::GameObject> dragger = OrvanEngine::GameObject::Create(sr::Str(DraggerObjectName));
        dragger->AddComponent<Rigidbody>()->set_isKinematic(true);
        springJoint = dragger->AddComponent<OrvanEngine::SpringJoint>();
    }
    const sr::Ref<OrvanEngine::Transform> anchor = springJoint->get_transform();
    anchor->set_position(hit.get_point());
    springJoint->set_anchor(
        attachToCenterOfMass
            ? anchor->InverseTransformPoint(get_transform()->TransformDirection(body->get_centerOfMass()) + body->get_position())
            : Vector3::get_zero());
    springJoint->set_spring(spring);
    springJoint->set_damper(damper);
    springJoint->set_maxDistance(distance);
    springJoint->set_connectedBody(body);
    StartCoroutine(sr::Str("FollowPointerWhileHeld"), sr::Box(hit.get_distance()));
    return true;
}

sr::Coro RigidbodyMouseDrag::FollowPointerWhileHeld(float along) {
    const sr::Ref<Rigidbody> body = springJoint->get_connectedBody();
    const float oldDrag = body->get_drag(), oldAngularDrag = body->get_angularDrag();
    body->set_drag(drag);
    body->set_angularDrag(angularDrag);
    const sr::Ref<OrvanEngine::Camera> camera = GetDragCamera();
    while (Input::GetMouseButton(0)) {
        springJoint->get_transform()->set_position(camera->ScreenPointToRay(Input::get_mousePosition()).GetPoint(along));
        co_yield nullptr;
    }
    // A body destroyed meanwhile keeps its drags.
    if (const sr::Ref<Rigidbody> held = springJoint->get_connectedBody(); held != nullptr) {
        held->set_drag(oldDrag);
        held->set_angularDrag(oldAngularDrag);
        springJoint->set_connectedBody(nullptr);
    }
}

}  // namespace Game
