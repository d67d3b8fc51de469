#include "Game/Framework/GameBootstrap.h"

#include "Game/Framework/FlowServices.h"
#include "Game/Framework/StartupServices.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Time.h"

namespace Game {

void GameBootstrap::Awake() {
    // Only the copy that came with the first start-up scene boots.
    if (FindObjectsOfType<GameBootstrap>()->Length() < 2) return;
    duplicate = true;
    Destroy(sr::Ref<GameBootstrap>(this));
}

void GameBootstrap::Start() {
    if (duplicate) return;
    DontDestroyOnLoad(sr::Ref<GameBootstrap>(this));
    StartCoroutine(BootRoutine(bootKind));
}

sr::Coro GameBootstrap::BootRoutine(BootKind kind) {
    LoadFirstScenes(kind);
    // The loads complete in the next frame; one frame more and the loaded
    // scenes have had their Awake and Start.
    co_yield nullptr;
    co_yield nullptr;
    FinishBoot(kind);
}

void GameBootstrap::LoadFirstScenes(BootKind kind) {
    GameAnalytics::startupTime = OrvanEngine::Time::get_realtimeSinceStartup();
    AnalyticsManager::set_StartSeconds(GameAnalytics::startupTime);
    switch (kind) {
        case BootKind::MainOnly:
            loadScene(SceneNames::Get(SceneId::Main));
            break;
        case BootKind::GameOnly:
            loadScene(SceneNames::Get(SceneId::Game));
            break;
        case BootKind::GameAndFrontEnd:
            loadScene(SceneNames::Get(SceneId::Game));
            loadScene(SceneNames::Get(SceneId::FrontEnd));
            break;
        default:
            break;
    }
}

// The game's scenes are in: the funnel's load step of the first runs, and
// the menu.
void GameBootstrap::FinishBoot(BootKind kind) {
    if (kind == BootKind::MainOnly || kind == BootKind::GameOnly) return;
    AnalyticsManager::LogFunnelLoad();
    requestState(GameFlowState::Menu);
}

void GameBootstrap::LoadAdditiveNextFrame(const StringRef& scene) {
    OrvanEngine::Application::LoadLevelAsync(scene, -1, true, true);
}

}  // namespace Game
