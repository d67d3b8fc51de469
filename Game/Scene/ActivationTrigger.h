#pragma once
// A scene trigger: when a collider enters its volume, or when Activate
// reaches it by message, it acts once on a target after a number of
// activations. Broadcast sends Activate down the target's hierarchy, so
// triggers chain.
#include <cstdint>
#include <string_view>

#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace OrvanEngine {
class Collider;
}

namespace Game {

SR_ENUM_CLASS(ActivationMode, int32_t, "", Broadcast = 0, Replace = 1, Activate = 2, Enable = 3, Animate = 4,
              Deactivate = 5);

class ActivationTrigger : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ActivationTrigger, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view ActivateMessage = "Activate";

    SR_FIELD(int32_t, Action) = static_cast<int32_t>(ActivationMode::Activate);
    SR_FIELD(sr::Ref<OrvanEngine::Object>, Target);  // none: the trigger's own object
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, Source);
    SR_FIELD(int32_t, TriggerCount) = 1;
    SR_FIELD(bool, RepeatTrigger) = false;

    // One activation: acts when the count reaches exactly 0, or on every
    // activation with RepeatTrigger (the count goes on below 0).
    SR_METHOD(Activate);
    void Activate();

protected:
    SR_METHOD(OnTriggerEnter);
    void OnTriggerEnter(const sr::Ref<OrvanEngine::Collider>& other);
};

}  // namespace Game
