#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Settings/DeviceSettings.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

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

}  // namespace Game
