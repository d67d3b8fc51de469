#pragma once
#include <string>
#include <vector>

// The internal calls of OrvanEngine.Animator and AnimationInfo, registered
// with the legacy animation's calls.
void RegisterAnimatorInternalCalls();
// The names registered, in registration order.
const std::vector<std::string>& AnimatorScriptingCallNames();
