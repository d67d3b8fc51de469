#pragma once
// A test tool: every method a class is reached by name through (bus
// handlers, Invoke targets, SendMessage receivers, coroutines started by
// name) must be registered with SR_METHOD, or reflection cannot find it
// and the call is silently lost. Registration does not refuse such a class;
// this check does, in its tests.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "Game/Framework/Names.h"
#include "Platform/ScriptRuntime/Class.h"

namespace gametest {

struct NamedMethod {
    enum class Kind { kBusHandler, kInvokeTarget, kMessageReceiver, kCoroutine };
    Kind kind;
    std::string name;  // the method's name (bus handlers: prefix + event)
};

// The handler of a bus event: "On" + the event's name, found as the bus
// finds it (instance methods of any access, most derived class first).
inline NamedMethod BusHandler(const std::string& eventName) {
    return {NamedMethod::Kind::kBusHandler, std::string(Game::Names::HandlerPrefix) + eventName};
}
// Invoke("Name", seconds): an instance method without parameters.
inline NamedMethod InvokeTarget(const std::string& name) { return {NamedMethod::Kind::kInvokeTarget, name}; }
// SendMessage("Name"[, value]): an instance method of at most one parameter.
inline NamedMethod MessageReceiver(const std::string& name) { return {NamedMethod::Kind::kMessageReceiver, name}; }
// StartCoroutine("Name"[, value]): an instance method of at most one
// parameter returning a coroutine.
inline NamedMethod CoroutineByName(const std::string& name) { return {NamedMethod::Kind::kCoroutine, name}; }

// Fails naming each method reflection does not find on the class (or finds
// in a form its caller cannot use).
::testing::AssertionResult MethodsFoundByName(const sr::Class* klass, std::initializer_list<NamedMethod> methods);

}  // namespace gametest
