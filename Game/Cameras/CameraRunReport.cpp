#include "Game/Cameras/CameraRunReport.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Game/Cameras/CameraDirectorSwitcher.h"
#include "Game/Cameras/CameraDirectors.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/GameCamera.h"
#include "Game/Cameras/MainCamera.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Utilities/GameUtil.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

using OrvanEngine::Mathf;
using OrvanEngine::Time;
using OrvanEngine::Vector3;

namespace {

bool Within(sr::Ref<OrvanEngine::Collider> collider, Vector3 point) {
    if (auto* box = dynamic_cast<OrvanEngine::BoxCollider*>(collider.get()); box != nullptr) {
        const Vector3 local = collider->get_transform()->InverseTransformPoint(point) - box->get_center();
        const Vector3 half = box->get_size() * 0.5f;
        return Mathf::Abs(local.x) <= half.x && Mathf::Abs(local.y) <= half.y && Mathf::Abs(local.z) <= half.z;
    }
    return collider->get_bounds().Contains(point);
}

// Whether a ray from the point along `way` crosses the triangle (a, b, c)
// ahead of it.
bool RayCrosses(Vector3 from, Vector3 way, Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 ab = b - a, ac = c - a;
    const Vector3 p = Vector3::Cross(way, ac);
    const float det = Vector3::Dot(ab, p);
    if (Mathf::Abs(det) < 1e-9f) return false;
    const Vector3 t = from - a;
    const float u = Vector3::Dot(t, p) / det;
    if (u < 0.f || u > 1.f) return false;
    const Vector3 q = Vector3::Cross(t, ab);
    const float v = Vector3::Dot(way, q) / det;
    if (v < 0.f || u + v > 1.f) return false;
    return Vector3::Dot(ac, q) / det > 0.f;
}

// Inside a mesh, in its own space: within its box, and, when its triangles
// can be read, enclosed by them (a ray from the point crosses them an odd
// number of times), so the gap between two posts merged into one mesh is
// not inside it.
bool WithinMesh(const sr::Ref<OrvanEngine::Mesh>& mesh, Vector3 local) {
    const OrvanEngine::Bounds box = mesh->get_bounds();
    const Vector3 offset = local - box.get_center();
    const Vector3 half = box.get_extents();
    if (Mathf::Abs(offset.x) > half.x || Mathf::Abs(offset.y) > half.y || Mathf::Abs(offset.z) > half.z) return false;
    if (!mesh->get_canAccess()) return true;
    const auto vertices = mesh->get_vertices();
    if (vertices.get() == nullptr || vertices->Length() == 0) return true;
    // Slightly off the axes, so the ray runs along no edge of a box.
    const Vector3 way(1.f, 0.0013f, 0.0007f);
    int32_t crossings = 0, triangles = 0;
    for (int32_t sub = 0; sub < mesh->get_subMeshCount(); ++sub) {
        const auto indices = mesh->GetTriangles(sub);
        for (int32_t i = 0; indices.get() != nullptr && i + 2 < indices->Length(); i += 3, ++triangles)
            crossings += RayCrosses(local, way, (*vertices)[(*indices)[i]], (*vertices)[(*indices)[i + 1]],
                                    (*vertices)[(*indices)[i + 2]])
                             ? 1
                             : 0;
    }
    return triangles == 0 || crossings % 2 == 1;
}

// Inside a drawn shape: within its mesh, turned and scaled with its object
// (a tilted piece's world box would take in the air beside it), else within
// its world box.
bool WithinShape(const sr::Ref<OrvanEngine::Renderer>& shape, Vector3 point) {
    if (const sr::Ref<OrvanEngine::MeshFilter> filter = shape->GetComponent<OrvanEngine::MeshFilter>();
        filter != nullptr && filter->get_sharedMesh() != nullptr)
        return WithinMesh(filter->get_sharedMesh(), shape->get_transform()->InverseTransformPoint(point));
    return shape->get_bounds().Contains(point);
}

void AddInside(std::string& inside, const std::string& name) {
    for (size_t at = 0; at <= inside.size();) {
        const size_t end = std::min(inside.find(',', at), inside.size());
        if (inside.compare(at, end - at, name) == 0) return;
        at = end + 1;
    }
    inside += (inside.empty() ? "" : ",") + name;
}

bool Under(const sr::Ref<OrvanEngine::Transform>& transform, const sr::Ref<OrvanEngine::Transform>& root) {
    if (root == nullptr) return false;
    for (sr::Ref<OrvanEngine::Transform> at = transform; at != nullptr; at = at->get_parent())
        if (at.get() == root.get()) return true;
    return false;
}

}  // namespace

void CameraRunReport::OnPostRender() {
    if (!OrvanEngine::RunSummary::get_isRecording()) return;
    OrvanEngine::RunSummary::Add(
        sr::Str(std::string(CameraNames::FramesSummaryKey) + " " +
                std::to_string(int32_t(GameFlowManager::get_CurrentState()))),
        1);
    ReportDirector();
    ReportPlace();
}

void CameraRunReport::ReportDirector() {
    const sr::Ref<CameraDirectorSwitcher> switcher = CameraDirectorSwitcher::get_Instance();
    if (switcher == nullptr) return;
    const int32_t mode = int32_t(switcher->get_CurrentMode());
    if (mode == lastMode) return;
    lastMode = mode;
    static constexpr const char* kNames[] = {"Run", "Default", "ScriptedShot"};
    OrvanEngine::RunSummary::Append(sr::Str(CameraNames::DirectorsSummaryKey),
                                    sr::Str("frame=" + std::to_string(Time::get_frameCount()) + " " +
                                            (mode >= 0 && mode < 3 ? kNames[mode] : std::to_string(mode))));
}

// The place of the camera that drew this frame of a run: from where the
// hero is drawn, along his way (RunWay) and its distance, and what it is
// inside: a collider or a drawn shape of the track or the scenery, or the
// hero's drawn shape.
void CameraRunReport::ReportPlace() {
    if (GameFlowManager::get_CurrentState() != GameFlowState::Playing) return;
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    const sr::Ref<MainCamera> rig = CameraManager::get_Rig();
    if (hero == nullptr || rig == nullptr || rig->get_Current() == nullptr) return;
    const sr::Ref<OrvanEngine::Transform> heroTransform = hero->get_transform();
    const Vector3 at = get_transform()->get_position();
    // Where he is drawn: his model, else his own transform.
    const sr::Ref<OrvanEngine::Transform> model = PlayerCharacter::get_ModelTransform();
    const Vector3 heroAt = (model != nullptr ? model : heroTransform)->get_position();
    const Vector3 way = RunWay(hero);
    std::string inside;
    const sr::Ref<OrvanEngine::Transform> heroRoot = PlayerCharacter::get_GameObject() != nullptr
                                                         ? PlayerCharacter::get_GameObject()->get_transform()
                                                         : heroTransform;
    for (const sr::Ref<OrvanEngine::Collider>& collider : *OrvanEngine::Object::FindObjectsOfType<OrvanEngine::Collider>()) {
        // A trigger is a volume nothing is drawn of (a gate the hero runs
        // through): the camera may pass it too.
        if (collider == nullptr || !collider->get_enabled() || collider->get_isTrigger() ||
            Under(collider->get_transform(), heroRoot) ||
            Under(collider->get_transform(), PlayerCharacter::get_ModelTransform()))
            continue;
        if (!Within(collider, at)) continue;
        AddInside(inside, collider->get_gameObject()->get_name()->ToUtf8());
    }
    // Every shape this camera draws, of the track and the scenery alike,
    // those without a collider (a distant wall) among them; an effect's
    // sparks are nothing solid, and the camera may pass them.
    const sr::Ref<OrvanEngine::Camera> camera = GetComponent<OrvanEngine::Camera>();
    const int32_t layers = camera != nullptr ? camera->get_cullingMask() : -1;
    for (const sr::Ref<OrvanEngine::Renderer>& shape : *OrvanEngine::Object::FindObjectsOfType<OrvanEngine::Renderer>()) {
        if (shape == nullptr || !shape->get_enabled() || !shape->get_isVisible() ||
            (layers & (1 << shape->get_gameObject()->get_layer())) == 0 || Under(shape->get_transform(), heroRoot) ||
            Under(shape->get_transform(), PlayerCharacter::get_ModelTransform()) ||
            shape->GetComponent<OrvanEngine::ParticleSystem>() != nullptr)
            continue;
        if (WithinShape(shape, at)) AddInside(inside, shape->get_gameObject()->get_name()->ToUtf8());
    }
    // The hero's drawn shape: his object's renderers and his model's.
    bool inHero = false;
    for (const sr::Ref<OrvanEngine::Transform>& root : {heroRoot, PlayerCharacter::get_ModelTransform()}) {
        if (root == nullptr) continue;
        for (const sr::Ref<OrvanEngine::Renderer>& shape : *root->GetComponentsInChildren<OrvanEngine::Renderer>())
            inHero = inHero || (shape->get_enabled() && shape->get_bounds().Contains(at));
    }
    if (inHero) AddInside(inside, "hero");
    char text[64];
    std::snprintf(text, sizeof text, " forward=%.2f apart=%.2f inside=", Vector3::Dot(way, at - heroAt),
                  Vector3::Distance(at, heroAt));
    OrvanEngine::RunSummary::Append(sr::Str(CameraNames::PlacesSummaryKey),
                                    sr::Str("frame=" + std::to_string(Time::get_frameCount()) + " shot=" +
                                            rig->get_Current()->Name() + text + (inside.empty() ? "-" : inside)));
}

}  // namespace Game
