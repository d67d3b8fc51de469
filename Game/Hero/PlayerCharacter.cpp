#include "Game/Hero/PlayerCharacter.h"

#include "Game/Hero/CharacterAnimationControl.h"
#include "Game/Hero/CharacterInputController.h"
#include "Game/Hero/CharacterMenuAnimationsControl.h"
#include "Game/Hero/CharacterParticles.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Renderer.h"

using namespace OrvanEngine;

namespace Game {

void PlayerCharacter::FindCharacter() {
    if (GameObject == nullptr) GameObject = OrvanEngine::GameObject::FindGameObjectWithTag(sr::Str(CharacterTag));
    Handling = GameObject != nullptr ? GameObject->GetComponentInChildren<CharacterHandling>() : nullptr;
}

sr::Ref<Transform> PlayerCharacter::FindChildByName(const sr::Ref<Transform>& root, std::string_view name) {
    const int32_t count = root->get_childCount();
    for (int32_t i = 0; i < count; ++i) {
        sr::Ref<Transform> child = root->GetChild(i);
        if (child->get_name() == sr::Str(name)) return child;
        if (sr::Ref<Transform> found = FindChildByName(child, name); found != nullptr) return found;
    }
    return nullptr;
}

sr::Ref<Transform> PlayerCharacter::RequireChild(const sr::Ref<Transform>& root, std::string_view name) {
    sr::Ref<Transform> child = FindChildByName(root, name);
    if (child == nullptr)
        throw sr::Error<System::NullReferenceException>("PlayerCharacter: no child named " + std::string(name));
    return child;
}

void PlayerCharacter::Initialise() {
    SR_FRAME("PlayerCharacter.Initialise");
    const sr::Ref<Transform> hero = GameObject->get_transform();
    ModelTransform = RequireChild(hero, ModelChildName);
    TutorialChild = RequireChild(hero, TutorialChildName)->get_gameObject();
    TutorialChild->SetActive(false);
    SplineTracker = GameObject->GetComponentInChildren<CharacterSplineTracker>();
    MenuAnimationsControl = GameObject->GetComponentInChildren<CharacterMenuAnimationsControl>();
    AnimationControl = GameObject->GetComponentInChildren<CharacterAnimationControl>();
    sr::Ref<OrvanEngine::GameObject> reference = OrvanEngine::GameObject::FindGameObjectWithTag(sr::Str(ReferenceTag));
    if (reference == nullptr)
        throw sr::Error<System::NullReferenceException>("PlayerCharacter: no object tagged " + std::string(ReferenceTag));
    TaggedTransform = reference->get_transform();
    TransformsByName = MapTransforms(RequireChild(TaggedTransform, TransformRootName));
    RebindShaders(ModelTransform);
    StateFlag = GameObject->GetComponentInChildren<CharacterStateFlag>();
    AudioControl = GameObject->GetComponentInChildren<CharacterAudioControl>();
    InputController = GameObject->GetComponentInChildren<CharacterInputController>();
    Effects = GameObject->GetComponentInChildren<CharacterEffects>();
    Particles = GameObject->GetComponentInChildren<CharacterParticles>();
}

sr::Ref<PlayerCharacter::TransformMap> PlayerCharacter::MapTransforms(const sr::Ref<Transform>& root) {
    auto map = TransformMap::New();
    auto transforms = root->get_gameObject()->GetComponentsInChildren<Transform>();
    for (int32_t i = 0; i < transforms->Length(); ++i) {
        const sr::Ref<Transform>& transform = (*transforms)[i];
        sr::Ref<System::String> name = transform->get_name();
        if (!map->ContainsKey(name)) map->Add(name, transform);
    }
    return map;
}

void PlayerCharacter::RebindShaders(const sr::Ref<Transform>& model) {
    auto renderers = model->get_gameObject()->GetComponentsInChildren<Renderer>();
    for (int32_t i = 0; i < renderers->Length(); ++i) {
        auto materials = (*renderers)[i]->get_sharedMaterials();
        if (materials == nullptr) continue;
        for (int32_t m = 0; m < materials->Length(); ++m) {
            const sr::Ref<Material>& material = (*materials)[m];
            if (material == nullptr || material->get_shader() == nullptr) continue;
            // A shader the application lacks is kept: a material without
            // one draws nothing.
            if (const sr::Ref<Shader> found = Shader::Find(material->get_shader()->get_name()); found != nullptr)
                material->set_shader(found);
        }
    }
}

void PlayerCharacter::Clear() {
    ModelTransform = nullptr;
    SplineTracker = nullptr;
    MenuAnimationsControl = nullptr;
    AnimationControl = nullptr;
    StateFlag = nullptr;
    AudioControl = nullptr;
    InputController = nullptr;
    TransformsByName = nullptr;
    Effects = nullptr;
    Particles = nullptr;
}

void PlayerCharacter::RaiseNotifier(TrackingSample sample) {
    const sr::Ref<NotifierDelegate> handlers = Notifier;
    if (handlers != nullptr) handlers->Invoke(sample);
}

void PlayerCharacter::RaiseTrackerNotifier(const sr::Ref<Game::SplineTracker>& tracker) {
    const sr::Ref<TrackerNotifierDelegate> handlers = TrackerNotifier;
    if (handlers != nullptr) handlers->Invoke(tracker);
}

sr::Ref<OrvanEngine::GameObject> PlayerCharacter::get_ModelObject() {
    return ModelTransform == nullptr ? nullptr : ModelTransform->get_gameObject();
}

sr::Ref<OrvanEngine::Transform> PlayerCharacter::FindTransform(const sr::Ref<System::String>& name) {
    if (TransformsByName == nullptr || name == nullptr) return nullptr;
    sr::Ref<OrvanEngine::Transform> found;
    if (!TransformsByName->TryGetValue(name, found)) return nullptr;
    return found;
}

}  // namespace Game
