#pragma once
// The device's class and what depends on it: the old devices that count as
// low-end, the device's bit in the authored device masks, the named device
// features and the engine quality level chosen for the device.
#include <cstdint>
#include <string_view>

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

// The named device features, each on for the devices of its mask. An
// answer once given for a name is kept.
class DeviceFeatureTable : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(DeviceFeatureTable, OrvanEngine::ScriptBehaviour);

public:
    using EntryList = System::Collections::Generic::List<sr::Ref<DeviceMaskEntry>>;
    using AnswerCache = System::Collections::Generic::Dictionary<uint32_t, bool>;
    using NameList = System::Collections::Generic::List<sr::Ref<System::String>>;

    SR_FIELD(sr::Ref<EntryList>, entries);
    SR_NONSERIALIZED_FIELD(sr::Ref<AnswerCache>, cache);

    // Letter case aside; without a table (or an entry) the generation's default.
    static bool IsFeatureEnabled(std::string_view name);
    static bool IsFeatureEnabled(const sr::Ref<System::String>& name);
    bool Lookup(const sr::Ref<System::String>& name);
    static bool IsEnabledForDevice(const DeviceMaskEntry& entry) { return DeviceClass::Matches(entry.deviceMask); }
    // On, but on generations 8 and 9.
    static bool GetDefault();
    // A developer's switch, answered before the table.
    static void SetFeatureEnabled(std::string_view name, bool enabled);

    SR_STATIC_FIELD(sr::Ref<DeviceFeatureTable>, instance);
    SR_STATIC_FIELD(sr::Ref<AnswerCache>, switched);    // by name hash, made at first use
    SR_STATIC_FIELD(sr::Ref<NameList>, unlistedLogged);  // names without an entry, logged once

protected:
    SR_METHOD(Awake);
    void Awake();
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

// Switches the engine to the first quality level whose mask holds the
// device (the last one when none does); empty levels change nothing.
class QualityLevelSelector : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(QualityLevelSelector, OrvanEngine::ScriptBehaviour);

public:
    using EntryList = System::Collections::Generic::List<sr::Ref<DeviceMaskEntry>>;
    SR_FIELD(sr::Ref<EntryList>, levels);

    // -1 for no levels.
    int32_t Choose() const;
    void Apply();

    SR_STATIC_FIELD(bool, outsideLogged) = false;

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    void Awake() { Apply(); }
    void Start() { Apply(); }
};

}  // namespace Game
