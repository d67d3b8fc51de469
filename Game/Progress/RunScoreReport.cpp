#include "Game/Progress/RunScoreReport.h"

#include "Game/Progress/SessionState.h"
#include "Game/Framework/EventBus.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"

#include <string>

namespace Game {

namespace {

void AppendAtFrame(std::string_view key, const std::string& text) {
    OrvanEngine::RunSummary::Append(
        sr::Str(key), sr::Str("frame=" + std::to_string(OrvanEngine::Time::get_frameCount()) + " " + text));
}

}  // namespace

void RunScoreReport::Awake() {
    EventBus::Listen<Events::RunScoreFinal, Events::LoadoutItemTriggered, Events::ScoreAdded>(
        sr::Ref<System::Object>(this));
}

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

void RunScoreReport::OnLoadoutItemTriggered(int32_t row) {
    if (OrvanEngine::RunSummary::get_isRecording()) AppendAtFrame(RowsUsedKey, "row " + std::to_string(row));
}

void RunScoreReport::OnScoreAdded(int32_t amount, int32_t kind, bool) {
    if (!OrvanEngine::RunSummary::get_isRecording() || kind < static_cast<int32_t>(ScoreKind::ChainBonus)) return;
    AppendAtFrame(BonusAwardsKey, "kind " + std::to_string(kind) + " +" + std::to_string(amount));
}

}  // namespace Game
