#include "Game/Progress/RunScoreReport.h"

#include "Game/Progress/SessionState.h"
#include "Game/Framework/EventBus.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

void RunScoreReport::Awake() { EventBus::Listen<Events::RunScoreFinal>(sr::Ref<System::Object>(this)); }

void RunScoreReport::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void RunScoreReport::LateUpdate() {
    const sr::Ref<SessionState> session = SessionState::get_Instance();
    if (session == nullptr || session->Score == reportedScore) return;
    reportedScore = session->Score;
    OrvanEngine::RunSummary::Append(sr::Str(ScoresKey), static_cast<double>(reportedScore));
}

void RunScoreReport::OnRunScoreFinal(int32_t, int64_t score) {
    OrvanEngine::RunSummary::Append(sr::Str(FinalScoreKey), static_cast<double>(score));
}

}  // namespace Game
