// The internal calls of the script components (ScriptBehaviour, Coroutine,
// ScriptableObject, Object and Resources searches), of Time, Random and
// LayerMask, and the start-up step that gives class 114 its script side.
#include <cmath>
#include <cstring>

#include "Platform/ScriptRuntime/Object.h"

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Objects/TagManager.h"
#include "Runtime/Scripting/Components/Coroutine.h"
#include "Runtime/Scripting/Components/ScriptBehaviourScripting.h"
#include "Runtime/Scripting/Components/ScriptRandom.h"
#include "Runtime/Scripting/Components/ScriptTimeSource.h"
#include "Runtime/Scripting/Components/ScriptableObjects.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptBehaviourInvoke.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

namespace {

ScriptTimeSource* s_TimeSource = nullptr;

// --- ScriptBehaviour ---

// The resolved behaviour must really be one (its cached pointer may lead
// to another kind of object).
ScriptBehaviour* ResolveBehaviour(ScriptingObjectPtr self, const char* message) {
    Object* object = ScriptingObjectToNativeOrRaise(self, kClassScriptBehaviour);
    if (!object || object->GetInstanceID() == 0 || !Object::IsDerivedFrom(object, kClassScriptBehaviour))
        RaiseArgumentException("%s", message);
    return static_cast<ScriptBehaviour*>(object);
}

void ScriptBehaviour_Invoke(ScriptingObjectPtr self, ScriptingStringPtr name, float time) {
    ScriptBehaviourInvokeDelayed(ScriptingObjectToNativeOrRaise<ScriptBehaviour>(self), name, time);
}

ScriptingObjectPtr ScriptBehaviour_StartCoroutineAuto(ScriptingObjectPtr self, ScriptingObjectPtr enumerator) {
    if (!enumerator) RaiseNullReferenceException("(null)");
    ScriptBehaviour* behaviour = ResolveBehaviour(self, "Coroutines can only be started from a ScriptBehaviour");
    return StartCoroutineFromEnumerator(*behaviour, enumerator);
}

ScriptingObjectPtr ScriptBehaviour_StartCoroutine(ScriptingObjectPtr self, ScriptingStringPtr name,
                                                  ScriptingObjectPtr value) {
    if (!name) RaiseNullReferenceException("(null)");
    ScriptBehaviour* behaviour = ResolveBehaviour(self, "Coroutines can only be started from a ScriptBehaviour");
    const EngineString text = ScriptingStringToUtf8(name);
    char* copy = static_cast<char*>(
        MallocWithLabel(text.size() + 1, 16, kMemScriptingNativeRuntime, 0, __FILE__, __LINE__));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    ScriptingObjectPtr result = StartCoroutineByName(*behaviour, copy, value);
    FreeWithLabel(copy, kMemScriptingNativeRuntime);
    return result;
}

void ScriptBehaviour_StopCoroutine(ScriptingObjectPtr self, ScriptingStringPtr name) {
    auto* behaviour = ScriptingObjectToNativeOrRaise<ScriptBehaviour>(self);
    StopCoroutineByName(*behaviour, name ? ScriptingStringToUtf8(name).c_str() : "");
}

void ScriptBehaviour_StopCoroutineViaEnumerator(ScriptingObjectPtr self, ScriptingObjectPtr enumerator) {
    if (!enumerator) RaiseNullReferenceException("(null)");
    ScriptBehaviour* behaviour = ResolveBehaviour(self, "Coroutines can only be stopped on a ScriptBehaviour");
    StopCoroutineByEnumerator(*behaviour, enumerator);
}

void ScriptBehaviour_StopCoroutineAuto(ScriptingObjectPtr self, ScriptingObjectPtr coroutine) {
    void* record = coroutine ? *reinterpret_cast<void**>(reinterpret_cast<char*>(coroutine) + sr::kObjectHeaderSize)
                             : nullptr;
    if (!record) RaiseNullReferenceException("(null)");
    ScriptBehaviour* behaviour = ResolveBehaviour(self, "Coroutines can only be stopped on a ScriptBehaviour");
    StopCoroutineRecord(*behaviour, static_cast<CoroutineRecord*>(record));
}

void ScriptBehaviour_StopAllCoroutines(ScriptingObjectPtr self) {
    StopAllCoroutines(*ScriptingObjectToNativeOrRaise<ScriptBehaviour>(self));
}

void Coroutine_ReleaseCoroutine(ScriptingObjectPtr self) {
    void** field = reinterpret_cast<void**>(reinterpret_cast<char*>(self) + sr::kObjectHeaderSize);
    auto* record = static_cast<CoroutineRecord*>(*field);
    *field = nullptr;
    ReleaseCoroutineFromManaged(record);
}

// --- Time ---

float Time_time() { return s_TimeSource ? float(s_TimeSource->GetActiveTime()) : 0.0f; }
float Time_timeSinceLevelLoad() {
    return s_TimeSource ? float(s_TimeSource->GetActiveTime() + s_TimeSource->GetLevelLoadOffset()) : 0.0f;
}
float Time_deltaTime() { return s_TimeSource ? s_TimeSource->GetDeltaTime() : 0.0f; }
float Time_unscaledTime() { return s_TimeSource ? float(s_TimeSource->GetUnscaledTime()) : 0.0f; }
float Time_unscaledDeltaTime() { return s_TimeSource ? float(s_TimeSource->GetUnscaledDeltaTime()) : 0.0f; }
float Time_fixedDeltaTime() { return s_TimeSource ? s_TimeSource->GetFixedDeltaTime() : 0.0f; }
float Time_maximumDeltaTime() { return s_TimeSource ? s_TimeSource->GetMaximumDeltaTime() : 0.0f; }
float Time_smoothDeltaTime() { return s_TimeSource ? s_TimeSource->GetSmoothDeltaTime() : 0.0f; }
float Time_timeScale() { return s_TimeSource ? s_TimeSource->GetTimeScale() : 1.0f; }
void Time_setTimeScale(float scale) {
    // NaN fails both comparisons and is refused too.
    if (!(scale >= 0.0f && scale <= 100.0f)) {
        LogMessage("Time.timeScale is out of range. Needs to be between 0 and 100.", 0, __FILE__, __LINE__, kLogError,
                   0, 0);
        return;
    }
    if (s_TimeSource) s_TimeSource->SetTimeScale(scale);
}
int32_t Time_frameCount() { return s_TimeSource ? s_TimeSource->GetFrameCount() : 0; }
float Time_realtimeSinceStartup() { return s_TimeSource ? float(s_TimeSource->GetRealtime()) : 0.0f; }

// --- Random ---

float Random_Range(float min, float max) { return ScriptRandomRange(min, max); }
int32_t Random_RangeInt(int32_t min, int32_t max) { return ScriptRandomRangeInt(min, max); }
float Random_value() { return ScriptRandomValue(); }
void Random_onUnitSphere(float* out) { ScriptRandomOnUnitSphere(out); }
void Random_InitState(int32_t seed) { SetScriptRandomState(ScriptRandomSeedState(uint32_t(seed))); }

// --- LayerMask ---

ScriptingStringPtr LayerMask_LayerToName(int32_t layer) { return ScriptingStringNew(LayerToString(layer).c_str()); }
int32_t LayerMask_NameToLayer(ScriptingStringPtr name) { return StringToLayer(ScriptingStringToUtf8(name).c_str()); }

void RegisterComponentInternalCalls() {
    AddInternalCall("OrvanEngine.ScriptBehaviour::Invoke(System.String,System.Single)", &ScriptBehaviour_Invoke);
    AddInternalCall("OrvanEngine.ScriptBehaviour::StartCoroutine_Auto(System.Collections.IEnumerator)",
                    &ScriptBehaviour_StartCoroutineAuto);
    AddInternalCall("OrvanEngine.ScriptBehaviour::StartCoroutine(System.String,System.Object)",
                    &ScriptBehaviour_StartCoroutine);
    AddInternalCall("OrvanEngine.ScriptBehaviour::StopCoroutine(System.String)", &ScriptBehaviour_StopCoroutine);
    AddInternalCall("OrvanEngine.ScriptBehaviour::StopCoroutineViaEnumerator_Auto(System.Collections.IEnumerator)",
                    &ScriptBehaviour_StopCoroutineViaEnumerator);
    AddInternalCall("OrvanEngine.ScriptBehaviour::StopCoroutine_Auto(OrvanEngine.Coroutine)",
                    &ScriptBehaviour_StopCoroutineAuto);
    AddInternalCall("OrvanEngine.ScriptBehaviour::StopAllCoroutines()", &ScriptBehaviour_StopAllCoroutines);
    AddInternalCall("OrvanEngine.Coroutine::ReleaseCoroutine()", &Coroutine_ReleaseCoroutine);

    AddInternalCall("OrvanEngine.Time::get_time()", &Time_time);
    AddInternalCall("OrvanEngine.Time::get_timeSinceLevelLoad()", &Time_timeSinceLevelLoad);
    AddInternalCall("OrvanEngine.Time::get_deltaTime()", &Time_deltaTime);
    AddInternalCall("OrvanEngine.Time::get_unscaledTime()", &Time_unscaledTime);
    AddInternalCall("OrvanEngine.Time::get_unscaledDeltaTime()", &Time_unscaledDeltaTime);
    AddInternalCall("OrvanEngine.Time::get_fixedDeltaTime()", &Time_fixedDeltaTime);
    AddInternalCall("OrvanEngine.Time::get_maximumDeltaTime()", &Time_maximumDeltaTime);
    AddInternalCall("OrvanEngine.Time::get_smoothDeltaTime()", &Time_smoothDeltaTime);
    AddInternalCall("OrvanEngine.Time::get_timeScale()", &Time_timeScale);
    AddInternalCall("OrvanEngine.Time::set_timeScale(System.Single)", &Time_setTimeScale);
    AddInternalCall("OrvanEngine.Time::get_frameCount()", &Time_frameCount);
    AddInternalCall("OrvanEngine.Time::get_realtimeSinceStartup()", &Time_realtimeSinceStartup);

    AddInternalCall("OrvanEngine.Random::Range(System.Single,System.Single)", &Random_Range);
    AddInternalCall("OrvanEngine.Random::RandomRangeInt(System.Int32,System.Int32)", &Random_RangeInt);
    AddInternalCall("OrvanEngine.Random::get_value()", &Random_value);
    AddInternalCall("OrvanEngine.Random::INTERNAL_get_onUnitSphere(OrvanEngine.Vector3&)", &Random_onUnitSphere);
    AddInternalCall("OrvanEngine.Random::InitState(System.Int32)", &Random_InitState);

    AddInternalCall("OrvanEngine.LayerMask::LayerToName(System.Int32)", &LayerMask_LayerToName);
    AddInternalCall("OrvanEngine.LayerMask::NameToLayer(System.String)", &LayerMask_NameToLayer);

    RegisterScriptableObjectInternalCalls();
}

}  // namespace

// The script side of class 114 is there from the start; every call checks
// for a script instance first, so nothing runs without the runtime.
void RegisterScriptComponents(ModuleRegistry& registry) {
    InstallScriptBehaviourScripting();
    registry.AddInternalCalls(&RegisterComponentInternalCalls);
}

void SetScriptTimeSource(ScriptTimeSource* source) { s_TimeSource = source; }
ScriptTimeSource* GetScriptTimeSource() { return s_TimeSource; }
