#include "Game/Track/TrackServices.h"

#include "Game/Framework/GameFlowManager.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Time.h"

namespace Game {

bool FrameBudget::DefaultSpent() {
    if (!OrvanEngine::Application::get_isPlaying() || GameFlowManager::get_CurrentState() != GameFlowState::Playing)
        return false;
    float elapsed = OrvanEngine::Time::get_realtimeSinceStartup() - OrvanEngine::Time::get_unscaledTime();
    return elapsed > kShare * OrvanEngine::Time::get_maximumDeltaTime();
}

}  // namespace Game
