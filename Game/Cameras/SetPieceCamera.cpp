#include "Game/Cameras/SetPieceCamera.h"

#include <algorithm>
#include <vector>

#include "Game/Cameras/CameraManager.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Track/Spline.h"  // ClosestPointOnSegment
#include "Game/Track/TrackGeometry.h"
#include "Game/Track/TrackPiece.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Quaternion.h"
#include "Game/Cameras/PosePath.h"

namespace Game {

using OrvanEngine::Quaternion;
using OrvanEngine::Transform;
using OrvanEngine::Vector3;

void SetPieceCamera::OnDeactivated() { Idle(); }

void SetPieceCamera::Begin(const sr::Ref<Transform>& anchorTransform, const sr::Ref<TransformArray>& waypoints,
                           int32_t handBack) {
    auto poses = PosePath::PoseArray::New(waypoints->Length());
    for (int32_t i = 0; i < waypoints->Length(); ++i) (*poses)[i] = PoseOf((*waypoints)[i]);
    Begin(anchorTransform, waypoints, poses, handBack);
}

void SetPieceCamera::BeginAtMarkers(const sr::Ref<Transform>& firstNode, const sr::Ref<System::Object>& markers,
                                    int32_t handBack) {
    const auto* list = dynamic_cast<const TrackPiece::MarkerList*>(markers.get());
    if (firstNode == nullptr || list == nullptr) return;
    if (segments != nullptr && anchor == firstNode) return;
    std::vector<CameraMarkerPair> pairs;
    for (const CameraMarkerPair& pair : *list)
        if (pair.get_IsValid()) pairs.push_back(pair);
    if (pairs.empty()) return;
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const CameraMarkerPair& a, const CameraMarkerPair& b) { return a.get_Key() < b.get_Key(); });
    const int32_t count = int32_t(pairs.size());
    auto transforms = TransformArray::New(count);
    auto poses = PosePath::PoseArray::New(count);
    for (int32_t i = 0; i < count; ++i) {
        (*transforms)[i] = pairs[i].Second != nullptr ? pairs[i].Second : pairs[i].First;
        (*poses)[i] = pairs[i].CameraPose();
    }
    Begin(firstNode, transforms, poses, handBack);
}

void SetPieceCamera::Begin(const sr::Ref<Transform>& anchorTransform, const sr::Ref<TransformArray>& waypoints,
                           const sr::Ref<PosePath::PoseArray>& worldPoses, int32_t handBack) {
    handBackSegment = handBack;
    waypointTransforms = waypoints;
    anchor = anchorTransform;
    const sr::Ref<Transform> main = MainCameraTransform();
    const Vector3 cameraPosition = main != nullptr ? main->get_position() : get_transform()->get_position();
    const Quaternion cameraRotation = main != nullptr ? main->get_rotation() : get_transform()->get_rotation();
    startPose.position = anchor->InverseTransformPoint(cameraPosition);
    startPose.rotation = cameraRotation;
    const int32_t count = waypoints->Length();
    auto local = PosePath::PoseArray::New(count);
    for (int32_t i = 0; i < count; ++i) {
        (*local)[i].position = anchor->InverseTransformPoint((*worldPoses)[i].position);
        (*local)[i].rotation = (*worldPoses)[i].rotation;
    }
    segments = PathArray::New(count);
    for (int32_t j = 0; j < count; ++j)
        (*segments)[j] = sr::New<PosePath>(j - 1, startPose, local, sampleStep, sampleSpacing);
    get_transform()->set_position(cameraPosition);
    get_transform()->set_rotation(cameraRotation);
    handedBack = false;
    firstFrame = true;
    if (const sr::Ref<CameraManager> manager = CameraManager::get_Instance(); manager != nullptr)
        manager->Request(sr::Ref<GameCamera>(this), blendInTime);
    furthestSegment = -1;
}

SetPieceCamera::Nearest SetPieceCamera::NearestSegment(Vector3 point) const {
    Nearest nearest;
    float best = 0;
    const int32_t count = waypointTransforms->Length();
    for (int32_t d = -1; d + 1 < count; ++d) {
        const Vector3 a = d < 0 ? anchor->get_position() : (*waypointTransforms)[d]->get_position();
        const Vector3 b = (*waypointTransforms)[d + 1]->get_position();
        const float length = (b - a).get_magnitude();
        const SplineLocation on = ClosestPointOnSegment(a, (b - a).get_normalized(), length, point);
        if (d == -1 || on.SqrDistance < best) {
            best = on.SqrDistance;
            nearest.index = d;
            nearest.fraction = length > 0 ? on.Distance / length : 0.f;
        }
    }
    return nearest;
}

void SetPieceCamera::Update() {
    if (segments == nullptr) return;
    if (anchor == nullptr) {
        Idle();
        return;
    }
    const sr::Ref<Transform> hero = PlayerCharacter::get_TaggedTransform();
    if (hero == nullptr) return;
    const Nearest nearest = NearestSegment(hero->get_position());
    const int32_t index = std::max(furthestSegment, nearest.index);
    const TransformPose pose = (*segments)[index + 1]->At(nearest.fraction);
    const sr::Ref<Transform> transform = get_transform();
    const Vector3 before = transform->get_position();
    const Vector3 position = anchor->TransformPoint(pose.position);
    transform->set_position(position);
    if (firstFrame) {
        transform->set_rotation(pose.rotation);
        lookAt = position + transform->get_forward() * 5.f;
    } else {
        lookAt = position + (pose.rotation * Vector3(0, 0, 1)) * 10.f;
        transform->set_rotation(
            Quaternion::LookRotation((lookAt - position).get_normalized(), pose.rotation * Vector3(0, 1, 0)));
        OrvanEngine::Debug::DrawLine(before, position, OrvanEngine::Color(1, 1, 0, 1));
        OrvanEngine::Debug::DrawLine(position, lookAt, OrvanEngine::Color(0, 1, 1, 1));
    }
    if (!handedBack && handBackSegment == index) {
        if (const sr::Ref<CameraManager> manager = CameraManager::get_Instance(); manager != nullptr)
            manager->RequestRunCamera(kHandBackTime);
        handedBack = true;
    }
    firstFrame = false;
    furthestSegment = index;
}

}  // namespace Game
