#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Animation/AnimationEvent.h"

namespace Orvan {
class Component;
}

// What animation events and script-field curves need of the script runtime.
// The scripting side installs its answer (SetAnimationScriptBridge); without
// one, events call nothing and script fields do not bind.
class IAnimationScriptBridge {
public:
    // How a handler takes the event: by its one parameter's type.
    enum ParameterKind {
        kParameterNone,            // no parameter
        kParameterFloat,           // floatParameter
        kParameterInt,             // intParameter
        kParameterString,          // data
        kParameterEnum,            // intParameter
        kParameterObject,          // the wrapper of objectReferenceParameter (null when it resolves to nothing)
        kParameterAnimationEvent,  // a script event bound to the record for the call only
        kParameterUnsupported,     // any other type, or two or more parameters
    };
    struct ScriptMethod {
        const void* method = nullptr;
        ParameterKind parameter = kParameterNone;
    };

    // The component is a script component with a script instance.
    virtual bool HasScriptInstance(Orvan::Component& behaviour) = 0;
    // The first method of that name on the behaviour's script class or its
    // bases, whatever its parameter count.
    virtual bool FindMethod(Orvan::Component& behaviour, const char* name, ScriptMethod& out) = 0;
    virtual const char* GetScriptClassName(Orvan::Component& behaviour) = 0;
    // Calls the method on the script instance with the event's parameter of
    // its kind; an exception is logged, a returned enumerator starts as a
    // coroutine of the behaviour. A script event made for the call is
    // unbound (and no longer the current one) when it returns.
    virtual void Invoke(Orvan::Component& behaviour, const ScriptMethod& method, AnimationEvent& event) = 0;

    // Script-field curves: the script instance's bytes, and whether the
    // behaviour's script class is the script's class or derives from it.
    virtual bool GetScriptInstanceData(Orvan::Component& behaviour, const uint8_t*& data, size_t& size) = 0;
    virtual bool IsScriptOfClass(Orvan::Component& behaviour, const Object* script) = 0;

protected:
    ~IAnimationScriptBridge() = default;
};

// Null removes it. Answers the previous bridge.
IAnimationScriptBridge* SetAnimationScriptBridge(IAnimationScriptBridge* bridge);
IAnimationScriptBridge* GetAnimationScriptBridge();

// Delivers one event to the script components of the component's game
// object, in component order (components added by a handler are visited):
// each whose script class has a method of the event's function name is
// called with the parameter its type asks for; a method of another
// parameter type logs an error and is skipped. Immediate destruction is
// refused and the event's sender is the state while a handler runs. False
// (nothing called) when the game object is not active.
bool FireAnimationEvent(AnimationEvent& event, AnimationState* sender, Object* component);
