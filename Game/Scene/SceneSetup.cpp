#include "Game/Scene/SceneSetup.h"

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

void CameraDepthFollower::Start() {
    const sr::Ref<OrvanEngine::GameObject> tagged =
        OrvanEngine::GameObject::FindGameObjectWithTag(sr::Str(SceneSetupNames::AttachParentTag));
    if (tagged == nullptr) return;
    rig = tagged->get_transform();
    lead = get_transform()->get_position().z - rig->get_position().z;
}

void CameraDepthFollower::Update() {
    if (rig == nullptr) return;
    const sr::Ref<OrvanEngine::Transform> own = get_transform();
    OrvanEngine::Vector3 at = own->get_position();
    at.z = rig->get_position().z + lead;
    own->set_position(at);
}

}  // namespace Game
