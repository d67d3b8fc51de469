#include "Game/Cameras/SetPieceCamera.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Game/Cameras/CameraManager.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Track/Spline.h"  // ClosestPointOnSegment
#include "Game/Track/TrackGeometry.h"
#include "Game/Track/TrackPiece.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Quaternion.h"

namespace Game {

using OrvanEngine::Quaternion;
using OrvanEngine::Transform;
using OrvanEngine::Vector3;

Vector3 CatmullRom(Vector3 c0, Vector3 c1, Vector3 c2, Vector3 c3, float u) {
    const float u2 = u * u, u3 = u2 * u;
    return (c1 * 2.f + (c2 - c0) * u + (c0 * 2.f - c1 * 5.f + c2 * 4.f - c3) * u2 +
            (c1 * 3.f - c0 - c2 * 3.f + c3) * u3) *
           0.5f;
}

PosePath::PosePath(int32_t index, const TransformPose& start, const sr::Ref<PoseArray>& waypoints, float step,
                   float spacing) {
    const int32_t count = waypoints->Length();
    const auto at = [&](int32_t i) { return (*waypoints)[i]; };
    const TransformPose c0 = index < 1 ? start : at(index - 1);
    const TransformPose c1 = index == -1 ? start : at(index);
    const TransformPose c2 = at(index + 1);
    const TransformPose c3 = index + 2 == count ? at(count - 1) : at(index + 2);
    const auto forward = [](const TransformPose& p) { return p.rotation * Vector3(0, 0, 1); };
    const auto up = [](const TransformPose& p) { return p.rotation * Vector3(0, 1, 0); };
    float u = 0, total = 0, accumulated = spacing;
    Vector3 previous = c1.position;
    while (true) {
        const float v = std::min(1.f, u);
        const Vector3 point = CatmullRom(c0.position, c1.position, c2.position, c3.position, v);
        if (u >= 1 || accumulated >= spacing) {
            TransformPose pose;
            pose.position = point;
            pose.rotation = Quaternion::LookRotation(CatmullRom(forward(c0), forward(c1), forward(c2), forward(c3), v),
                                                     CatmullRom(up(c0), up(c1), up(c2), up(c3), v));
            poses.push_back(pose);
            distances.push_back(total);
            accumulated = 0;
        }
        const float chord = Vector3::Distance(previous, point);
        total += chord;
        if (u >= 1) break;
        accumulated += chord;
        previous = point;
        u += step;
    }
    length = total;
}

TransformPose PosePath::At(float fraction) const {
    if (fraction >= 0.99999f) return poses.back();
    if (fraction == 0) return poses.front();
    const float target = length * fraction;
    const auto upper = std::lower_bound(distances.begin(), distances.end(), target);
    if (upper == distances.end()) return poses.back();
    const size_t high = size_t(upper - distances.begin());
    if (*upper == target || high == 0) return poses[high];
    const size_t low = high - 1;
    return TransformPose::Lerp(poses[low], poses[high],
                               (target - distances[low]) / (distances[high] - distances[low]));
}

void PosePath::DrawDebug(const sr::Ref<Transform>& space) const {
    for (const TransformPose& pose : poses) {
        const Vector3 at = space->TransformPoint(pose.position);
        OrvanEngine::Debug::DrawLine(at, at + Vector3(0, 0.2f, 0), OrvanEngine::Color(0, 1, 0, 1));
        OrvanEngine::Debug::DrawLine(at, at + Vector3(0.2f, 0, 0), OrvanEngine::Color(1, 0, 0, 1));
    }
}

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
