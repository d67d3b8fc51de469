// The main camera as the hero's tracking follows it: shifted with the hero
// when he is put on a new track, and the scenery it switches as the main camera crosses the
// section's scenery line along x: the objects beyond it show only beyond,
// those before it only before, and the camera draws the scenery layer only
// before it.
#include "Game/Hero/CharacterSplineTracker.h"

#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/MainCamera.h"
#include "Game/Track/TrackGenerator.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/LayerMask.h"
#include "ScriptAPI/Object.h"

namespace Game {

namespace {

bool IsSet(const sr::Ref<System::String>& text) { return text != nullptr && text->get_Length() > 0; }

sr::Ref<OrvanEngine::GameObject> FindByName(const sr::Ref<System::String>& name) {
    return IsSet(name) ? OrvanEngine::GameObject::Find(name) : nullptr;
}

sr::Ref<OrvanEngine::GameObject> FindByTag(const sr::Ref<System::String>& tag) {
    return IsSet(tag) ? OrvanEngine::GameObject::FindGameObjectWithTag(tag) : nullptr;
}

void Show(const sr::Ref<OrvanEngine::GameObject>& object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

}  // namespace

sr::Ref<TrackSectionSettings> CharacterSplineTracker::SectionSettings() const {
    return generator != nullptr ? generator->get_SectionSettings() : nullptr;
}

void CharacterSplineTracker::BindScenery() {
    mainCamera = OrvanEngine::Object::FindObjectOfType<MainCamera>();
    if (mainCamera != nullptr) cameraTransform = mainCamera->get_transform();
    SampleCamera();
    const sr::Ref<TrackSectionSettings> settings = SectionSettings();
    if (settings == nullptr) return;
    if (beyondSceneryByName == nullptr) beyondSceneryByName = FindByName(settings->beyondSceneryName);
    if (beyondSceneryByTag == nullptr) beyondSceneryByTag = FindByTag(settings->beyondSceneryTag);
    if (beforeSceneryByName == nullptr) beforeSceneryByName = FindByName(settings->beforeSceneryName);
    if (beforeSceneryByTag == nullptr) {
        beforeSceneryByTag = FindByTag(settings->beforeSceneryTag);
        Show(beforeSceneryByTag, false);
    }
    UpdateScenery();
}

void CharacterSplineTracker::ShiftCamera(OrvanEngine::Vector3 by) {
    if (mainCamera != nullptr) mainCamera->Shift(by);
    SampleCamera();
}

void CharacterSplineTracker::SampleCamera() {
    if (cameraTransform != nullptr) lastCameraPosition = cameraTransform->get_position();
}

void CharacterSplineTracker::FollowCamera() {
    const sr::Ref<TrackSectionSettings> settings = SectionSettings();
    if (cameraTransform == nullptr || settings == nullptr) return;
    const float was = lastCameraPosition.x, now = cameraTransform->get_position().x;
    const float line = settings->sceneryThreshold;
    if ((was < line && line < now) || (was > line && line > now)) UpdateScenery();
    SampleCamera();
}

void CharacterSplineTracker::UpdateScenery() {
    const sr::Ref<TrackSectionSettings> settings = SectionSettings();
    if (cameraTransform == nullptr || settings == nullptr) return;
    // A camera on the line is still before it.
    const bool beyond = cameraTransform->get_position().x > settings->sceneryThreshold;
    Show(beyondSceneryByName, beyond);
    Show(beyondSceneryByTag, beyond);
    Show(beforeSceneryByName, !beyond);
    Show(beforeSceneryByTag, !beyond);
    ++scenerySwitches;
    const sr::Ref<MainCamera> rig = CameraManager::get_Rig();
    const sr::Ref<OrvanEngine::Camera> lens = rig != nullptr ? rig->get_LensCamera() : nullptr;
    const int32_t layer = IsSet(settings->sceneryLayer) ? OrvanEngine::LayerMask::NameToLayer(settings->sceneryLayer) : -1;
    if (lens == nullptr || layer < 0) return;
    const int32_t bit = 1 << layer;
    lens->set_cullingMask(beyond ? lens->get_cullingMask() & ~bit : lens->get_cullingMask() | bit);
}

}  // namespace Game
