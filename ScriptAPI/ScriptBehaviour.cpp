#include "ScriptAPI/ScriptBehaviour.h"

#include "ScriptAPI/InternalCallCell.h"

namespace OrvanEngine {

namespace {
constinit InternalCallCell<void(ScriptBehaviour*, System::String*, float)> s_Invoke{
    "OrvanEngine.ScriptBehaviour::Invoke(System.String,System.Single)"};
constinit InternalCallCell<Coroutine*(ScriptBehaviour*, System::Object*)> s_StartAuto{
    "OrvanEngine.ScriptBehaviour::StartCoroutine_Auto(System.Collections.IEnumerator)"};
constinit InternalCallCell<Coroutine*(ScriptBehaviour*, System::String*, System::Object*)> s_Start{
    "OrvanEngine.ScriptBehaviour::StartCoroutine(System.String,System.Object)"};
constinit InternalCallCell<void(ScriptBehaviour*, System::String*)> s_Stop{
    "OrvanEngine.ScriptBehaviour::StopCoroutine(System.String)"};
constinit InternalCallCell<void(ScriptBehaviour*, System::Object*)> s_StopEnumerator{
    "OrvanEngine.ScriptBehaviour::StopCoroutineViaEnumerator_Auto(System.Collections.IEnumerator)"};
constinit InternalCallCell<void(ScriptBehaviour*, Coroutine*)> s_StopAuto{
    "OrvanEngine.ScriptBehaviour::StopCoroutine_Auto(OrvanEngine.Coroutine)"};
constinit InternalCallCell<void(ScriptBehaviour*)> s_StopAll{"OrvanEngine.ScriptBehaviour::StopAllCoroutines()"};

System::Object* EnumeratorOf(const sr::Coro& routine) { return routine.Enumerator().get(); }
}  // namespace

void ScriptBehaviour::Invoke(sr::Ref<System::String> methodName, float time) { s_Invoke(this, methodName.get(), time); }

sr::Ref<Coroutine> ScriptBehaviour::StartCoroutine(const sr::Coro& routine) { return StartEnumerator(EnumeratorOf(routine)); }

sr::Ref<Coroutine> ScriptBehaviour::StartEnumerator(System::Object* enumerator) {
    return sr::Ref<Coroutine>(s_StartAuto(this, enumerator));
}

sr::Ref<Coroutine> ScriptBehaviour::StartCoroutine(sr::Ref<System::String> methodName, sr::Ref<System::Object> value) {
    return sr::Ref<Coroutine>(s_Start(this, methodName.get(), value.get()));
}

void ScriptBehaviour::StopCoroutine(sr::Ref<System::String> methodName) { s_Stop(this, methodName.get()); }
void ScriptBehaviour::StopCoroutine(const sr::Coro& routine) { StopEnumerator(EnumeratorOf(routine)); }
void ScriptBehaviour::StopEnumerator(System::Object* enumerator) { s_StopEnumerator(this, enumerator); }
void ScriptBehaviour::StopCoroutine(sr::Ref<Coroutine> coroutine) { s_StopAuto(this, coroutine.get()); }
void ScriptBehaviour::StopAllCoroutines() { s_StopAll(this); }

}  // namespace OrvanEngine
