#pragma once
#include <optional>

#include "Platform/ScriptRuntime/Object.h"
#include "Platform/ScriptRuntime/Thread.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The link between an engine object and its script wrapper (an object of a
// class rooted at OrvanEngine.Object: the instance ID, then the cached
// native pointer, right after the header). The engine object holds a strong
// handle on its wrapper from linking until it is destroyed; the wrapper then
// loses its native pointer but keeps its instance ID.

// A null wrapper reads 0 / null.
int ScriptingObjectGetInstanceID(ScriptingObjectPtr wrapper);
void ScriptingObjectSetInstanceID(ScriptingObjectPtr wrapper, int instanceID);
Object* ScriptingObjectGetCachedPtr(ScriptingObjectPtr wrapper);
void ScriptingObjectSetCachedPtr(ScriptingObjectPtr wrapper, Object* object);

// The object's wrapper, made and linked on first request. Null for a null
// object, for a script component (class 114: its instance is made by the
// component itself) and for a class without a wrapper class up its bases.
ScriptingObjectPtr GetOrCreateScriptingWrapper(Object* object);
// Under the object lock: when the object already has a wrapper, that one is
// returned and the new one stays unlinked; otherwise the new one is linked.
ScriptingObjectPtr LinkScriptingWrapperToObject(ScriptingObjectPtr wrapper, Object* object);
// A new unlinked wrapper of the class registered for the class ID or its
// nearest base that has one; null when none has.
ScriptingObjectPtr InstantiateScriptingWrapperForClassID(int classID);

// ScriptingObjectToNative for every wrapper, the inline one for those whose
// instance ID and cached pointer are both set.
Object* ScriptingObjectToNativeSlow(ScriptingObjectPtr wrapper, int classID);

namespace scriptinglink_detail {
// The wrapper's two words after the header (OrvanEngine.Object's layout,
// asserted there): the instance ID, then the cached native pointer. Read in
// place by the internal calls' conversions, which run for nearly every
// call a script makes into the engine.
inline int WrapperInstanceID(ScriptingObjectPtr wrapper) {
    return *reinterpret_cast<const int32_t*>(reinterpret_cast<const char*>(wrapper) + sr::kObjectHeaderSize);
}
inline Object* WrapperCachedPtr(ScriptingObjectPtr wrapper) {
    const char* words = reinterpret_cast<const char*>(wrapper) + sr::kObjectHeaderSize;
    return static_cast<Object*>(*reinterpret_cast<void* const*>(words + 8));
}
}  // namespace scriptinglink_detail

// The native object behind a wrapper: the cached pointer when set, else the
// object its instance ID resolves to (loading it when persistent) when that
// derives from classID; null for a null, unlinked or dead wrapper.
inline Object* ScriptingObjectToNative(ScriptingObjectPtr wrapper, int classID) {
    // The cached address is the wrapper's own object; it still has to be of
    // the class the caller asks for.
    if (wrapper && scriptinglink_detail::WrapperInstanceID(wrapper) != 0)
        if (Object* cached = scriptinglink_detail::WrapperCachedPtr(wrapper))
            return Object::IsDerivedFrom(cached, classID) ? cached : nullptr;
    return ScriptingObjectToNativeSlow(wrapper, classID);
}
// The same; raises System.NullReferenceException (empty message) instead of
// returning null.
inline Object* ScriptingObjectToNativeOrRaise(ScriptingObjectPtr wrapper, int classID) {
    Object* object = ScriptingObjectToNative(wrapper, classID);
    if (!object) RaiseNullReferenceForObject(wrapper);
    return object;
}

template <class T>
T* ScriptingObjectToNative(ScriptingObjectPtr wrapper) {
    return static_cast<T*>(ScriptingObjectToNative(wrapper, T::kClassID));
}
template <class T>
T* ScriptingObjectToNativeOrRaise(ScriptingObjectPtr wrapper) {
    return static_cast<T*>(ScriptingObjectToNativeOrRaise(wrapper, T::kClassID));
}

// Whether a wrapper counts as an engine object that exists: its native
// pointer is set, or its instance ID resolves to a live object that is no
// script component. Null and unlinked wrappers are not alive. Script
// references to engine objects test this for null (the runtime's liveness
// hook).
bool IsScriptingWrapperAlive(const System::Object* wrapper);

// Held by a loading thread while it makes, fills and links script objects:
// until one is stored in a field or bound to its engine object it has no
// counted reference, and the main thread's deferred destruction would free
// it under the loading thread. The runtime's scope (the shared world lock)
// keeps that destruction off until the thread is done; on the main thread
// it does nothing.
class LoadingThreadScriptScope {
public:
    LoadingThreadScriptScope() {
        if (!sr::IsMainThread()) m_Scope.emplace();
    }
    LoadingThreadScriptScope(const LoadingThreadScriptScope&) = delete;
    LoadingThreadScriptScope& operator=(const LoadingThreadScriptScope&) = delete;

private:
    std::optional<sr::ScriptScope> m_Scope;
};
