#pragma once
// The run score's lines in a headless run's summary: the score after every
// frame in which it changed, the final score of each run at its end and,
// before it, what brought the run's points: one "source points" line per
// source that scored, then "RunScoreFinal score", so that a run's lines add
// up to its final score. The loadout's score boosts are told as they
// score: "frame=N row R" for each row used, "frame=N kind K +A" for each
// award of the bonus kinds (2 to 5).
#include <cstdint>
#include <string_view>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class RunScoreReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RunScoreReport, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view ScoresKey = "run scores";
    static constexpr std::string_view FinalScoreKey = "RunScoreFinal";
    static constexpr std::string_view SourcesKey = "run score events";
    static constexpr std::string_view RowsUsedKey = "loadout rows used";
    static constexpr std::string_view BonusAwardsKey = "score bonus awards";

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(LateUpdate);
    SR_METHOD(OnRunScoreFinal);
    SR_METHOD(OnLoadoutItemTriggered);
    SR_METHOD(OnScoreAdded);
    void Awake();
    void OnDestroy();
    void LateUpdate();
    void OnRunScoreFinal(int32_t, int64_t score);
    void OnLoadoutItemTriggered(int32_t row);
    void OnScoreAdded(int32_t amount, int32_t kind, bool);

    SR_PRIVATE_FIELD(int64_t, reportedScore) = 0;
};

}  // namespace Game
