#pragma once
// What the menus ask of the store in its least form: the per-object
// feature gate a screen may carry. The store fills its behaviour.
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Whether the feature of the object it sits on may be opened.
class FeatureGateFlag : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FeatureGateFlag, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<System::String>, featureId);
    SR_FIELD(bool, allowed) = true;
};

}  // namespace Game
