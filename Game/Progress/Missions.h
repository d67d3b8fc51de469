#pragma once
// The player's three active missions: goals measured on the player's
// statistics, some within a single run. Every three completions raise the
// mission level; a completed mission stays in its slot until the mission
// panel replaces it with the next one, first from the hand-ordered list,
// then generated from the templates with targets growing by level. The
// manager keeps its whole state in the save data (28 keys, version 4) and
// converts the three older layouts.
#include <cstdint>
#include <string_view>

#include "Game/Framework/Singleton.h"
#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Panelkit {
class UILabel;
}

namespace Game {

class Mission;

SR_ENUM_CLASS(StatKind, int32_t, "", IntCounter = 0, LongCounter = 1, FloatValue = 2, TimeStamp = 3);
SR_ENUM_CLASS(MissionTrackingFlags, int32_t, "", None = 0, Custom = 1, PerRun = 2, TrackInFrontEnd = 4,
              TargetTimesTen = 8, CountFromZero = 16);
SR_ENUM_CLASS(MissionProgressFlags, int32_t, "", None = 0, Completed = 1, LegacyCompleted = 2, Baselined = 4,
              Skipped = 8);
SR_ENUM_CLASS(MissionType, int32_t, "", M00 = 0, M01 = 1, M02 = 2, M03 = 3, M04 = 4, M05 = 5, M06 = 6, M07 = 7,
              M08 = 8, M09 = 9, M10 = 10, M11 = 11, M12 = 12, M13 = 13, M14 = 14, M15 = 15, M16 = 16, M17 = 17,
              M18 = 18, M19 = 19, M20 = 20, M21 = 21, M22 = 22, M23 = 23, M24 = 24, M25 = 25, M26 = 26, M27 = 27,
              M28 = 28, M29 = 29, M30 = 30, M31 = 31, M32 = 32, M33 = 33, M34 = 34, M35 = 35, M36 = 36, M37 = 37,
              M38 = 38, M39 = 39, M40 = 40, M41 = 41, M42 = 42, M43 = 43, M44 = 44, M45 = 45, M46 = 46, M47 = 47,
              M48 = 48, M49 = 49, M50 = 50, M51 = 51, M52 = 52);

namespace MissionNames {
// "Mission<slot><field>", the fields in the order they are written.
inline constexpr std::string_view SlotFields[] = {"Type", "Target", "SkipCost", "SingleRun",
                                                  "Start", "Current", "Displayed", "Flags"};
inline constexpr int32_t SaveVersion = 4;
inline constexpr std::string_view FallbackText = "A NEW MISSION";
// A description whose number is always five, whatever the target.
inline constexpr std::string_view FiveText = "Complete {0} runs in a row";
inline constexpr std::string_view IdSeparator = "_";
inline constexpr std::string_view AnalyticsEvent = "mission_result";
inline constexpr std::string_view NativeEvent = "MissionResult";
inline constexpr std::string_view CompletedResult = "completed";
inline constexpr std::string_view SkippedResult = "skipped";
}  // namespace MissionNames

class MissionDefinition : public System::Object {
    SR_CLASS(MissionDefinition, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(MissionType, type) = MissionType::M00;
    SR_FIELD(int32_t, target) = 0;
    SR_FIELD(bool, singleRun) = false;
    SR_FIELD(int32_t, skipCost) = 1;
    SR_FIELD(sr::Ref<System::String>, textKey);
    SR_FIELD(sr::Ref<System::String>, iconName);
    void CopyFrom(const MissionDefinition& other);
};

class MissionTemplate : public System::Object {
    SR_CLASS(MissionTemplate, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(MissionType, type) = MissionType::M00;
    SR_FIELD(int32_t, baseTarget) = 0;
    SR_FIELD(int32_t, maxTarget) = 0;
    SR_FIELD(float, growthPerLevel) = 0.05f;
    SR_FIELD(int32_t, roundTo) = 1;
    SR_FIELD(bool, allowSingleRun) = false;
    SR_FIELD(float, singleRunChance) = 0.5f;
    SR_FIELD(float, singleRunFactor) = 0.33f;
    SR_FIELD(sr::Ref<System::String>, textKey);
    SR_FIELD(sr::Ref<System::String>, iconName);
};

class MissionTracking : public System::Object {
    SR_CLASS(MissionTracking, System::Object);

public:
    SR_NONSERIALIZED_FIELD(StatKind, kind) = StatKind::IntCounter;
    SR_NONSERIALIZED_FIELD(int32_t, statId) = 0;
    SR_NONSERIALIZED_FIELD(MissionTrackingFlags, flags) = MissionTrackingFlags::None;
    bool HasFlag(MissionTrackingFlags value) const { return (int32_t(flags) & int32_t(value)) == int32_t(value); }
};

class MissionProgress : public System::Object {
    SR_CLASS(MissionProgress, System::Object);

public:
    SR_NONSERIALIZED_FIELD(int64_t, startValue) = 0;
    SR_NONSERIALIZED_FIELD(int64_t, currentValue) = 0;
    SR_NONSERIALIZED_FIELD(float, displayedFraction) = 0.f;
    SR_NONSERIALIZED_FIELD(MissionProgressFlags, flags) = MissionProgressFlags::None;
    bool HasFlag(MissionProgressFlags value) const { return (int32_t(flags) & int32_t(value)) == int32_t(value); }
    void SetFlag(MissionProgressFlags value) { flags = MissionProgressFlags(int32_t(flags) | int32_t(value)); }
    void ClearFlag(MissionProgressFlags value) { flags = MissionProgressFlags(int32_t(flags) & ~int32_t(value)); }
};

// A mission's description on a label.
class MissionText : public System::Object {
    SR_CLASS(MissionText, System::Object);

public:
    // The text of the definition's key (through the label's localized-label
    // companion; for a label without one, the loaded string table's, or the
    // key itself before one is loaded), formatted with the target; the
    // fallback text where the key gives none.
    static sr::Ref<System::String> GetDescription(const sr::Ref<Mission>& mission,
                                                  const sr::Ref<Panelkit::UILabel>& label);
    static void ApplyDescription(const sr::Ref<Mission>& mission, const sr::Ref<Panelkit::UILabel>& label);
};

}  // namespace Game

// Mission needs the records above whole; it comes after them, so that what
// includes this header sees the whole Mission as before.
#include "Game/Progress/Mission.h"
