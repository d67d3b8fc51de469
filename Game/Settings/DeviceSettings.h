#pragma once
// The device's class and what depends on it: the old devices that count as
// low-end, the device's bit in the authored device masks and the gate of a
// named device feature.
#include <cstdint>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class DeviceQuality : public System::Object {
    SR_CLASS(DeviceQuality, System::Object);

public:
    static bool IsLowEndDevice();
};

// Generations 0 to 16 map to one of 13 bits; every later one to 4096.
class DeviceClass : public System::Object {
    SR_CLASS(DeviceClass, System::Object);

public:
    static constexpr int32_t kNewerDevices = 4096;
    static int32_t GetDeviceBit(int32_t generation);
    static int32_t get_CurrentBit();
    // The bit is wholly within the mask.
    static bool Matches(int32_t mask) { return (get_CurrentBit() & mask) == get_CurrentBit(); }
};

// A named set of devices.
class DeviceMaskEntry : public System::Object {
    SR_CLASS(DeviceMaskEntry, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<System::String>, name);
    SR_NONSERIALIZED_FIELD(uint32_t, nameHash) = 0;  // of the name lower-cased, set when its table wakes
    SR_FIELD(bool, active) = true;
    SR_FIELD(int32_t, deviceMask) = 0;
};

// Removes its object when its named device feature is off.
class DeviceFeatureGate : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(DeviceFeatureGate, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<System::String>, featureName);

protected:
    SR_METHOD(Start);
    void Start();
};

}  // namespace Game
