#pragma once
#include <functional>
#include <string>

namespace Orvan {
class GameObject;
}
namespace scripting_services {
class ScriptingInvocation;
}

// The controls of the scripting stand-in, for tests and tools. Without a
// bridge there is no script component: invocations go nowhere and script
// messages have no receiver, unless these install what answers.
namespace null_scripting {

// The next StartScriptRuntime answers false (once).
void FailNextScriptRuntimeStart();
void SetInvocationObserver(std::function<void(const scripting_services::ScriptingInvocation&)> observer);
// Answers SendScriptMessage: whether a component received it.
void SetScriptMessageReceiver(
    std::function<bool(Orvan::GameObject&, const char* method, const std::string& text)> receiver);

}  // namespace null_scripting
