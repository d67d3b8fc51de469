#include "ScriptAPI/Behaviour.h"

#include "ScriptAPI/BehaviourInternalCalls.h"

namespace OrvanEngine {

bool Behaviour::get_enabled() { return BehaviourInternalCalls::Behaviour_GetEnabled(this); }
void Behaviour::set_enabled(bool value) { BehaviourInternalCalls::Behaviour_SetEnabled(this, value); }
bool Behaviour::get_isActiveAndEnabled() { return BehaviourInternalCalls::Behaviour_GetIsActiveAndEnabled(this); }

}  // namespace OrvanEngine
