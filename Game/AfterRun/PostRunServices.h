#pragma once
// What the results screen asks of the rest of the game, each in the least
// form it needs: the first-runs mark, the one-time prompts, the progress
// records and the run-count analytics.
// Each keeps the name and the calls its owner will give it; the owner fills
// the body.
#include <cstdint>
#include <functional>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// Set by the results screen while the player is within the first runs on a
// device that is not a low-end one.
class FirstRunsMark : public System::Object {
    SR_CLASS(FirstRunsMark, System::Object);

public:
    SR_STATIC_FIELD(bool, firstRuns) = false;
};

// The one-time prompts after a run (kind 3 after a new best, kind 2 after
// beating the top rival): none is taken until the prompt screens come.
class ResultsPrompts : public System::Object {
    SR_CLASS(ResultsPrompts, System::Object);

public:
    static bool Accepts(int32_t kind) { return accepts && accepts(kind); }
    static inline std::function<bool(int32_t)> accepts;
};

// The current progress record: a map stage (with a reward due) or a plain
// stage; none until the progress screens come.
class ProgressRecord : public System::Object {
    SR_CLASS(ProgressRecord, System::Object);

public:
    static constexpr int32_t kMapStage = 1;
    static constexpr int32_t kStage = 2;
    SR_NONSERIALIZED_FIELD(int32_t, flags) = 0;
    SR_NONSERIALIZED_FIELD(bool, rewardDue) = false;
    // Whether the menus may show start-up pop-ups over it, and whether it is
    // still in its first-run state.
    SR_NONSERIALIZED_FIELD(bool, allowsPopups) = false;
    SR_NONSERIALIZED_FIELD(bool, firstRun) = false;
};

class ProgressRecords : public System::Object {
    SR_CLASS(ProgressRecords, System::Object);

public:
    static sr::Ref<ProgressRecord> GetCurrent() { return current; }
    static void Update(const sr::Ref<ProgressRecord>&) { ++updates; }
    // Whether the progress screen keeps the near-best notice to itself.
    static bool ScreenCondition() { return screenCondition; }
    SR_STATIC_FIELD(sr::Ref<ProgressRecord>, current);
    SR_STATIC_FIELD(int32_t, updates) = 0;
    SR_STATIC_FIELD(bool, screenCondition) = false;
};

// The results screen's analytics: one event for each of the player's first
// three runs.
class ResultsAnalytics : public System::Object {
    SR_CLASS(ResultsAnalytics, System::Object);

public:
    static void LogRunCount();
};

}  // namespace Game
