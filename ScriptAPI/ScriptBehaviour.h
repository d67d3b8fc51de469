#pragma once
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Coroutine.h"

namespace OrvanEngine {

// The base of script components: game code derives from it and receives
// the engine's messages by method name.
class ScriptBehaviour : public Behaviour {
    SR_CLASS_IN("OrvanEngine", ScriptBehaviour, Behaviour);

public:
    // Calls the named method once, after the given seconds.
    void Invoke(sr::Ref<System::String> methodName, float time);
    // Its first step runs at once; null when it ended within it.
    sr::Ref<Coroutine> StartCoroutine(const sr::Coro& routine);
    sr::Ref<Coroutine> StartCoroutine(sr::Ref<System::String> methodName, sr::Ref<System::Object> value = nullptr);
    void StopCoroutine(sr::Ref<System::String> methodName);
    void StopCoroutine(const sr::Coro& routine);
    void StopCoroutine(sr::Ref<Coroutine> coroutine);
    void StopAllCoroutines();
};

}  // namespace OrvanEngine
