#pragma once
// What the store and the settings ask of the upgrade tables, the age gate
// and the native bindings, each in the least form they need. Each class keeps the name and the calls its owner will
// give it; the owner fills the body.
#include <cstdint>

#include "Game/Boosts/PowerupGenerator.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The native side's feature switches: each call, "name=0|1", in order.
class NativeFeatureBinding : public System::Object {
    SR_CLASS(NativeFeatureBinding, System::Object);

public:
    using CallList = System::Collections::Generic::List<sr::Ref<System::String>>;
    static void ageBlockFeature(const sr::Ref<System::String>& name, bool blocked);
    SR_STATIC_FIELD(sr::Ref<CallList>, calls);  // made at first use
};

}  // namespace Game
