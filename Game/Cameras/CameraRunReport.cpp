#include "Game/Cameras/CameraRunReport.h"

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
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Mathf.h"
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
// inside: a collider of the track or the scenery, or the hero's drawn shape.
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
        if (collider == nullptr || !collider->get_enabled() || Under(collider->get_transform(), heroRoot) ||
            Under(collider->get_transform(), PlayerCharacter::get_ModelTransform()))
            continue;
        if (!Within(collider, at)) continue;
        inside += (inside.empty() ? "" : ",") + collider->get_gameObject()->get_name()->ToUtf8();
    }
    // The hero's drawn shape: his object's renderers and his model's.
    bool inHero = false;
    for (const sr::Ref<OrvanEngine::Transform>& root : {heroRoot, PlayerCharacter::get_ModelTransform()}) {
        if (root == nullptr) continue;
        for (const sr::Ref<OrvanEngine::Renderer>& shape : *root->GetComponentsInChildren<OrvanEngine::Renderer>())
            inHero = inHero || (shape->get_enabled() && shape->get_bounds().Contains(at));
    }
    if (inHero) inside += (inside.empty() ? "" : ",") + std::string("hero");
    char text[64];
    std::snprintf(text, sizeof text, " forward=%.2f apart=%.2f inside=", Vector3::Dot(way, at - heroAt),
                  Vector3::Distance(at, heroAt));
    OrvanEngine::RunSummary::Append(sr::Str(CameraNames::PlacesSummaryKey),
                                    sr::Str("frame=" + std::to_string(Time::get_frameCount()) + " shot=" +
                                            rig->get_Current()->Name() + text + (inside.empty() ? "-" : inside)));
}

}  // namespace Game
