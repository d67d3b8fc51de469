#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/AfterLoadQueue.h"
#include "Runtime/Core/Objects/EditorExtension.h"
#include "Runtime/Core/Objects/InstanceIDMap.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Support/FakePersistentManager.h"
#include "Runtime/Core/Support/FakeScriptingHooks.h"
#include "Runtime/Core/Support/ObjectTestHelpers.h"
#include "Runtime/Core/Support/StartupRecord.h"

namespace {

using CoreTest::FakePersistentManager;
using CoreTest::FakeScriptingHooks;
using CoreTest::FakeWrapper;

Object* NewPlainObject(int instanceID = 0, ObjectCreationMode mode = kCreateObjectDefault) {
    return Object::CreateByClassID(kClassEditorExtension, instanceID, kMemBaseObject, mode);
}

TEST(InstanceIDs, FirstRuntimeObjectsAndTheFloor) {
    const CoreTest::StartupRecord& record = CoreTest::GetStartupRecord();
    EXPECT_EQ(record.firstRuntimeIDs[0], -12);
    EXPECT_EQ(record.firstRuntimeIDs[1], -14);
    EXPECT_EQ(record.firstIDAfterFloor, -10002);

    // Once below the floor, raising it again changes nothing.
    Object* a = NewPlainObject();
    RaiseInstanceIDFloor();
    Object* b = NewPlainObject();
    EXPECT_LT(a->GetInstanceID(), -10002);
    EXPECT_EQ(b->GetInstanceID(), a->GetInstanceID() - 2);
    EXPECT_EQ(a->GetStoredClassID(), kClassEditorExtension);
    DestroySingleObject(a);
    DestroySingleObject(b);
}

TEST(InstanceIDs, TheMapStartsWithItsFullBucketCount) {
    // The engine's map then follows the table's own growth and shrinking.
    ASSERT_NE(GetInstanceIDMap(), nullptr);
    InstanceIDMap fresh;
    EXPECT_EQ(fresh.BucketCount(), InstanceIDMap::kInitialBucketCount);
    // The reserved keys are never stored or found.
    EXPECT_FALSE(fresh.Insert(-1, nullptr));
    EXPECT_FALSE(fresh.Insert(-2, nullptr));
    EXPECT_EQ(fresh.Find(-1), nullptr);
}

TEST(InstanceIDs, CreationModes) {
    // Unknown and abstract classes give nothing.
    for (int classID : {7, int(kClassBehaviour), int(kClassNamedObject), int(kClassGameManager), int(kClassObject)})
        EXPECT_EQ(Object::CreateByClassID(classID), nullptr) << classID;

    Object* given = NewPlainObject(5000);
    EXPECT_EQ(given->GetInstanceID(), 5000);
    EXPECT_EQ(Object::LookupWithoutLoading(5000), given);

    // A loading thread's object is findable only after the batch registration.
    Object* loaded = NewPlainObject(5002, kCreateObjectFromNonMainThread);
    EXPECT_EQ(loaded->GetStoredClassID(), kClassEditorExtension);
    EXPECT_EQ(Object::FindLoadedObject(5002), nullptr);
    AfterLoadQueue queue;
    queue.Add(loaded);
    queue.RegisterAllObjects();
    EXPECT_EQ(Object::FindLoadedObject(5002), loaded);

    LockObjectCreation();
    Object* unlocked = NewPlainObject(0, kCreateObjectDefaultNoLock);
    UnlockObjectCreation();
    EXPECT_EQ(Object::FindLoadedObject(unlocked->GetInstanceID()), unlocked);

    int ids[] = {5000, 5004, unlocked->GetInstanceID()};
    LockObjectCreation();
    Object::ClearLoadedInstanceIDs(ids, 3);
    UnlockObjectCreation();
    EXPECT_EQ(ids[0], 0);
    EXPECT_EQ(ids[1], 5004);
    EXPECT_EQ(ids[2], 0);

    for (Object* o : {given, loaded, unlocked}) DestroySingleObject(o);
    EXPECT_EQ(Object::FindLoadedObject(5000), nullptr);
}

// A loading thread making new objects (a cached bundle's empty bundle) while
// the main thread walks the map, as a script's FindObjectsOfType does: the
// walk takes no lock, so the loading thread must leave the map alone.
TEST(InstanceIDs, ALoadingThreadsNewObjectsWaitForTheMainThreadToGiveThemAnID) {
    constexpr int kCount = 3000;
    const int before = Object::FindAllDerivedObjects(kClassEditorExtension, nullptr, false);
    struct Work {
        std::vector<Object*> made;
        std::atomic<bool> done{false};
    } work;
    work.made.reserve(kCount);
    Thread loader;
    loader.Run(
        [](void* data) -> void* {
            auto& w = *static_cast<Work*>(data);
            for (int i = 0; i < kCount; ++i)
                w.made.push_back(Object::CreateByClassID(kClassEditorExtension, 0, kMemBaseObject,
                                                         kCreateObjectFromNonMainThread));
            w.done.store(true, std::memory_order_release);
            return nullptr;
        },
        &work);
    int walks = 0;
    int seen = before;
    do {
        seen = std::max(seen, Object::FindAllDerivedObjects(kClassEditorExtension, nullptr, false));
        ++walks;
    } while (!work.done.load(std::memory_order_acquire) || walks < 2);
    loader.WaitForExit(false);
    EXPECT_EQ(seen, before);

    ASSERT_EQ(work.made.size(), size_t(kCount));
    ASSERT_EQ(std::count(work.made.begin(), work.made.end(), nullptr), 0);
    int withID = 0;
    int ofOtherClass = 0;
    for (Object* object : work.made) {
        if (object->GetInstanceID() != 0) ++withID;
        // Its class is known before it has an ID, for the derived-from tests.
        if (!Object::IsDerivedFrom(object, kClassEditorExtension)) ++ofOtherClass;
    }
    EXPECT_EQ(withID, 0);
    EXPECT_EQ(ofOtherClass, 0);
    for (Object* object : work.made) Object::AssignNewInstanceID(object);
    EXPECT_EQ(Object::FindAllDerivedObjects(kClassEditorExtension, nullptr, false), before + kCount);
    EXPECT_EQ(Object::LookupWithoutLoading(work.made.back()->GetInstanceID()), work.made.back());
    for (Object* object : work.made) DestroySingleObject(object);
}

TEST(InstanceIDs, ADuplicateIDKeepsTheFirstObjectAndItsEntry) {
    Object* first = NewPlainObject(6000);
    Object* second = nullptr;
    {
        LogCapture log;
        second = NewPlainObject(6000);
        ASSERT_EQ(log.Messages().size(), 1u);
        EXPECT_EQ(log.Messages()[0],
                  "The instance ID 6000 is already used by another object; the new object is not entered");
        EXPECT_EQ(log.Entries()[0].mode & kLogError, kLogError);
    }
    EXPECT_EQ(Object::FindLoadedObject(6000), first);
    // Deleting the object that never got the entry must not take the first one's.
    DestroySingleObject(second);
    EXPECT_EQ(Object::FindLoadedObject(6000), first);
    DestroySingleObject(first);
    EXPECT_EQ(Object::FindLoadedObject(6000), nullptr);
}

TEST(InstanceIDs, ResolveAndLoad) {
    FakePersistentManager files;
    Object* fileObject = NewPlainObject(0);
    const int fileObjectID = fileObject->GetInstanceID();
    files.load = [&](int id) { return id == 700 ? fileObject : nullptr; };

    EXPECT_EQ(PPtr<Object>::Resolve(0), nullptr);
    EXPECT_EQ(files.loadCalls, 0);
    EXPECT_EQ(PPtr<Object>::Resolve(fileObjectID), fileObject);
    EXPECT_EQ(files.loadCalls, 0);
    // Only positive IDs can come from a file.
    EXPECT_EQ(PPtr<Object>::Resolve(-40000), nullptr);
    EXPECT_EQ(files.loadCalls, 0);
    EXPECT_EQ(PPtr<Object>::Resolve(700), fileObject);
    EXPECT_EQ(files.loadCalls, 1);

    files.availableID = 702;
    EXPECT_TRUE(InstanceIDExists(fileObjectID));
    EXPECT_TRUE(InstanceIDExists(702));
    EXPECT_FALSE(InstanceIDExists(704));

    DestroySingleObject(fileObject);
    EXPECT_EQ(PPtr<Object>::Resolve(fileObjectID), nullptr);
}

TEST(InstanceIDs, LookupFromAWorkerThread) {
    FakePersistentManager files;
    Object* loadedObject = NewPlainObject();
    Object* fileObject = NewPlainObject();
    files.load = [&](int id) { return id == 800 ? fileObject : nullptr; };

    struct Work {
        int ids[2];
        Object* found[2];
    } work{{loadedObject->GetInstanceID(), 800}, {nullptr, nullptr}};
    Thread worker;
    worker.Run(
        [](void* data) -> void* {
            auto& w = *static_cast<Work*>(data);
            for (int i = 0; i < 2; ++i) w.found[i] = LookupObjectFromAnyThread(w.ids[i]);
            return nullptr;
        },
        &work);
    worker.WaitForExit(false);

    EXPECT_EQ(work.found[0], loadedObject);
    EXPECT_EQ(work.found[1], fileObject);
    EXPECT_EQ(files.loadCalls, 0);
    EXPECT_EQ(files.threadedLoadCalls, 1);
    EXPECT_FALSE(files.threadedLoadOnMainThread);
    DestroySingleObject(loadedObject);
    DestroySingleObject(fileObject);
}

TEST(InstanceIDs, DestroyingAPersistentObjectDetachesItFirst) {
    FakePersistentManager files;
    Object* object = NewPlainObject(900);
    object->SetIsPersistent(true);
    DestroySingleObject(object);
    ASSERT_EQ(files.unpersisted.size(), 1u);
    EXPECT_EQ(files.unpersisted[0].instanceID, 900);
    EXPECT_EQ(files.unpersisted[0].mode, 1);
    EXPECT_EQ(Object::FindLoadedObject(900), nullptr);

    NewPlainObject(902);
    DestroyObjectByInstanceID(902);
    EXPECT_EQ(files.unpersisted.back().mode, 0);
    EXPECT_EQ(Object::FindLoadedObject(902), nullptr);

    // Null is ignored everywhere.
    DestroySingleObject(nullptr);
    DeleteObjectLocked(nullptr);
    LockObjectCreation();
    Object::DeleteObject(nullptr);
    UnlockObjectCreation();
}

// --- Event callbacks ---

struct EventRecord {
    std::vector<std::string> calls;
};

class DestructorWitness : public EditorExtension {
public:
    DestructorWitness(EventRecord& record) : EditorExtension(kMemBaseObject, kCreateObjectDefault), m_Record(record) {}
    ~DestructorWitness() override { m_Record.calls.push_back("destructor"); }

private:
    EventRecord& m_Record;
};

void CallbackA(void* data, Object*, int kind) {
    static_cast<EventRecord*>(data)->calls.push_back("A" + std::to_string(kind));
}
void CallbackB(void* data, Object*, int kind) {
    static_cast<EventRecord*>(data)->calls.push_back("B" + std::to_string(kind));
}
void RemovesItself(void* data, Object* object, int kind) {
    static_cast<EventRecord*>(data)->calls.push_back("self" + std::to_string(kind));
    Object::RemoveEventCallback(object, &RemovesItself, data);
}

TEST(ObjectEvents, DeletionCallsEveryCallbackNewestFirstBeforeTheDestructor) {
    EventRecord record;
    auto* object = NewObjectWithLabel<DestructorWitness>(kMemBaseObject, __FILE__, __LINE__, record);
    Object::AssignNewInstanceID(object);
    Object::AddEventCallback(object, &CallbackA, &record);
    Object::AddEventCallback(object, &RemovesItself, &record);
    Object::AddEventCallback(object, &CallbackB, &record);
    DestroySingleObject(object);
    EXPECT_EQ(record.calls, (std::vector<std::string>{"B2", "self2", "A2", "destructor"}));
}

TEST(ObjectEvents, AddRemoveAndInvoke) {
    EventRecord record;
    Object* object = NewPlainObject();
    Object::AddEventCallback(object, &CallbackA, &record);
    Object::AddEventCallback(object, &CallbackA, &record);  // twice: called twice
    Object::AddEventCallback(object, &CallbackB, &record);
    Object::InvokeEvent(object, 3);
    EXPECT_EQ(record.calls, (std::vector<std::string>{"B3", "A3", "A3"}));

    // Removing one of two identical pairs takes the newer; absent pairs are ignored.
    Object::RemoveEventCallback(object, &CallbackA, &record);
    Object::RemoveEventCallback(object, &CallbackA, nullptr);
    EXPECT_TRUE(Object::HasEventCallback(object, &CallbackA, &record));
    record.calls.clear();
    Object::InvokeEvent(object, 0);
    EXPECT_EQ(record.calls, (std::vector<std::string>{"B0", "A0"}));
    Object::RemoveEventCallback(object, &CallbackA, &record);
    EXPECT_FALSE(Object::HasEventCallback(object, &CallbackA, &record));
    EXPECT_NE(object->GetEventList(), nullptr);
    DestroySingleObject(object);
}

// --- Script wrappers ---

TEST(ScriptWrapper, BindingHoldsAHandleAndTheDestructorLetsGo) {
    FakeScriptingHooks hooks;
    Object* object = NewPlainObject();
    FakeWrapper wrapper{object, object->GetInstanceID()};
    Object::BindScriptWrapper(object, &wrapper);
    EXPECT_EQ(object->GetCachedScriptWrapper(), &wrapper);
    const uint32_t handle = object->GetScriptWrapperHandle();
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(hooks.liveHandles.count(handle), 1u);

    DestroySingleObject(object);
    EXPECT_EQ(wrapper.native, nullptr);
    EXPECT_EQ(hooks.liveHandles.count(handle), 0u);
    EXPECT_EQ(hooks.freedHandles, std::vector<uint32_t>{handle});
}

TEST(ScriptWrapper, CompareBaseObjects) {
    FakeScriptingHooks hooks;
    Object* live = NewPlainObject();
    Object* doomed = NewPlainObject();
    auto* script = CoreTest::CreateObject<ScriptBehaviour>();
    FakeWrapper liveA{live, live->GetInstanceID()};
    FakeWrapper liveB{live, live->GetInstanceID()};
    FakeWrapper other{doomed, doomed->GetInstanceID()};
    FakeWrapper scriptWrapper{nullptr, script->GetInstanceID()};  // lost its address
    Object::BindScriptWrapper(doomed, &other);
    DestroySingleObject(doomed);
    FakeWrapper lostButLive{nullptr, live->GetInstanceID()};

    EXPECT_TRUE(IsScriptWrapperAlive(&liveA));
    EXPECT_FALSE(IsScriptWrapperAlive(&other));
    EXPECT_TRUE(IsScriptWrapperAlive(&lostButLive));  // found again by its ID
    EXPECT_FALSE(IsScriptWrapperAlive(&scriptWrapper));  // script components never come back
    EXPECT_FALSE(IsScriptWrapperAlive(nullptr));

    EXPECT_TRUE(CompareBaseObjects(nullptr, nullptr));
    EXPECT_TRUE(CompareBaseObjects(&other, nullptr));
    EXPECT_FALSE(CompareBaseObjects(&liveA, nullptr));
    EXPECT_TRUE(CompareBaseObjects(&liveA, &liveB));
    EXPECT_FALSE(CompareBaseObjects(&other, &liveA));
    EXPECT_TRUE(CompareBaseObjects(&other, &scriptWrapper));
    EXPECT_FALSE(CompareBaseObjects(nullptr, &liveA));

    DestroySingleObject(live);
    DestroySingleObject(script);
}

TEST(LazyObjectRef, ResolvesOnceAndForgetsAFailedID) {
    Object* target = NewPlainObject();
    const int id = target->GetInstanceID();
    LazyObjectRef<EditorExtension> ref;
    ref.SetInstanceID(id);
    EXPECT_FALSE(ref.IsResolved());
    EXPECT_EQ(ref.GetInstanceID(), id);
    EXPECT_EQ(ref.Get(), target);
    EXPECT_TRUE(ref.IsResolved());
    EXPECT_EQ(ref.GetInstanceID(), id);

    DestroySingleObject(target);
    LazyObjectRef<EditorExtension> stale;
    stale.SetInstanceID(id);
    EXPECT_EQ(stale.Get(), nullptr);
    EXPECT_EQ(stale.GetRawValue(), 0u);
    EXPECT_EQ(stale.GetInstanceID(), 0);
}

TEST(LazyObjectRef, AnObjectOfAnotherClassResolvesToNull) {
    Object* plain = NewPlainObject();
    LazyObjectRef<Orvan::GameObject> ref;
    ref.SetInstanceID(plain->GetInstanceID());
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(PPtr<Orvan::GameObject>(plain->GetInstanceID()).Get(), nullptr);
    EXPECT_EQ(PPtr<Object>::Resolve(plain->GetInstanceID()), plain);
    DestroySingleObject(plain);
}

TEST(ObjectRegistry, FindAllDerivedObjectsWalksTheMap) {
    const int before = Object::FindAllDerivedObjects(kClassGameObject, nullptr, false);
    Orvan::GameObject* a = CoreTest::NewGameObject("a");
    Orvan::GameObject* b = CoreTest::NewGameObject("b");
    std::vector<Object*> found;
    EXPECT_EQ(Object::FindAllDerivedObjects(kClassGameObject, &found, true), before + 2);
    ASSERT_EQ(found.size(), size_t(before + 2));
    for (size_t i = 1; i < found.size(); ++i) EXPECT_LT(found[i - 1]->GetInstanceID(), found[i]->GetInstanceID());
    std::vector<int> ids;
    const int transforms = Object::FindAllDerivedObjectIDs(kClassTransform, &ids, true);
    EXPECT_EQ(transforms, int(ids.size()));
    EXPECT_GE(transforms, 2);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    CoreTest::DestroyHierarchy(a);
    CoreTest::DestroyHierarchy(b);
}

}  // namespace
