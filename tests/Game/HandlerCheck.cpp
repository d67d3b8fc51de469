#include "tests/Game/HandlerCheck.h"

#include "Platform/ScriptRuntime/IEnumerator.h"
#include "Platform/ScriptRuntime/Reflection.h"

namespace gametest {

namespace {

const char* Describe(NamedMethod::Kind kind) {
    switch (kind) {
    case NamedMethod::Kind::kBusHandler: return "bus handler";
    case NamedMethod::Kind::kInvokeTarget: return "Invoke target";
    case NamedMethod::Kind::kMessageReceiver: return "message receiver";
    case NamedMethod::Kind::kCoroutine: return "coroutine";
    }
    return "method";
}

// Why the method cannot serve, or null when it can.
const char* Problem(const sr::Class* klass, const NamedMethod& expected) {
    const sr::Method* m = sr::GetMethod(klass, expected.name, sr::BindingFlags::kInstanceAnyAccess);
    if (!m) return "not found by reflection (is it listed with SR_METHOD?)";
    switch (expected.kind) {
    case NamedMethod::Kind::kBusHandler: return nullptr;
    case NamedMethod::Kind::kInvokeTarget: return m->ParamCount() == 0 ? nullptr : "takes parameters";
    case NamedMethod::Kind::kMessageReceiver: return m->ParamCount() <= 1 ? nullptr : "takes more than one parameter";
    case NamedMethod::Kind::kCoroutine:
        if (m->ParamCount() > 1) return "takes more than one parameter";
        if (!m->returnType || m->returnType->GetClass() != System::Collections::IEnumerator::StaticClass())
            return "is no coroutine";
        return nullptr;
    }
    return nullptr;
}

}  // namespace

::testing::AssertionResult MethodsFoundByName(const sr::Class* klass, std::initializer_list<NamedMethod> methods) {
    if (!klass) return ::testing::AssertionFailure() << "no class";
    std::string failures;
    for (const NamedMethod& expected : methods)
        if (const char* problem = Problem(klass, expected))
            failures += "\n  " + klass->FullName() + "." + expected.name + " (" + Describe(expected.kind) + "): " + problem;
    if (failures.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "methods called by name that cannot be reached:" << failures;
}

}  // namespace gametest
