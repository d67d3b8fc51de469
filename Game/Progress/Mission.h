#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Framework/Singleton.h"
#include "Game/Progress/Missions.h"
#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// One of the three slots.
class Mission : public System::Object {
    SR_CLASS(Mission, System::Object);

public:
    Mission();
    explicit Mission(int32_t slot);
    SR_NONSERIALIZED_FIELD(int32_t, index) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<MissionDefinition>, definition);
    SR_NONSERIALIZED_FIELD(sr::Ref<MissionProgress>, progress);
    SR_NONSERIALIZED_FIELD(sr::Ref<MissionTracking>, tracking);

    bool IsCompleted() const { return progress->HasFlag(MissionProgressFlags::Completed); }
    MissionType get_Type() const { return definition->type; }
    // The start plus the target in stat units: floats times 10000, days in
    // ticks, tenfold counters where the tracking says so.
    int64_t get_TargetValue() const;
    // 1 for null or completed; else the share of the way from the start to
    // the target, clamped to 0..1.
    static float GetProgressFraction(const sr::Ref<Mission>& mission);
    float GetProgressFraction() const;
    static float GetDisplayedFraction(const sr::Ref<Mission>& mission);
    // (completions mod 3) / 3.
    static float GetLevelFraction();
    // The tracking of a type (kind, statistic, flags); a type outside 0..52
    // leaves it.
    static void ApplyTrackingForType(const sr::Ref<Mission>& mission);
    static void SetTracking(const sr::Ref<Mission>& mission, StatKind kind, int32_t statId,
                            MissionTrackingFlags flags);
};

}  // namespace Game
