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

// Enough runs within the day window alone.
class DailyRunsCondition : public PopupCondition {
    SR_CLASS(DailyRunsCondition, PopupCondition);

public:
    SR_FIELD(int32_t, minRunsPerDay) = -1;
    SR_NONSERIALIZED_FIELD(System::DateTime, dayWindowStart);
    SR_NONSERIALIZED_FIELD(int32_t, dayWindowStartRuns) = -1;
    SR_NONSERIALIZED_FIELD(bool, loaded) = false;
    PopupConditionKind Kind() const override { return PopupConditionKind::RunCount; }
    bool IsSatisfied() override;
    void OnShown() override;
    bool ReadConfig() override;
    void SaveState() override;
    void LoadState(const sr::Ref<SaveDataSection>& root) override;
    StringRef ToString() const override;
};

}  // namespace Game
