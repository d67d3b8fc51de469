// Instance IDs, creation by class ID, lookups, destruction, event callbacks
// and the cached script wrapper of every object.
#include <atomic>
#include <cstdio>

#include "Runtime/Core/Logging/DebugAssert.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/EventManager.h"
#include "Runtime/Core/Objects/InstanceIDMap.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Objects/ObjectDepartures.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/PersistentManager.h"
#include "Runtime/Core/Objects/ScriptingHooks.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Thread.h"

namespace {

constexpr int kFirstRuntimeCounter = -10;
constexpr int kRuntimeFloor = -10000;

// Runtime IDs only go down, so one is never reused within a run.
int s_RuntimeInstanceIDCounter = kFirstRuntimeCounter;
bool s_DisallowImmediateDestroy = false;

Thread::ThreadID s_ObjectLookupThread{};
bool s_ObjectLookupThreadRecorded = false;

Mutex& GetObjectLock() {
    static Mutex lock;
    return lock;
}
// The lock exists before any engine code may need it.
[[maybe_unused]] const bool s_ObjectLockCreated = (GetObjectLock(), true);

void RecordObjectLookupThread() {
    s_ObjectLookupThread = Thread::GetCurrentThreadID();
    s_ObjectLookupThreadRecorded = true;
}

bool IsObjectLookupMainThread() {
    return s_ObjectLookupThreadRecorded ? Thread::EqualsCurrentThreadID(s_ObjectLookupThread) : Thread::IsMainThread();
}

void EnterInMap(Object* object) {
    InstanceIDMap* map = GetInstanceIDMap();
    if (!map) return;
    if (map->Insert(object->GetInstanceID(), object)) return;
    // The object already entered stays findable; this one is left out of
    // the map, and its deletion will not take the other's entry with it.
    char text[160];
    std::snprintf(text, sizeof text,
                  "The instance ID %d is already used by another object; the new object is not entered",
                  object->GetInstanceID());
    LogMessage(text, 0, __FILE__, __LINE__, kLogError, object->GetInstanceID(), 0);
}

void TakeNextRuntimeID(Object* object) {
    s_RuntimeInstanceIDCounter -= 2;
    object->SetInstanceID(s_RuntimeInstanceIDCounter);
    object->SetStoredClassID(object->GetClassID());
    EnterInMap(object);
}

}  // namespace

void LockObjectCreation() { GetObjectLock().Lock(); }
void UnlockObjectCreation() { GetObjectLock().Unlock(); }

void RaiseInstanceIDFloor() {
    ObjectCreationLock lock;
    if (s_RuntimeInstanceIDCounter >= kRuntimeFloor + 1) s_RuntimeInstanceIDCounter = kRuntimeFloor;
}

Object* Object::CreateByClassID(int classID, int instanceID, MemoryLabel label, ObjectCreationMode mode) {
    // Loading threads say so; everything else creates on the main thread.
    ORVAN_DEBUG_ASSERT(mode == kCreateObjectFromNonMainThread || Thread::IsMainThreadOrNoneRecorded());
    const ClassInfo* info = GetClassInfo(classID);
    if (!info || !info->factory) return nullptr;
    Object* object = info->factory(label, mode);
    if (!object) return nullptr;

    if (instanceID == 0) {
        // A loading thread's new object waits for its runtime ID: the main
        // thread walks the map without the lock, so only it may enter one
        // (AssignNewInstanceID once the object is handed over).
        if (mode == kCreateObjectFromNonMainThread) {
            object->SetStoredClassID(object->GetClassID());
            return object;
        }
        if (mode == kCreateObjectDefaultNoLock)
            TakeNextRuntimeID(object);
        else
            AssignNewInstanceID(object);
        return object;
    }
    object->SetInstanceID(instanceID);
    object->SetStoredClassID(object->GetClassID());
    if (mode == kCreateObjectDefault)
        RegisterInstanceIDLocked(object);
    else if (mode == kCreateObjectDefaultNoLock)
        RegisterInstanceID(object);
    return object;
}

void Object::AssignNewInstanceID(Object* object) {
    ObjectCreationLock lock;
    TakeNextRuntimeID(object);
}

void Object::RegisterInstanceID(Object* object) { EnterInMap(object); }

void Object::RegisterInstanceIDLocked(Object* object) {
    ObjectCreationLock lock;
    EnterInMap(object);
}

void Object::RegisterLoadedObject(Object* object) {
    object->SetStoredClassID(object->GetClassID());
    EnterInMap(object);
}

Object* Object::LookupWithoutLoading(int instanceID) {
    ObjectCreationLock lock;
    return FindLoadedObject(instanceID);
}

Object* Object::FindLoadedObject(int instanceID) {
    const InstanceIDMap* map = GetInstanceIDMap();
    return map ? map->Find(instanceID) : nullptr;
}

void Object::ClearLoadedInstanceIDs(int* ids, int count) {
    const InstanceIDMap* map = GetInstanceIDMap();
    if (!map || !ids) return;
    for (int i = 0; i < count; ++i)
        if (map->Find(ids[i])) ids[i] = 0;
}

void Object::VisitLoadedObjects(ObjectVisitor visit, void* userData) {
    const InstanceIDMap* map = GetInstanceIDMap();
    if (!map) return;
    for (const auto& [id, object] : *map)
        if (object) visit(object, userData);
}

Object* ResolveInstanceID(int instanceID) {
    // The null reference touches nothing, on any thread.
    if (instanceID == 0) return nullptr;
    // Reads the map unlocked and loads through the persistent manager: the
    // main thread only.
    ORVAN_DEBUG_ASSERT(!s_ObjectLookupThreadRecorded || Thread::EqualsCurrentThreadID(s_ObjectLookupThread));
    if (Object* object = Object::FindLoadedObject(instanceID)) return object;
    return LoadPersistentObject(instanceID);
}

Object* LoadPersistentObject(int instanceID) {
    if (instanceID <= 0) return nullptr;
    return GetPersistentManager().LoadObject(instanceID);
}

Object* LookupObjectFromAnyThread(int instanceID) {
    if (IsObjectLookupMainThread()) return ResolveInstanceID(instanceID);
    if (Object* object = Object::LookupWithoutLoading(instanceID)) return object;
    if (instanceID <= 0) return nullptr;
    return GetPersistentManager().LoadObjectThreaded(instanceID);
}

bool InstanceIDExists(int instanceID) {
    if (instanceID == 0) return false;
    if (Object::LookupWithoutLoading(instanceID)) return true;
    return GetPersistentManager().IsObjectAvailable(instanceID);
}

// --- Destruction ---

namespace {
std::atomic<uint32_t> s_UnregisteredCount{0};
}  // namespace

uint32_t GetUnregisteredObjectCount() { return s_UnregisteredCount.load(std::memory_order_relaxed); }

void Object::UnregisterForDeletion(Object* object) {
    s_UnregisteredCount.fetch_add(1, std::memory_order_relaxed);
    if (object->m_EventList) {
        InvokeEvent(object, 2);
        EventManager* events = GetEventManager();
        for (ObjectEventEntry* entry = object->m_EventList; entry;) {
            ObjectEventEntry* next = entry->next;
            if (events) events->FreeEntry(entry);
            entry = next;
        }
        object->m_EventList = nullptr;
    }
    if (InstanceIDMap* map = GetInstanceIDMap()) map->Erase(object->GetInstanceID(), object);
    object->SetInstanceID(0);
}

void Object::DestructAndFree(Object* object) {
    const MemoryLabel label = object->GetMemoryLabel();
    object->~Object();
    FreeWithLabel(object, label);
}

void Object::DeleteObject(Object* object) {
    if (!object) return;
    UnregisterForDeletion(object);
    DestructAndFree(object);
}

void DeleteObjectLocked(Object* object) {
    if (!object) return;
    ObjectCreationLock lock;
    Object::DeleteObject(object);
}

void DestroySingleObject(Object* object) {
    ORVAN_ASSERT_MAIN_THREAD();
    if (!object) return;
    if (object->IsPersistent()) GetPersistentManager().MakeObjectUnpersistent(object->GetInstanceID(), 1);
    ObjectCreationLock lock;
    Object::DeleteObject(object);
}

void DestroyObjectByInstanceID(int instanceID) {
    ORVAN_ASSERT_MAIN_THREAD();
    GetPersistentManager().MakeObjectUnpersistent(instanceID, 0);
    ObjectCreationLock lock;
    if (Object* object = Object::FindLoadedObject(instanceID)) Object::DeleteObject(object);
}

void SetDisallowImmediateDestroy(bool value) { s_DisallowImmediateDestroy = value; }
bool IsImmediateDestroyDisallowed() { return s_DisallowImmediateDestroy; }

// --- Event callbacks ---

void Object::AddEventCallback(Object* object, EventCallback callback, void* userData) {
    EventManager* events = GetEventManager();
    if (!object || !events) return;
    ObjectEventEntry* entry = events->AllocateEntry();
    if (!entry) return;
    *entry = ObjectEventEntry{callback, userData, object->m_EventList};
    object->m_EventList = entry;
}

void Object::RemoveEventCallback(Object* object, EventCallback callback, void* userData) {
    if (!object) return;
    for (ObjectEventEntry** link = &object->m_EventList; *link; link = &(*link)->next) {
        ObjectEventEntry* entry = *link;
        if (entry->callback != callback || entry->userData != userData) continue;
        *link = entry->next;
        if (EventManager* events = GetEventManager()) events->FreeEntry(entry);
        return;
    }
}

bool Object::HasEventCallback(const Object* object, EventCallback callback, void* userData) {
    if (!object) return false;
    for (const ObjectEventEntry* entry = object->m_EventList; entry; entry = entry->next)
        if (entry->callback == callback && entry->userData == userData) return true;
    return false;
}

void Object::InvokeEvent(Object* object, int eventKind) {
    if (!object) return;
    for (ObjectEventEntry* entry = object->m_EventList; entry;) {
        // Read first: the callback may remove (and free) its own entry.
        ObjectEventEntry* next = entry->next;
        entry->callback(entry->userData, object, eventKind);
        entry = next;
    }
}

// --- Script wrapper ---

void Object::BindScriptWrapper(Object* object, void* wrapper) {
    if (!object) return;
    ScriptingHooks& hooks = GetScriptingHooks();
    void* const bound = object->GetCachedScriptWrapper();
    if (bound == wrapper) return;
    if (bound) {
        // Letting go of a wrapper (also before binding another) must not
        // leave it pointing at this object or its handle alive.
        hooks.SetWrapperNativeObject(bound, nullptr);
        hooks.FreeGCHandle(object->m_ScriptWrapperHandle);
        object->SetCachedScriptWrapper(nullptr, 0);
    }
    if (wrapper) object->SetCachedScriptWrapper(wrapper, hooks.NewGCHandle(wrapper));
}

bool IsScriptWrapperAlive(void* wrapper) {
    if (!wrapper) return false;
    ScriptingHooks& hooks = GetScriptingHooks();
    if (hooks.GetWrapperNativeObject(wrapper)) return true;
    Object* object = ResolveInstanceID(hooks.GetWrapperInstanceID(wrapper));
    if (!object) return false;
    // A script component that lost its address is gone for good: its script
    // state cannot come back with a reload.
    return !Object::IsDerivedFrom(object, kClassScriptBehaviour);
}

bool CompareBaseObjects(void* wrapperA, void* wrapperB) {
    const bool aIsNull = !wrapperA || !IsScriptWrapperAlive(wrapperA);
    if (!wrapperB) return aIsNull;
    const bool bIsNull = !IsScriptWrapperAlive(wrapperB);
    if (aIsNull || bIsNull) return aIsNull && bIsNull;
    ScriptingHooks& hooks = GetScriptingHooks();
    return hooks.GetWrapperInstanceID(wrapperA) == hooks.GetWrapperInstanceID(wrapperB);
}

void RegisterObjectLookupThread(ModuleRegistry& registry) {
    registry.AddEngineHook(kEngineHookRecordObjectLookupThread, &RecordObjectLookupThread);
}
