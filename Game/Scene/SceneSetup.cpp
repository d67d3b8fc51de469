#include "Game/Scene/SceneSetup.h"

#include "Game/Framework/GameFlowManager.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace Game {

void SceneResetLoader::Awake() {
    const sr::Ref<OrvanEngine::GameObject> own = get_gameObject();
    if (OrvanEngine::GameObject::FindGameObjectWithTag(sr::Str(SceneSetupNames::PersistentRootTag)) != nullptr) {
        leaving = true;
        OrvanEngine::Object::Destroy(own);
        return;
    }
    const auto objects = OrvanEngine::Object::FindObjectsOfType<OrvanEngine::GameObject>();
    if (objects.get() == nullptr) return;
    for (const sr::Ref<OrvanEngine::GameObject>& object : *objects) {
        if (object == nullptr) continue;
        const sr::Ref<OrvanEngine::GameObject> root = object->get_transform()->get_root()->get_gameObject();
        if (root != own) OrvanEngine::Object::Destroy(root);
    }
}

void SceneResetLoader::Start() {
    if (leaving) return;
    OrvanEngine::Application::LoadLevelAsync(sr::Str(SceneSetupNames::StartLevelName), -1, true, true);
    OrvanEngine::Object::Destroy(get_gameObject());
}

void TaggedParentAttacher::Awake() {
    const sr::Ref<System::String> tag = sr::Str(SceneSetupNames::AttachParentTag);
    if (const sr::Ref<OrvanEngine::GameObject> parent = OrvanEngine::GameObject::FindGameObjectWithTag(tag);
        parent != nullptr)
        get_transform()->set_parent(parent->get_transform());
    OrvanEngine::Object::Destroy(sr::Ref<OrvanEngine::Object>(this));
}

void NearCameraHider::Start() {
    shape = GetComponent<OrvanEngine::Renderer>();
    if (const sr::Ref<OrvanEngine::GameObject> tagged =
            OrvanEngine::GameObject::FindGameObjectWithTag(sr::Str(SceneSetupNames::AttachParentTag));
        tagged != nullptr)
        rig = tagged->get_transform();
}

void NearCameraHider::Update() {
    if (rig == nullptr || shape == nullptr) return;
    // A run lays its track anywhere, the wall's place among it: seen from
    // the track it would stand over the run's sky wherever the track heads
    // its way, then vanish at once.
    const GameFlowState flow = GameFlowManager::get_CurrentState();
    const bool inRun = flow == GameFlowState::Playing || flow == GameFlowState::Paused;
    const bool near = inRun || rig->get_position().z > get_transform()->get_position().z - distance;
    if (shape->get_enabled() == near) shape->set_enabled(!near);
}

}  // namespace Game
