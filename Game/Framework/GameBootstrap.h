#pragma once
#include <cstdint>
#include <functional>

#include "Game/Framework/GameFlowManager.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Turns the start-up scene into the running game: the first copy keeps its
// object across scene loads, records the start-up time for the analytics
// and loads the game's scenes additively on top of the start-up scene, each
// completing in the next frame. Boot kind 2 then asks the flow for state 1,
// two frames after the loads were asked (so the loaded scenes have woken
// and started); any kind but 0 and 1 does the same without loading.
//
// A second copy (the start-up scene loaded again) removes itself, the
// component and not its object, when it wakes, and boots nothing.
class GameBootstrap : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GameBootstrap, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;

    // 0 loads the main scene, 1 the game scene, 2 the game scene and then the front end.
    SR_ENUM_CLASS_NESTED(BootKind, int32_t, "", MainOnly = 0, GameOnly = 1, GameAndFrontEnd = 2);

    SR_FIELD(BootKind, bootKind) = BootKind::MainOnly;

private:
    static void LoadAdditiveNextFrame(const StringRef& scene);

public:
    // How a scene is loaded and how the flow is asked for a state: the
    // engine's additive load that completes in the next frame, and the
    // flow's delayed change (tests may put others in).
    static inline std::function<void(const StringRef&)> loadScene = &LoadAdditiveNextFrame;
    static inline std::function<void(GameFlowState)> requestState = &GameFlowManager::SetStateDelayed;

    sr::Coro BootRoutine(BootKind kind);
    static void LoadFirstScenes(BootKind kind);
    static void FinishBoot(BootKind kind);

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    void Awake();
    void Start();

private:
    SR_PRIVATE_FIELD(bool, duplicate) = false;
};

}  // namespace Game
