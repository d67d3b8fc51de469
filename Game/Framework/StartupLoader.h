#pragma once
#include <cstdint>
#include <functional>

#include "Game/Framework/FlowServices.h"
#include "Game/Framework/GameFlowManager.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

SR_FLAGS_CLASS(StartupProgress, int32_t, "", None = 0, ScenesLoaded = 0x01, LastScreenShown = 0x02,
               HandOverConfirmed = 0x04);

// Plays the start-up screens while it loads the preload scene and the front
// end additively, one after the other, from the moment the first screen is
// shown; the last screen is held. Once both scenes are in and the last
// screen is shown, in either order, it asks the flow for state 1, once. When
// the flow's scene is ready (GameFlowStateSettled, from any manager) the
// next Update removes the loader, its screens and its extra object.
//
// The screens are destroyed before anything releases them, so they are
// never the flow's own transition: the data build refuses screens named
// like it, and screens of fewer than two pages.
class StartupLoader : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(StartupLoader, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    // A scene load to wait for: the engine's additive background load (tests
    // may put another in).
    using SceneLoad = std::function<sr::Coro(StringRef)>;

    static constexpr int32_t kFrameRate = 60;
    static constexpr int32_t kNotificationMode = 2;

    SR_NONSERIALIZED_FIELD(StartupProgress, progress) = StartupProgress::None;
    SR_FIELD(sr::Ref<PageSequence>, screens);
    SR_FIELD(sr::Ref<OrvanEngine::Component>, extraObject);  // destroyed with the loader

private:
    static sr::Coro LoadAdditive(StringRef scene);

public:
    static inline SceneLoad loadScene = &LoadAdditive;
    static inline std::function<void(GameFlowState)> requestState = &GameFlowManager::SetStateDelayed;

    void OnScreenShown(int32_t index, int32_t last);
    void TryHandOver();
    void Cleanup();
    bool Has(StartupProgress bit) const { return (progress & bit) != StartupProgress::None; }

protected:
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Start();
    void Update();

private:
    SR_METHOD(OnGameFlowStateSettled);
    void OnGameFlowStateSettled(GameFlowState) { progress |= StartupProgress::HandOverConfirmed; }
    sr::Coro LoadScenesRoutine();
};

}  // namespace Game
