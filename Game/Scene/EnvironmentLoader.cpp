#include "Game/Scene/EnvironmentLoader.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Framework/StartupServices.h"
#include "Game/Track/TrackServices.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/AsyncOperation.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Object.h"

namespace Game {

namespace {

sr::Ref<EnvironmentLoader::SceneArray> Scenes(int32_t a, int32_t b, int32_t c, int32_t d) {
    auto scenes = EnvironmentLoader::SceneArray::New(EnvironmentLoader::kSlots);
    (*scenes)[0] = a;
    (*scenes)[1] = b;
    (*scenes)[2] = c;
    (*scenes)[3] = d;
    return scenes;
}

sr::Ref<System::String> NameOf(int32_t scene) { return (*SceneNames::get_Names())[scene]; }
}  // namespace

void EnvironmentLoader::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    preferredScenes = Scenes(28, 0, 0, 0);
    defaultScenes = Scenes(3, 4, 5, 6);
    fallbackScenes = Scenes(27, 0, 0, 0);
}

std::string EnvironmentLoader::FeatureName(int32_t scene) { return "Scene" + NameOf(scene)->ToUtf8() + "Feature"; }

bool EnvironmentLoader::IsSceneAllowed(int32_t scene) { return DeviceFeatureTable::IsFeatureEnabled(FeatureName(scene)); }

void EnvironmentLoader::Awake() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::GameFlowStateSettled>(self);
    EventBus::Listen<Events::EnvironmentVariantRequested>(self);
}

void EnvironmentLoader::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void EnvironmentLoader::OnGameFlowStateSettled(GameFlowState state) {
    if (state != GameFlowState::Menu || isLoading || isLoaded) return;
    isLoading = true;
    StartCoroutine(LoadSlotsRoutine());
}

sr::Coro EnvironmentLoader::LoadScene(sr::Ref<System::String> name) {
    const sr::Ref<OrvanEngine::AsyncOperation> load = OrvanEngine::Application::LoadLevelAsync(name, -1, true, false);
    if (load == nullptr) co_return;
    while (!load->get_isDone()) co_yield nullptr;
}

sr::Coro EnvironmentLoader::LoadSlotsRoutine() {
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        const int32_t preferred = (*preferredScenes)[slot];
        const int32_t normal = (*defaultScenes)[slot];
        const int32_t fallback = (*fallbackScenes)[slot];
        const bool variantSlot = preferred == kVariantScene;
        if (variantSlot) {
            fallbackName = NameOf(fallback);
            defaultName = NameOf(normal);
            preferredName = NameOf(kVariantScene);
        }
        // The choices in order; a scene this application lacks gives way to
        // the next one, so that a slot is not left empty for want of it.
        const int32_t choices[3] = {preferred != 0 && IsSceneAllowed(preferred) ? preferred : 0,
                                    IsSceneAllowed(normal) ? normal : 0, fallback};
        int32_t chosen = -1;  // the first choice, or the one that loads
        for (int32_t variant = 0; variant < 3; ++variant) {
            const int32_t scene = choices[variant];
            if (scene == 0) continue;
            if (chosen < 0) chosen = variant;
            const sr::Ref<OrvanEngine::AsyncOperation> load =
                OrvanEngine::Application::LoadLevelAsync(NameOf(scene), -1, true, false);
            if (load == nullptr) continue;
            chosen = variant;
            while (!load->get_isDone()) co_yield nullptr;
            break;
        }
        if (variantSlot && chosen >= 0) currentVariant = chosen;
    }
    isLoaded = true;
    isLoading = false;
}

sr::Coro EnvironmentLoader::SwapVariantRoutine(int32_t variant) {
    sr::Ref<System::String> name;
    if (variant == 0) name = preferredName;
    if (variant == 1) name = defaultName;
    if (variant == 2) name = fallbackName;
    if (name == nullptr) co_return;
    try {
        for (const sr::Ref<OrvanEngine::GameObject>& tagged :
             *OrvanEngine::GameObject::FindGameObjectsWithTag(sr::Str(EnvironmentTag)))
            OrvanEngine::Object::Destroy(tagged);
    } catch (const sr::ScriptError& error) {
        // A project without the tag has no environment objects.
        OrvanEngine::Debug::LogWarning(sr::Str(std::string("EnvironmentLoader: ") + error.what()));
    }
    co_yield StartCoroutine(LoadScene(name));
    currentVariant = variant;
    EventBus::Send<Events::LevelReady>();
}

}  // namespace Game
