#pragma once
// Loads the environment scenes additively, once, when the flow first settles
// in the front end: for each of four slots the preferred scene when the
// device may show it, else the normal one, else the fallback. The slot whose
// preferred scene is the preferred backdrop has three variants that a menu
// can swap later.
#include <cstdint>

#include "Game/Framework/GameFlowManager.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class EnvironmentLoader : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(EnvironmentLoader, OrvanEngine::ScriptBehaviour);

public:
    using SceneArray = sr::Array<int32_t>;
    static constexpr int32_t kSlots = 4;
    static constexpr int32_t kVariantScene = 28;
    static constexpr std::string_view EnvironmentTag = "Environment";

    SR_NONSERIALIZED_FIELD(bool, isLoaded) = false;
    SR_NONSERIALIZED_FIELD(bool, isLoading) = false;
    SR_FIELD(sr::Ref<SceneArray>, preferredScenes);
    SR_FIELD(sr::Ref<SceneArray>, defaultScenes);
    SR_FIELD(sr::Ref<SceneArray>, fallbackScenes);
    SR_NONSERIALIZED_FIELD(int32_t, currentVariant) = 2;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, preferredName);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, defaultName);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, fallbackName);

    void Construct() override;
    bool get_IsLoaded() const { return isLoaded; }
    int32_t get_CurrentVariant() const { return currentVariant; }
    // Whether the device may show the scene: its feature switch.
    static bool IsSceneAllowed(int32_t scene);
    static std::string FeatureName(int32_t scene);

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnGameFlowStateSettled);
    SR_METHOD(OnEnvironmentVariantRequested);
    void Awake();
    void OnDestroy();
    void OnGameFlowStateSettled(GameFlowState state);
    void OnEnvironmentVariantRequested(int32_t variant) { StartCoroutine(SwapVariantRoutine(variant)); }
    sr::Coro LoadSlotsRoutine();
    sr::Coro SwapVariantRoutine(int32_t variant);
    // A load that cannot start is skipped.
    sr::Coro LoadScene(sr::Ref<System::String> name);
};

}  // namespace Game
