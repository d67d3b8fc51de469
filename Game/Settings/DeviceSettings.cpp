#include "Game/Settings/DeviceSettings.h"

#include "Game/Settings/DeviceFeatureTable.h"
#include "ScriptAPI/WWW.h"

namespace Game {

namespace {

constexpr int32_t kLowEndGenerations[] = {1, 2, 3, 8, 11, 4, 5, 6, 9, 14, 7};
// Bits of generations 0 to 16.
constexpr int32_t kDeviceBits[] = {4096, 1, 1, 2, 1, 1, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 64, 2048};

}  // namespace

bool DeviceQuality::IsLowEndDevice() {
    for (int32_t generation : kLowEndGenerations)
        if (OrvanEngine::iPhone::get_generation() == generation) return true;
    return false;
}

int32_t DeviceClass::GetDeviceBit(int32_t generation) {
    if (generation < 0 || generation >= int32_t(std::size(kDeviceBits))) return kNewerDevices;
    return kDeviceBits[generation];
}

int32_t DeviceClass::get_CurrentBit() { return GetDeviceBit(OrvanEngine::iPhone::get_generation()); }

// The feature table.

void DeviceFeatureGate::Start() {
    if (!DeviceFeatureTable::IsFeatureEnabled(featureName != nullptr ? featureName : sr::Str("")))
        OrvanEngine::Object::Destroy(get_gameObject());
}

// The quality level.

}  // namespace Game
