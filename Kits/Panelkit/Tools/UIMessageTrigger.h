#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Panelkit {

// On a click ("Trigger"), while enabled: sends `method` to the target by
// name, with this component's game object (the one clicked) as its
// argument; no receiver needed. Nothing without a target or a name.
class UIMessageTrigger : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Panelkit", UIMessageTrigger, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, target);
    SR_FIELD(sr::Ref<System::String>, method);

    void Trigger();

private:
    SR_METHOD(Trigger);
};

}  // namespace Panelkit
