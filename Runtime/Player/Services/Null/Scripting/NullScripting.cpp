// The scripting stand-in: the runtime's start registers what the core
// registers (the internal calls and the modules' second functions); there
// is no script to call.
#include <string>

#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Player/Services/Null/Scripting/NullScriptingControl.h"
#include "Runtime/Player/Services/ScriptingServices.h"

namespace {

struct State {
    bool failNextStart = false;
    bool registered = false;
    std::function<void(const scripting_services::ScriptingInvocation&)> invocationObserver;
    std::function<bool(Orvan::GameObject&, const char*, const std::string&)> receiver;
};

State& GetState() {
    static State state;
    return state;
}

}  // namespace

namespace scripting_services {

bool StartScriptRuntime(const char*, const char*, int, const char**) {
    State& state = GetState();
    if (state.failNextStart) {
        state.failNextStart = false;
        return false;
    }
    if (state.registered) return true;
    state.registered = true;
    return StartScriptRuntimeRegistration();
}

void ShutdownScriptRuntime() {}
void RunScriptSafePoint() {}
bool ReportEscapedScriptException(std::exception_ptr) { return false; }

void ScriptingInvocation::Invoke() {
    if (GetState().invocationObserver) GetState().invocationObserver(*this);
}

bool SendScriptMessage(Orvan::GameObject& gameObject, const char* methodName, const char* text, int length) {
    State& state = GetState();
    if (!state.receiver) return false;
    return state.receiver(gameObject, methodName ? methodName : "", std::string(text ? text : "", size_t(length)));
}

}  // namespace scripting_services

namespace null_scripting {

void FailNextScriptRuntimeStart() { GetState().failNextStart = true; }
void SetInvocationObserver(std::function<void(const scripting_services::ScriptingInvocation&)> observer) {
    GetState().invocationObserver = std::move(observer);
}
void SetScriptMessageReceiver(std::function<bool(Orvan::GameObject&, const char*, const std::string&)> receiver) {
    GetState().receiver = std::move(receiver);
}

}  // namespace null_scripting
