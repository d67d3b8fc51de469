#include "Game/Progress/RunScoreReport.h"

#include "Game/Progress/SessionState.h"
#include "Game/Framework/EventBus.h"
#include "ScriptAPI/RunSummary.h"

#include <string>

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
    if (const sr::Ref<SessionState> session = SessionState::get_Instance(); session != nullptr) {
        for (size_t i = 0; i < SessionState::ScoreSourceLabels.size(); ++i) {
            const int64_t points = session->ScoredBy(static_cast<ScoreSource>(i));
            if (points == 0) continue;
            OrvanEngine::RunSummary::Append(
                sr::Str(SourcesKey), sr::Str(std::string(SessionState::ScoreSourceLabels[i]) + " " + std::to_string(points)));
        }
    }
    OrvanEngine::RunSummary::Append(sr::Str(SourcesKey),
                                    sr::Str(std::string(FinalScoreKey) + " " + std::to_string(score)));
}

}  // namespace Game
