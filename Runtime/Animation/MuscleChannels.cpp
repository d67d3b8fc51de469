#include "Runtime/Animation/MuscleChannels.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Core/Misc/CRC32.h"

namespace {

const char* const kFingerNames[5] = {"Thumb", "Index", "Middle", "Ring", "Little"};
const char* const kPhalanxNames[3] = {"Proximal", "Intermediate", "Distal"};
const char* const kFingerMuscleNames[4] = {"1 Stretched", "Spread", "2 Stretched", "3 Stretched"};
const char* const kHumanBoneNames[24] = {
    "Hips",          "LeftUpperLeg",  "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot",
    "RightFoot",     "Spine",         "Chest",         "Neck",         "Head",          "LeftShoulder",
    "RightShoulder", "LeftUpperArm",  "RightUpperArm", "LeftLowerArm", "RightLowerArm", "LeftHand",
    "RightHand",     "LeftToes",      "RightToes",     "LeftEye",      "RightEye",      "Jaw"};
const char* const kMuscleNames[52] = {
    "Spine Front-Back", "Spine Left-Right", "Spine Twist Left-Right", "Chest Front-Back", "Chest Left-Right",
    "Chest Twist Left-Right", "Neck Nod Down-Up", "Neck Tilt Left-Right", "Neck Turn Left-Right",
    "Head Nod Down-Up", "Head Tilt Left-Right", "Head Turn Left-Right", "Left Eye Down-Up", "Left Eye In-Out",
    "Right Eye Down-Up", "Right Eye In-Out", "Jaw Close", "Jaw Left-Right", "Left Upper Leg Front-Back",
    "Left Upper Leg In-Out", "Left Upper Leg Twist In-Out", "Left Lower Leg Stretch", "Left Lower Leg Twist In-Out",
    "Left Foot Up-Down", "Left Foot Twist In-Out", "Left Toes Up-Down", "Right Upper Leg Front-Back",
    "Right Upper Leg In-Out", "Right Upper Leg Twist In-Out", "Right Lower Leg Stretch",
    "Right Lower Leg Twist In-Out", "Right Foot Up-Down", "Right Foot Twist In-Out", "Right Toes Up-Down",
    "Left Shoulder Down-Up", "Left Shoulder Front-Back", "Left Arm Down-Up", "Left Arm Front-Back",
    "Left Arm Twist In-Out", "Left Forearm Stretch", "Left Forearm Twist In-Out", "Left Hand Down-Up",
    "Left Hand In-Out", "Right Shoulder Down-Up", "Right Shoulder Front-Back", "Right Arm Down-Up",
    "Right Arm Front-Back", "Right Arm Twist In-Out", "Right Forearm Stretch", "Right Forearm Twist In-Out",
    "Right Hand Down-Up", "Right Hand In-Out"};
const char* const kKnownNames[kKnownNameCount] = {
    "T", "Q", "S", "A", "B", "C", "D", "E", "X", "Y", "Z", "W", "Result", "Min", "Max", "Value", "MinMin", "MinMax",
    "MaxMin", "MaxMax", "In", "Out", "RangeA", "RangeB", "RangeC", "RangeD", "RangeE", "WeightA", "WeightB",
    "WeightC", "WeightD", "WeightE", "OutA", "OutB", "OutC", "OutD", "OutE", "Num", "Den", "Rem", "DampTime",
    "DeltaTime", "PreviousValue", "GravityWeight", "SrcRefX", "DstRefX", "SrcPivotX", "DstPivotX", "RefWeight",
    "PivotWeight", "XI", "XO", "Condition", "StateTime", "StateSpeed", "StateExitTime", "DoTransition",
    "NextStateStartTime", "TransitionDuration", "TransitionOffset", "TransitionStartTime", "StateMachineWeight",
    "TransitionTime", "BlendWeight", "StateWeight", "StabilizeFeet", "RootX", "LeftFoot.WeightT",
    "LeftFoot.WeightR", "RightFoot.WeightT", "RightFoot.WeightR", "ComputeSource", "LookAt", "LeftFootX",
    "RightFootX", "LeftFootSpeedT", "LeftFootSpeedQ", "RightFootSpeedT", "RightFootSpeedQ", "LeftFootStableT",
    "LeftFootStableQ", "RightFootStableT", "RightFootStableQ", "RootSpeedT", "RootSpeedQ", "RootStableT",
    "RootStableQ", "LeftFootProjX", "RightFootProjX", "PlantFeet", "LeftFootSafeX", "RightFootSafeX", "PositionX",
    "PositionY", "PositionZ", "QuaternionX", "QuaternionY", "QuaternionZ", "QuaternionW", "ScaleX", "ScaleY",
    "ScaleZ", "DynamicCurve"};
const char* const kMotionRootNames[14] = {"MotionT.x", "MotionT.y", "MotionT.z", "MotionQ.x", "MotionQ.y",
                                          "MotionQ.z", "MotionQ.w", "RootT.x",   "RootT.y",   "RootT.z",
                                          "RootQ.x",   "RootQ.y",   "RootQ.z",   "RootQ.w"};
const int kGoalBones[4] = {5, 6, 17, 18};

char s_ChannelNames[kMuscleChannelCount][kChannelNameCapacity];
MuscleChannelHash s_ChannelHashes[kMuscleChannelCount];

// Appends with the buffer's bound and a terminating zero in the last character.
void Append(char* buffer, const char* text) {
    const size_t used = std::strlen(buffer);
    if (used < kChannelNameCapacity - 1) std::strncat(buffer, text, kChannelNameCapacity - 1 - used);
    buffer[kChannelNameCapacity - 1] = 0;
}

void Compose(int channel, std::initializer_list<const char*> parts) {
    char* buffer = s_ChannelNames[channel];
    buffer[0] = 0;
    for (const char* part : parts) Append(buffer, part);
}

}  // namespace

void InitializeMuscleChannelNames() {
    int channel = 0;
    for (const char* name : kMotionRootNames) Compose(channel++, {name});
    static const char* const kT[3] = {".x", ".y", ".z"};
    static const char* const kQ[4] = {".x", ".y", ".z", ".w"};
    for (int bone : kGoalBones) {
        for (const char* axis : kT) Compose(channel++, {kHumanBoneNames[bone], "T", axis});
        for (const char* axis : kQ) Compose(channel++, {kHumanBoneNames[bone], "Q", axis});
    }
    for (const char* muscle : kMuscleNames) Compose(channel++, {muscle});
    for (const char* hand : {"LeftHand.", "RightHand."})
        for (const char* finger : kFingerNames)
            for (const char* muscle : kFingerMuscleNames) Compose(channel++, {hand, finger, ".", muscle});

    for (int i = 0; i < kMuscleChannelCount; ++i) s_ChannelHashes[i] = {i, ComputeCRC32(s_ChannelNames[i])};
    std::sort(std::begin(s_ChannelHashes), std::end(s_ChannelHashes),
              [](const MuscleChannelHash& a, const MuscleChannelHash& b) { return a.hash < b.hash; });
}

const char* GetMuscleChannelName(int channel) { return s_ChannelNames[channel]; }
const MuscleChannelHash* GetMuscleChannelHashTable() { return s_ChannelHashes; }

int32_t FindMuscleChannelByHash(uint32_t hash) {
    const MuscleChannelHash* end = s_ChannelHashes + kMuscleChannelCount;
    const MuscleChannelHash* it = std::lower_bound(
        static_cast<const MuscleChannelHash*>(s_ChannelHashes), end, hash, [](const MuscleChannelHash& entry, uint32_t h) { return entry.hash < h; });
    return it != end && it->hash == hash ? it->channel : -1;
}

const char* GetFingerName(int finger) { return kFingerNames[finger]; }
const char* GetPhalanxName(int phalanx) { return kPhalanxNames[phalanx]; }
const char* GetFingerMuscleName(int fingerMuscle) { return kFingerMuscleNames[fingerMuscle]; }
const char* GetHumanBoneName(int bone) { return kHumanBoneNames[bone]; }
const char* GetMuscleName(int muscle) { return kMuscleNames[muscle]; }
const char* GetKnownName(int index) { return kKnownNames[index]; }

uint32_t GetKnownNameHash(int index) {
    struct Table {
        uint32_t hashes[kKnownNameCount];
        Table() {
            for (int i = 0; i < kKnownNameCount; ++i) hashes[i] = ComputeCRC32(kKnownNames[i]);
        }
    };
    static const Table table;
    return table.hashes[index];
}

namespace {
std::vector<std::string>* s_HumanNames = nullptr;
std::vector<const char*> s_MuscleNameList, s_BoneNameList;
}  // namespace

void InitializeHumanNameLists() {
    CleanupHumanNameLists();
    s_HumanNames = new std::vector<std::string>();
    std::vector<std::string>& names = *s_HumanNames;
    names.reserve(kHumanMuscleNameCount + kHumanBoneNameCount);
    for (const char* muscle : kMuscleNames) names.emplace_back(muscle);
    for (const char* side : {"Left ", "Right "})
        for (const char* finger : kFingerNames)
            for (const char* muscle : kFingerMuscleNames) names.push_back(std::string(side) + finger + " " + muscle);
    for (const char* bone : kHumanBoneNames) names.emplace_back(bone);
    for (const char* side : {"Left ", "Right "})
        for (const char* finger : kFingerNames)
            for (const char* phalanx : kPhalanxNames) names.push_back(std::string(side) + finger + " " + phalanx);
    for (int i = 0; i < kHumanMuscleNameCount; ++i) s_MuscleNameList.push_back(names[size_t(i)].c_str());
    for (int i = 0; i < kHumanBoneNameCount; ++i)
        s_BoneNameList.push_back(names[size_t(kHumanMuscleNameCount + i)].c_str());
}

void CleanupHumanNameLists() {
    s_MuscleNameList.clear();
    s_BoneNameList.clear();
    delete s_HumanNames;
    s_HumanNames = nullptr;
}

const char* const* GetHumanMuscleNameList() { return s_HumanNames ? s_MuscleNameList.data() : nullptr; }
const char* const* GetHumanBoneNameList() { return s_HumanNames ? s_BoneNameList.data() : nullptr; }
