#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Panelkit {

// On a click ("Trigger"), while enabled: plays the tweens of group
// `tweenGroup` on the target (its own object when none is set), and on the
// target's children too with `includeChildren`, forwards or in reverse;
// with `resetOnPlay` each starts from its beginning.
class UITweenTrigger : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Panelkit", UITweenTrigger, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, target);
    SR_FIELD(int32_t, tweenGroup) = 0;
    SR_FIELD(bool, includeChildren) = false;
    SR_FIELD(bool, forward) = true;
    SR_FIELD(bool, resetOnPlay) = false;

    // The number of tweens played.
    int32_t Play();
    void Trigger();

private:
    SR_METHOD(Trigger);
};

}  // namespace Panelkit
