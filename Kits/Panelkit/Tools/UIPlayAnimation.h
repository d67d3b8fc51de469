#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Panelkit {

// On a click ("Trigger"), while enabled: plays the target animation (the
// one on its own object when none is set) through PanelkitTools::PlayAnimation.
class UIPlayAnimation : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Panelkit", UIPlayAnimation, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Animation>, target);
    SR_FIELD(bool, forward) = true;
    SR_FIELD(bool, enableFirst) = false;
    SR_FIELD(bool, disableAfterReverse) = false;

    void Trigger();

private:
    SR_METHOD(Trigger);
};

}  // namespace Panelkit
