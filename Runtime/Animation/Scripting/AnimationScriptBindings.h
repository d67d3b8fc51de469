#pragma once
#include <string>
#include <vector>

#include "Runtime/Scripting/ScriptingTypes.h"

class AnimationState;
class ModuleRegistry;

// Registers the animation module, then the internal calls of the legacy
// animation script classes, in one list in the order of
// AnimationScriptingCallNames().
void RegisterAnimationScriptingModule(ModuleRegistry& registry);
// Registers the calls alone (the internal-calls hook), and lets states clear
// their script objects when they go.
void RegisterAnimationInternalCalls();
// The names registered, in registration order.
const std::vector<std::string>& AnimationScriptingCallNames();

// The script object of a state: the one the state holds while it lives,
// else a new one held by a strong handle. Null without the script class.
ScriptingObjectPtr GetOrCreateStateWrapper(AnimationState& state);
