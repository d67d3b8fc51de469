#include "Game/Boss/Reticule.h"

#include <algorithm>

#include "Game/Boss/BossEncounter.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Mathf;
using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

void Reticule::OnPoolSpawned() {
    spinAngle = 0;
    tracker = nullptr;
    if (visual == nullptr) return;
    visual->get_gameObject()->SetActive(true);
    if (const sr::Ref<OrvanEngine::Renderer> renderer = visual->GetComponent<OrvanEngine::Renderer>(); renderer != nullptr)
        renderer->set_enabled(true);
}

void Reticule::Launch(const sr::Ref<SplineTracker>& source, const sr::Ref<Spline>& lane, Vector3 launchPoint,
                      float height, float speed, float spin) {
    tracker = source->Clone();
    tracker->PlaceAtNearest(lane, tracker->get_Pose().position, speed);
    tracker->RefreshPose();
    spinAngle = 0;
    spinSpeed = spin;
    restOffset = Vector3(0, height, 0);
    launchOffset = launchPoint - tracker->get_Pose().position;
    elapsed = 0;
    Step(0);
}

void Reticule::Update() {
    const float dt = OrvanEngine::Time::get_deltaTime();
    Step(dt);
    elapsed += dt;
}

void Reticule::Step(float dt) {
    if (tracker == nullptr) return;
    trackSpeed = tracker->get_Speed();
    tracker->Advance(trackSpeed * dt);
    tracker->RefreshPose();
    const float t = Mathf::Clamp01(elapsed / std::max(descentTime, 0.001f));
    const TransformPose on = tracker->get_Pose();
    get_transform()->set_position(on.position + Vector3::Lerp(launchOffset, restOffset, t));
    get_transform()->set_rotation(on.rotation);
    if (visual == nullptr) return;
    visual->set_localRotation(Quaternion::AngleAxis(spinAngle, Vector3::get_forward()));
    spinAngle += spinSpeed * dt;
    const float grown = Mathf::Lerp(0.5f, 1.f, Mathf::Clamp01(elapsed / std::max(growTime, 0.001f)));
    visual->set_localScale(Vector3(grown, grown, grown));
}

}  // namespace Game
