#include "Game/Framework/FrameBudget.h"

#include "Game/Framework/GameFlowManager.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Time.h"

namespace Game {

float FrameBudget::ElapsedThisFrame() { return OrvanEngine::Time::get_realtimeSinceStartup() - lastFrameEnd; }

bool FrameBudget::Measure() {
    return OrvanEngine::Application::get_isPlaying() && GameFlowManager::get_CurrentState() == GameFlowState::Playing &&
           ElapsedThisFrame() > kShare * OrvanEngine::Time::get_maximumDeltaTime();
}

sr::Coro FrameBudget::TrackFrameEnd() {
    for (;;) {
        co_yield sr::New<OrvanEngine::WaitForEndOfFrame>();
        lastFrameEnd = OrvanEngine::Time::get_realtimeSinceStartup();
    }
}

}  // namespace Game
