#include "Runtime/Scripting/Components/ScriptAudioFilter.h"

#include <cstring>
#include <mutex>

#include "Platform/ScriptRuntime/Array.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Player/Modules/IAudio.h"
#include "Runtime/Scripting/Components/ScriptBehaviourScripting.h"
#include "Runtime/Scripting/ScriptAssetCache.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

namespace {

AudioCustomFilterDeleter s_FilterDeleter = nullptr;

bool IsFilterOwnerActive(const ScriptBehaviour& behaviour) {
    Orvan::GameObject* gameObject = behaviour.GetGameObjectPtr();
    return gameObject && gameObject->IsActive();
}

// The script array over the manager's shared filter buffer, kept alive by
// a strong handle and handed to every block of that size.
struct SharedFilterArray {
    std::mutex mutex;
    ScriptingGCHandle handle = 0;  // keeps the array alive and in place
    ScriptingArrayPtr array = nullptr;
    int length = 0;
};
SharedFilterArray s_SharedFilterArray;

ScriptingArrayPtr NewFilterFloatArray(int length) {
    ScriptingManager* manager = GetScriptingManager();
    if (!manager || !manager->GetCommonClasses().floatSingle) return nullptr;
    return ScriptingArrayNew(manager->GetCommonClasses().floatSingle, sizeof(float), length);
}

ScriptingArrayPtr SharedFilterArrayOf(int length) {
    std::lock_guard<std::mutex> lock(s_SharedFilterArray.mutex);
    if (s_SharedFilterArray.handle && s_SharedFilterArray.length == length)
        return s_SharedFilterArray.array;
    if (s_SharedFilterArray.handle)
        ScriptingGCHandleFree(s_SharedFilterArray.handle);
    s_SharedFilterArray.handle = 0;
    s_SharedFilterArray.array = NewFilterFloatArray(length);
    if (s_SharedFilterArray.array) {
        s_SharedFilterArray.handle = ScriptingGCHandleNew(s_SharedFilterArray.array);
        s_SharedFilterArray.length = length;
    }
    return s_SharedFilterArray.array;
}

}  // namespace

bool RunScriptAudioFilterRead(ScriptBehaviour& owner, float* samples, int count, int channels, bool shared) {
    ScriptingMethodPtr method = GetScriptBehaviourMethod(owner, kScriptMethodAudioFilterRead);
    if (!method) return false;
    ScriptingObjectPtr wrapper = GetOrCreateScriptingWrapper(&owner);
    if (!wrapper) return false;
    ScriptingArrayPtr array = shared ? SharedFilterArrayOf(count) : NewFilterFloatArray(count);
    if (!array || ScriptingArrayLength(array) < count) return false;
    float* elements = static_cast<float*>(ScriptingArrayElementPtr(array, 0, sizeof(float)));
    std::memcpy(elements, samples, size_t(count) * sizeof(float));
    ScriptingInvocation invocation(method);
    invocation.target = wrapper;
    invocation.objectInstanceID = owner.GetInstanceID();
    invocation.arguments.AddArray(array);
    invocation.arguments.AddInt(channels);
    ScriptingExceptionPtr exception = nullptr;
    invocation.Invoke(&exception);
    if (exception) return false;
    std::memcpy(samples, elements, size_t(count) * sizeof(float));
    return true;
}

void SetAudioCustomFilterDeleter(AudioCustomFilterDeleter deleter) { s_FilterDeleter = deleter; }

AudioCustomFilter* GetScriptAudioFilter(const ScriptBehaviour& behaviour) {
    return static_cast<AudioCustomFilter*>(behaviour.GetScriptingData());
}

AudioDSP* GetOrCreateScriptAudioFilterDSP(ScriptBehaviour& behaviour) {
    if (!HasIAudio()) return nullptr;
    IAudio& audio = GetIAudio();
    AudioCustomFilter* filter = GetScriptAudioFilter(behaviour);
    if (!filter) {
        if (!GetScriptBehaviourMethod(behaviour, kScriptMethodAudioFilterRead) || !IsFilterOwnerActive(behaviour))
            return nullptr;
        filter = audio.CreateAudioCustomFilter(&behaviour);
        if (!filter) return nullptr;
        behaviour.SetScriptingData(filter);
    }
    return audio.GetOrCreateDSPFromCustomFilter(filter);
}

AudioDSP* GetScriptAudioFilterDSP(const ScriptBehaviour& behaviour) {
    AudioCustomFilter* filter = GetScriptAudioFilter(behaviour);
    return filter ? GetIAudio().GetDSPFromAudioCustomFilter(filter) : nullptr;
}

void SetScriptAudioFilterBypass(ScriptBehaviour& behaviour, bool bypass) {
    if (AudioDSP* dsp = GetOrCreateScriptAudioFilterDSP(behaviour)) GetIAudio().SetBypassOnDSP(dsp, bypass);
}

void DeleteScriptAudioFilter(ScriptBehaviour& behaviour) {
    AudioCustomFilter* filter = GetScriptAudioFilter(behaviour);
    if (!filter) return;
    behaviour.SetScriptingData(nullptr);
    if (s_FilterDeleter) s_FilterDeleter(filter);
}
