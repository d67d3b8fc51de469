#pragma once
#include <cstdint>

#include "Game/Popups/PopupCondition.h"
#include "Game/Popups/PopupTriggers.h"
#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

// The runs (statistic 0) since each show, in total and within a day window,
// and a floor on statistic 1.
class RunPacingCondition : public PopupCondition {
    SR_CLASS(RunPacingCondition, PopupCondition);

public:
    SR_FIELD(int32_t, minTotalRuns) = -1;
    SR_FIELD(int32_t, minRunsSinceShown) = -1;
    SR_FIELD(int32_t, statThreshold) = -1;
    SR_FIELD(int32_t, minRunsPerDay) = -1;
    SR_NONSERIALIZED_FIELD(System::DateTime, dayWindowStart);
    SR_NONSERIALIZED_FIELD(int32_t, dayWindowStartRuns) = -1;
    SR_NONSERIALIZED_FIELD(bool, loaded) = false;
    SR_NONSERIALIZED_FIELD(int32_t, lastShownRuns) = -1;
    PopupConditionKind Kind() const override { return PopupConditionKind::RunCount; }
    bool IsSatisfied() override;
    void OnShown() override;
    bool ReadConfig() override;
    void SaveState() override;
    void LoadState(const sr::Ref<SaveDataSection>& root) override;
    StringRef ToString() const override;
    static int32_t Runs();
};

}  // namespace Game
