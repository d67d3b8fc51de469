#include "Game/Scene/SceneEffects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Settings/DeviceFeatureTable.h"
#include "Game/Track/RunObjectRegistry.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackGenerator.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/LayerMask.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/Space.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Color;
using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

void FacingSpinner::Update() {
    Vector3 v = get_transform()->get_position();
    v.y = 0;
    const float length = v.get_magnitude();
    const sr::Ref<OrvanEngine::Transform> model = PlayerCharacter::get_ModelTransform();
    if (length == 0.f || model == nullptr) return;
    v = v / length;
    Vector3 f = model->get_forward();
    f.y = 0;
    f = f.get_normalized();
    const float a = std::acos(std::clamp(Vector3::Dot(v, f), -1.f, 1.f));
    const float half = std::numbers::pi_v<float> / 2;
    const float folded = a <= half ? a : std::numbers::pi_v<float> - a;
    const float turn = Vector3::Cross(v, f).y < 0 ? -folded : folded;
    const sr::Ref<CharacterSplineTracker> tracker = PlayerCharacter::get_SplineTracker();
    const float speed = tracker != nullptr ? tracker->get_TrackerSpeed() : 0.f;
    get_transform()->Rotate(Vector3(0, 1, 0), 1000.f / length * turn * OrvanEngine::Time::get_deltaTime() * 0.001f * speed,
                            OrvanEngine::Space::Self);
}

void ProximityTurner::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    const sr::Ref<OrvanEngine::AnimationCurve::KeyArray> keys = OrvanEngine::AnimationCurve::KeyArray::New(2);
    (*keys)[0] = OrvanEngine::Keyframe(0, 0, 0, 1);
    (*keys)[1] = OrvanEngine::Keyframe(1, 360, 1, 0);
    TurnCurve = sr::New<OrvanEngine::AnimationCurve>(keys);
}

void ProximityTurner::Start() { StartRotation = get_transform()->get_rotation(); }

void ProximityTurner::Update() {
    const sr::Ref<CharacterSplineTracker> tracker = PlayerCharacter::get_SplineTracker();
    if (tracker == nullptr || tracker->get_transform() == nullptr) return;
    const Vector3 gap = tracker->get_transform()->get_position() - get_transform()->get_position();
    if (gap.get_sqrMagnitude() >= Range * Range) return;
    Elapsed += OrvanEngine::Time::get_deltaTime();
    get_transform()->set_rotation(StartRotation * Quaternion::AngleAxis(TurnCurve->Evaluate(Elapsed), Vector3(0, 1, 0)));
}

void DeviceLayerGate::Apply(const sr::Ref<OrvanEngine::Component>& component) {
    if (firstCamera.get() == nullptr) firstCamera = FindObjectOfType<OrvanEngine::Camera>();
    const sr::Ref<OrvanEngine::GameObject> object = component->get_gameObject();
    object->set_layer(OrvanEngine::LayerMask::NameToLayer(sr::Str(Names::GatedLayer)));
    if (!DeviceFeatureTable::IsFeatureEnabled(Names::LayerGateFeature))
        Destroy(sr::Ref<OrvanEngine::Object>(object));
}

}  // namespace Game
