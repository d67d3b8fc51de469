#include "Game/Cameras/StandardScripts/LineOfSightZoomCamera.h"

#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Physics.h"
#include "ScriptAPI/RaycastHit.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Mathf;
using OrvanEngine::Vector3;

void LineOfSightZoomCamera::Start() {
    ownTransform = get_transform();
    restLocalPosition = ownTransform->get_localPosition();
    currentZoom = zoom;
}

void LineOfSightZoomCamera::Update() { Place(OrvanEngine::Time::get_deltaTime()); }

Vector3 LineOfSightZoomCamera::ParentPoint(Vector3 local) {
    const sr::Ref<OrvanEngine::Transform> parent = ownTransform->get_parent();
    return parent != nullptr ? parent->TransformPoint(local) : local;
}

Vector3 LineOfSightZoomCamera::ForwardInParent(float along) {
    const Vector3 forward = ownTransform->get_forward() * along;
    const sr::Ref<OrvanEngine::Transform> parent = ownTransform->get_parent();
    return parent != nullptr ? parent->InverseTransformDirection(forward) : forward;
}

void LineOfSightZoomCamera::Place(float deltaTime) {
    zoom = Mathf::Clamp(zoom, zoomLowest, zoomHighest);
    const Vector3 wanted = ParentPoint(restLocalPosition + ForwardInParent(zoom));
    OrvanEngine::RaycastHit hit;
    if (lineOrigin != nullptr && OrvanEngine::Physics::Linecast(lineOrigin->get_position(), wanted, hit, kSightMask))
        targetZoom = Vector3::Distance(ParentPoint(restLocalPosition), hit.get_point() + ownTransform->get_forward());
    else
        targetZoom = zoom;
    targetZoom = Mathf::Clamp(targetZoom, zoomLowest, zoomHighest);
    if (!smoothForwardZoom && targetZoom > currentZoom)
        currentZoom = targetZoom;
    else
        currentZoom = Mathf::SmoothDamp(currentZoom, targetZoom, zoomSpeed, settleTime, INFINITY, deltaTime);
    ownTransform->set_localPosition(restLocalPosition + ForwardInParent(currentZoom));
}

}  // namespace Game
