#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"
#include "Platform/ScriptRuntime/SystemType.h"

namespace OrvanEngine {

// Invocation of a method given by name, for the engine (called by name).
// With a non-null argument the method takes that one argument, otherwise
// none. Reflection errors (no such method) reach the engine's caller.
class SetupCoroutine final : public System::Object {
    SR_CLASS_IN("OrvanEngine", SetupCoroutine, System::Object);

public:
    // An instance method of the target's class or its bases, public or not
    // (binding flags 308); a null target throws NullReferenceException.
    static sr::Ref<System::Object> InvokeMember(sr::Ref<System::Object> behaviour, sr::Ref<System::String> name,
                                                sr::Ref<System::Object> variable);
    // A static method of the class, public or not (binding flags 312); a null
    // class throws NullReferenceException.
    static sr::Ref<System::Object> InvokeStatic(sr::Ref<System::Type> klass, sr::Ref<System::String> name,
                                                sr::Ref<System::Object> variable);

    SR_STATIC_METHOD(InvokeMember);
    SR_STATIC_METHOD(InvokeStatic);
};

}  // namespace OrvanEngine
