#pragma once
// The player's statistics by number: each member's number is its index in
// the statistics' arrays and its name is its save key. "_Run" members are
// figures of the current run (zeroed at each run start, never saved);
// "_Launch" members are zeroed after every load.
#include <cstdint>

#include "Platform/ScriptRuntime/EnumDeclaration.h"

namespace Game {

SR_ENUM_CLASS(IntStat, int32_t, "",
    I000 = 0, I001 = 1, I002 = 2, I003 = 3, I004_Run = 4, I005 = 5, I006 = 6, I007 = 7, I008 = 8, I009 = 9,
    I010_Run = 10, I011 = 11, I012 = 12, I013 = 13, I014 = 14, I015 = 15, I016 = 16, I017_Run = 17,
    I018_Run = 18, I019 = 19, I020_Run = 20, I021 = 21, I022 = 22, I023 = 23, I024 = 24, I025 = 25, I026 = 26,
    I027 = 27, I028 = 28, I029 = 29, I030 = 30, I031 = 31, I032 = 32, I033 = 33, I034 = 34, I035 = 35,
    I036 = 36, I037 = 37, I038 = 38, I039 = 39, I040 = 40, I041 = 41, I042 = 42, I043 = 43, I044 = 44,
    I045 = 45, I046 = 46, I047 = 47, I048 = 48, I049 = 49, I050 = 50, I051 = 51, I052 = 52, I053 = 53,
    I054 = 54, I055 = 55, I056 = 56, I057 = 57, I058 = 58, I059_Run = 59, I060 = 60, I061 = 61, I062 = 62,
    I063 = 63, I064 = 64, I065 = 65, I066 = 66, I067 = 67, I068 = 68, I069 = 69, I070 = 70, I071 = 71,
    I072 = 72, I073 = 73, I074 = 74, I075 = 75, I076 = 76, I077 = 77, I078_Launch = 78, I079_Run = 79,
    I080_Run = 80, I081 = 81, I082 = 82, I083 = 83, I084 = 84, I085 = 85, I086 = 86, I087 = 87, I088 = 88,
    I089 = 89, I090 = 90, I091 = 91, I092 = 92, I093 = 93, I094 = 94, I095 = 95, I096 = 96, I097 = 97,
    I098 = 98, I099 = 99, I100 = 100, I101 = 101, I102 = 102, I103 = 103, I104 = 104, I105_Run = 105,
    I106 = 106, I107_Run = 107, I108 = 108, I109 = 109, I110 = 110, I111 = 111, I112 = 112, I113 = 113,
    I114 = 114, I115_Run = 115, I116 = 116, I117 = 117, I118 = 118, I119 = 119, I120 = 120, I121 = 121,
    I122 = 122, I123 = 123, I124 = 124, I125 = 125, I126_Run = 126, I127 = 127, I128_Run = 128, I129 = 129,
    I130_Run = 130, I131 = 131, I132 = 132, I133 = 133, I134 = 134, I135 = 135, I136 = 136, I137 = 137,
    I138 = 138, I139 = 139, I140 = 140);

SR_ENUM_CLASS(LongStat, int32_t, "",
    L00 = 0, L01 = 1, L02 = 2, L03 = 3, L04 = 4, L05 = 5, L06 = 6, L07 = 7, L08 = 8, L09 = 9, L10 = 10,
    L11 = 11);

SR_ENUM_CLASS(FloatStat, int32_t, "",
    F00 = 0, F01 = 1, F02 = 2, F03 = 3, F04 = 4, F05 = 5, F06 = 6, F07_Run = 7, F08 = 8, F09 = 9, F10 = 10,
    F11 = 11, F12 = 12, F13 = 13, F14 = 14, F15 = 15, F16 = 16, F17 = 17, F18 = 18, F19 = 19, F20 = 20,
    F21 = 21, F22 = 22, F23 = 23, F24 = 24, F25 = 25);

SR_ENUM_CLASS(DateStat, int32_t, "",
    D0 = 0, D1 = 1);

// A statistic code reads by name: its enumeration member, and its number
// wherever the statistics' calls take one (PlayerStats::GetStat(Stats::LoadCount)).
template<class E>
struct StatName {
    E member;
    constexpr operator int32_t() const { return static_cast<int32_t>(member); }
};

// The statistics that more than one part of the game reads, each under one
// name. A statistic that one class alone reads keeps its constant there.
namespace Stats {
// Runs played (a run in the first-run tutorial counts only the first time).
inline constexpr StatName<IntStat> RunsPlayed{IntStat::I000};
inline constexpr StatName<IntStat> FirstTimeFlag{IntStat::I071};      // set once, on a first-time event
inline constexpr StatName<IntStat> BonusGrants{IntStat::I084};        // second-currency bonuses granted
// Loads of the save data: launches and reloads.
inline constexpr StatName<IntStat> LoadCount{IntStat::I096};
inline constexpr StatName<IntStat> TimeModeEntries{IntStat::I108};    // the timed spring mode, entered
inline constexpr StatName<IntStat> TutorialCompleted{IntStat::I109};  // the tutorial sequence, finished
inline constexpr StatName<IntStat> VideoRevivesAfterStore{IntStat::I140};
inline constexpr StatName<FloatStat> RunDistance{FloatStat::F07_Run};   // the distance of this run
inline constexpr StatName<FloatStat> MapDistance{FloatStat::F22};       // the distance counted toward the map's goals
inline constexpr StatName<FloatStat> MapRunDistance{FloatStat::F24};    // this run's distance on the map
}  // namespace Stats

}  // namespace Game
