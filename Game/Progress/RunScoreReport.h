#pragma once
// The run score's lines in a headless run's summary: the score after every
// frame in which it changed, the final score of each run at its end and,
// before it, what brought the run's points: one "source points" line per
// source that scored, then "RunScoreFinal score", so that a run's lines add
// up to its final score.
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

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(LateUpdate);
    SR_METHOD(OnRunScoreFinal);
    void Awake();
    void OnDestroy();
    void LateUpdate();
    void OnRunScoreFinal(int32_t, int64_t score);

    SR_PRIVATE_FIELD(int64_t, reportedScore) = 0;
};

}  // namespace Game
