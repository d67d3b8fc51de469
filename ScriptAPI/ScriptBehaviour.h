#pragma once
#include <type_traits>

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

    // An enumerator object of a class of its own (MoveNext and get_Current
    // listed as methods), run like a coroutine; stopped by the same object.
    template<class T>
        requires std::is_base_of_v<System::Collections::IEnumerator, T>
    sr::Ref<Coroutine> StartCoroutine(const sr::Ref<T>& routine) {
        return StartEnumerator(static_cast<System::Object*>(routine.get()));
    }
    template<class T>
        requires std::is_base_of_v<System::Collections::IEnumerator, T>
    void StopCoroutine(const sr::Ref<T>& routine) {
        StopEnumerator(static_cast<System::Object*>(routine.get()));
    }

private:
    sr::Ref<Coroutine> StartEnumerator(System::Object* enumerator);
    void StopEnumerator(System::Object* enumerator);
};

}  // namespace OrvanEngine
