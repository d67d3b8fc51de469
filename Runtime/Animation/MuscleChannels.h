#pragma once
#include <cstdint>

// The 134 muscle channels a humanoid clip animates, the name tables they and
// the avatars' bone and muscle names come from, and the known value names
// whose hashes serve as value IDs. The getters index without range test.
constexpr int kMuscleChannelCount = 134;
constexpr int kKnownNameCount = 103;
constexpr int kChannelNameCapacity = 128;

struct MuscleChannelHash {
    int32_t channel;
    uint32_t hash;
};

// Builds the channel names and their hash table (sorted by hash, unsigned).
void InitializeMuscleChannelNames();
const char* GetMuscleChannelName(int channel);
// The channel hash table, kMuscleChannelCount pairs.
const MuscleChannelHash* GetMuscleChannelHashTable();
// The channel whose name hashes to hash, or -1 (bisection of the table).
int32_t FindMuscleChannelByHash(uint32_t hash);

const char* GetFingerName(int finger);
const char* GetPhalanxName(int phalanx);
const char* GetFingerMuscleName(int fingerMuscle);
const char* GetHumanBoneName(int bone);
const char* GetMuscleName(int muscle);
const char* GetKnownName(int index);
uint32_t GetKnownNameHash(int index);

// Index of "GravityWeight" among the known names.
constexpr int kKnownNameGravityWeight = 43;

// The human model's 92 muscle names (the 52 body muscles, then each hand's
// 20 finger muscles as "Left Thumb 1 Stretched" ...) and 54 bone names (the
// 24 body bones, then each hand's 15 as "Left Thumb Proximal" ...), built
// by the animator's class start-up and freed at its clean-up.
constexpr int kHumanMuscleNameCount = 92;
constexpr int kHumanBoneNameCount = 54;
void InitializeHumanNameLists();
void CleanupHumanNameLists();
// Null outside start-up and clean-up.
const char* const* GetHumanMuscleNameList();
const char* const* GetHumanBoneNameList();
