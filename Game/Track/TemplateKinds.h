#pragma once
// What the cells of a gameplay template name, and the words of the
// templates' texts.
#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// What a template element spawns; a combination leaves the choice to the
// placement. The run's records also use ObjectSideRun, PadObject and
// DistanceMarker.
SR_FLAGS_CLASS(TrackObjectKind, int32_t, "", None = 0, EnemyA = 0x1, EnemyB = 0x2, SideEnemy = 0x4,
               PatternA = 0x8, PatternB = 0x10, PatternC = 0x20, PatternD = 0x40, PatternE = 0x80,
               TrailLane = 0x100, PatternF = 0x200, ObjectSideRun = 0x400, PowerupA = 0x800, Barrier = 0x1000,
               Spring = 0x2000, PadObject = 0x4000, PowerupB = 0x8000, ChallengeA = 0x10000, PowerupC = 0x20000,
               DistanceMarker = 0x40000, Collectible = 0x80000, Reserved = 0x100000, ChallengeB = 0x200000);

SR_ENUM_CLASS(CellSlot, int32_t, "", LeftSide = 0, LeftLane = 1, MiddleLane = 2, RightLane = 3, RightSide = 4);

SR_ENUM_CLASS(TemplateTag, int32_t, "", Ordinary = 0, Stage = 1, Introduction = 2, End = 3, Bonus = 4,
              AlternationTransition = 5, FallFiller = 6, SlopeTransition = 7, Tutorial = 8);

namespace TemplateKinds {
inline constexpr int32_t Enemies = 0x3;
inline constexpr int32_t Patterns = 0x2F8;
inline constexpr int32_t JoinablePatterns = 0xF0;
inline constexpr int32_t PatternSizeA = 0x23B;
inline constexpr int32_t PatternSizeB = 0x62;
inline constexpr int32_t Powerups = 0x28800;
// What stands in a lane's way: enemies, patterns (walls, crates) and a
// lane without floor.
inline constexpr int32_t Obstacles = Enemies | Patterns | int32_t(TrackObjectKind::Barrier);
inline constexpr int32_t kSpringKind = int32_t(TrackObjectKind::Spring);
inline constexpr int32_t kBarrierKind = int32_t(TrackObjectKind::Barrier);
}  // namespace TemplateKinds

namespace TemplateNames {
inline constexpr std::string_view UnknownKind = "Unknown";
inline constexpr std::string_view EnemiesName = "Enemies";
inline constexpr std::string_view EnemyBAndPatternDName = "EnemyBOrPatternD";
inline constexpr std::string_view EnemiesOrPatternsName = "EnemiesOrPatterns";
inline constexpr std::string_view VariantSeparator = ":";
inline constexpr std::string_view CellOpen = "[";
inline constexpr std::string_view CellSeparator = "|";
inline constexpr std::string_view CellClose = "]";
inline constexpr std::string_view Unbounded = "any";
inline constexpr std::string_view RangeSeparator = "..";
inline constexpr std::string_view TemplateOpen = "Template ";
inline constexpr std::string_view TemplateSeparator = " / ";
inline constexpr std::string_view TagSeparator = ", ";

inline std::string Text(std::string_view view) { return std::string(view); }
}  // namespace TemplateNames

}  // namespace Game
