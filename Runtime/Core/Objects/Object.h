#pragma once
#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "Runtime/Core/Memory/MemoryLabels.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ClassIDs.h"

// The four transfers every persistent class walks its fields with. Only the
// serialization code needs their definitions.
class BinaryWriteTransfer;
class BinaryReadTransfer;
class RemapTransfer;
class TypeTreeTransfer;

class Object;
struct ObjectEventEntry;

// How an object is entered in the instance-ID map when it is created.
enum ObjectCreationMode : int {
    kCreateObjectDefault = 0,            // entered under the object lock
    kCreateObjectFromNonMainThread = 1,  // a loading thread: the loader enters it later in one batch
    kCreateObjectDefaultNoLock = 2,      // the caller already holds the object lock
};

// After-load modes the core passes to Object::OnAfterLoad.
enum : int {
    kAfterLoadDefault = 0,
    kAfterLoadFromFile = 1,
    kAfterLoadManagersAfterLevelLoad = 3,
    kAfterLoadCreatedFromCode = 4,  // created from code or cloned
    kAfterLoadActivation = 8,
};

// Constructs a new object of one class under the label, without instance ID.
using ObjectFactory = Object* (*)(MemoryLabel label, ObjectCreationMode mode);
using ClassCallback = void (*)();

// One registered class; owned by the registry.
struct ClassInfo {
    ClassInfo* base;        // null for Object
    ObjectFactory factory;  // null for classes that are never created on their own
    int classID;
    char* name;
    size_t objectSize;
    bool isAbstract;
};

// The four per-class callbacks, each may be null; always run in class-ID order.
struct ClassCallbacks {
    ClassCallback registerClass;
    ClassCallback initialize;
    ClassCallback postInitialize;
    ClassCallback cleanup;
};

// The root of every persistent engine class.
class Object {
public:
    static constexpr int kClassID = kClassObject;
    static constexpr const char* kClassName = "Object";

    // Every engine class is constructed from (label, mode); Object keeps the
    // label and ignores the mode.
    Object(MemoryLabel label, ObjectCreationMode mode);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The virtual operations every persistent class may override, in slot order.
    virtual bool ReleaseOnMainThread();  // true when main-thread-only resources were released
    virtual void OnAfterLoad(int mode);
    virtual void OnAfterLoadThreaded();
    virtual void CheckConsistency();  // a derived check calls its base's check first
    virtual void Reset();
    virtual void ResetToDefaults();
    virtual const char* GetName() const;
    virtual void SetName(const char* name);
    virtual bool SkipInReferenceScan() const;
    virtual void SetHideFlags(int flags);  // keeps the low 4 bits
    virtual size_t GetOwnedDataSize() const;
    virtual int GetClassID() const;
    virtual bool TypeTreeDependsOnInstance() const;
    virtual void TransferWrite(BinaryWriteTransfer& transfer);
    virtual void TransferRead(BinaryReadTransfer& transfer);
    virtual void TransferRemap(RemapTransfer& transfer);
    virtual void TransferTypeTree(TypeTreeTransfer& transfer);

    // Object has no serialized field; a derived Transfer calls Super::Transfer first.
    template <class TransferFunction>
    void Transfer(TransferFunction&) {}

    int GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int instanceID) { m_InstanceID = instanceID; }

    // The object word: label 0-12, owned 13, hide flags 15-18, persistent 19,
    // class ID 20-31.
    uint32_t GetObjectWord() const { return m_ObjectWord; }
    MemoryLabel GetMemoryLabel() const { return MemoryLabel(m_ObjectWord & kLabelMask); }
    // True when the allocator serving the label tracked the object's block.
    bool IsOwnedByAllocator() const { return (m_ObjectWord & kOwnedBit) != 0; }
    int GetHideFlags() const { return int((m_ObjectWord >> kHideFlagsShift) & 0xF); }
    bool IsPersistent() const { return (m_ObjectWord & kPersistentBit) != 0; }
    void SetIsPersistent(bool persistent);
    // The class ID the derived-from tests read; stored when the instance ID is assigned.
    int GetStoredClassID() const { return int(m_ObjectWord >> kClassIDShift); }
    void SetStoredClassID(int classID);
    // The registered name of the stored class ID; managers use it as their name.
    const char* GetClassName() const;

    ObjectEventEntry* GetEventList() const { return m_EventList; }
    void SetEventList(ObjectEventEntry* list) { m_EventList = list; }
    uint32_t GetScriptWrapperHandle() const { return m_ScriptWrapperHandle; }
    // Read without the object lock by any thread: a wrapper seen here is
    // complete, as it is stored (under the lock) only once set up.
    void* GetCachedScriptWrapper() const { return m_ScriptWrapper.load(std::memory_order_acquire); }
    void SetCachedScriptWrapper(void* wrapper, uint32_t handle) {
        m_ScriptWrapperHandle = handle;
        m_ScriptWrapper.store(wrapper, std::memory_order_release);
    }

    // --- Class registry (main thread; read-only once start-up is done) ---

    // The first registration of an ID stays; a second one is ignored.
    static void RegisterClass(int classID, int baseClassID, const char* name, size_t objectSize,
                              ObjectFactory factory, bool isAbstract);
    static const ClassInfo* GetClassInfo(int classID);
    static const char* ClassIDToString(int classID);  // "" when not registered
    static int StringToClassID(const char* name);     // exact, case-sensitive; -1 when none
    template <class S>
        requires requires(const S& s) {
            { s.c_str() } -> std::convertible_to<const char*>;
        }
    static int StringToClassID(const S& name) {
        return StringToClassID(name.c_str());
    }
    static int GetSuperClassID(int classID);  // 0 for Object
    // One bit test; IDs outside 0..kClassIDCount-1 answer false.
    static bool IsDerivedFromClassID(int classID, int baseClassID);
    // The engine's cast check on the class ID of the object's word.
    static bool IsDerivedFrom(const Object* object, int baseClassID);
    // Appends in ascending class-ID order, the base itself included.
    static void FindAllDerivedClasses(int baseClassID, std::vector<int>& out, bool onlyNonAbstract);
    // Counts the loaded objects deriving from classID; appends them when a
    // list is given, sorted by instance ID on request.
    static int FindAllDerivedObjects(int classID, std::vector<Object*>* out, bool sorted);
    static int FindAllDerivedObjectIDs(int classID, std::vector<int>* out, bool sorted);
    // kClassIDCount once the classes are initialised, 0 before.
    static int GetClassCount();

    // --- Instance IDs and lifetime ---

    // Creates an object of a registered class through its factory. Instance
    // ID 0 asks for a new runtime ID; any other is used as given (loading).
    // Mode 1 leaves the object out of the map, and with ID 0 leaves it
    // without one: the main thread gives it its ID (AssignNewInstanceID) or
    // enters it (RegisterLoadedObject) once it is handed over. Mode 2 enters
    // it without taking the object lock (the caller holds it). Null when the
    // class is unknown or cannot be created. No other virtual than
    // GetClassID runs.
    static Object* CreateByClassID(int classID, int instanceID = 0, MemoryLabel label = kMemBaseObject,
                                   ObjectCreationMode mode = kCreateObjectDefault);
    // Under the object lock: the next runtime ID, the class ID into the
    // object word, and the map entry.
    static void AssignNewInstanceID(Object* object);
    // Enters the object under its ID; the caller holds the object lock. An ID
    // that is already taken keeps its first object (reported as an error).
    static void RegisterInstanceID(Object* object);
    static void RegisterInstanceIDLocked(Object* object);
    // The class ID into the object word, then the map entry (the loader's
    // batch registration, under the lock).
    static void RegisterLoadedObject(Object* object);
    // The map lookup under the object lock; never loads.
    static Object* LookupWithoutLoading(int instanceID);
    // The map lookup without the lock; main thread only, never loads.
    static Object* FindLoadedObject(int instanceID);
    // Sets to 0 every ID of the array that the map holds; the caller holds the lock.
    static void ClearLoadedInstanceIDs(int* ids, int count);

    // Caller holds the lock. Null is ignored: UnregisterForDeletion, then DestructAndFree.
    static void DeleteObject(Object* object);
    // Event kind 2 to the event list, which is then emptied; the ID leaves the
    // map (only while it maps to this object) and becomes 0.
    static void UnregisterForDeletion(Object* object);
    // The destructor, then the memory under the label of the object word.
    static void DestructAndFree(Object* object);

    // --- Event callbacks (main thread) ---

    // Event kinds: 0 and 1 a renderer became visible or invisible, 2 the
    // object is about to be deleted, 3 an animator releases its bound data.
    using EventCallback = void (*)(void* userData, Object* object, int eventKind);
    // At the head of the list; the same pair may be added twice.
    static void AddEventCallback(Object* object, EventCallback callback, void* userData);
    // The first (newest) entry with exactly that pair.
    static void RemoveEventCallback(Object* object, EventCallback callback, void* userData);
    static bool HasEventCallback(const Object* object, EventCallback callback, void* userData);
    // Newest first; a callback may remove its own entry.
    static void InvokeEvent(Object* object, int eventKind);

    // --- The cached script wrapper (main thread) ---

    // With a wrapper: a strong handle on it, both fields stored. With null:
    // the cached wrapper forgets this object, its handle is freed, both
    // fields are cleared.
    static void BindScriptWrapper(Object* object, void* wrapper);

    // Runs every register callback, then builds the derived-from matrix.
    static void InitializeAllClasses();
    static void CallInitializeClassCallbacks();
    static void CallPostInitializeClassCallbacks();
    // Runs every clean-up callback, then frees the callback table.
    static void CallCleanupClassCallbacks();

protected:
    static constexpr uint32_t kLabelMask = 0x1FFF;
    static constexpr uint32_t kOwnedBit = 1u << 13;
    static constexpr int kHideFlagsShift = 15;
    static constexpr uint32_t kHideFlagsMask = 0xFu << kHideFlagsShift;
    static constexpr uint32_t kPersistentBit = 1u << 19;
    static constexpr int kClassIDShift = 20;

private:
    // Calls visit for every object of the instance-ID map (main thread).
    using ObjectVisitor = void (*)(Object* object, void* userData);
    static void VisitLoadedObjects(ObjectVisitor visit, void* userData);

    int32_t m_InstanceID = 0;
    uint32_t m_ObjectWord = 0;
    ObjectEventEntry* m_EventList = nullptr;
    uint32_t m_ScriptWrapperHandle = 0;
    std::atomic<void*> m_ScriptWrapper{nullptr};
};

namespace objectclass_detail {
// The derived-from matrix, a row of kClassIDCount bits for each class,
// published once the classes are initialised (null before and after).
extern const uint64_t* g_DerivedFromBits;
}  // namespace objectclass_detail

// Inline: the class tests run on every engine call a script makes.
inline bool Object::IsDerivedFromClassID(int classID, int baseClassID) {
    // One unsigned compare keeps a stray ID from reading outside the matrix.
    if (unsigned(classID) >= unsigned(kClassIDCount) || unsigned(baseClassID) >= unsigned(kClassIDCount)) return false;
    const uint64_t* bits = objectclass_detail::g_DerivedFromBits;
    const int bit = baseClassID + kClassIDCount * classID;
    return bits && ((bits[bit >> 6] >> (bit & 63)) & 1u);
}

inline bool Object::IsDerivedFrom(const Object* object, int baseClassID) {
    return object && IsDerivedFromClassID(object->GetStoredClassID(), baseClassID);
}

// --- Instance-ID lookups and destruction ---

// The object lock: one process-wide recursive mutex guarding the instance-ID
// map, the runtime ID counter and every deletion.
void LockObjectCreation();
void UnlockObjectCreation();
struct ObjectCreationLock {
    ObjectCreationLock() { LockObjectCreation(); }
    ~ObjectCreationLock() { UnlockObjectCreation(); }
    ObjectCreationLock(const ObjectCreationLock&) = delete;
    ObjectCreationLock& operator=(const ObjectCreationLock&) = delete;
};

// Runtime IDs start at -12 and go down by 2. Once the global managers are
// loaded the counter moves to -10000 when it is still at -9999 or above.
void RaiseInstanceIDFloor();

// Main thread: 0 gives null; a loaded object from the map (no lock); else
// LoadPersistentObject. PPtr<T>::Resolve is this.
Object* ResolveInstanceID(int instanceID);
// Positive IDs through the persistent manager; others give null.
Object* LoadPersistentObject(int instanceID);
// ResolveInstanceID on the main thread; elsewhere the locked lookup and,
// when absent, the persistent manager's threaded load.
Object* LookupObjectFromAnyThread(int instanceID);
// A loaded object, or the persistent manager's word that a file holds one.
bool InstanceIDExists(int instanceID);

// Null is ignored. A persistent object is detached from its file first; the
// deletion runs under the object lock.
void DestroySingleObject(Object* object);
void DestroyObjectByInstanceID(int instanceID);
void DeleteObjectLocked(Object* object);

// While set, immediate destruction requests are refused by the destroy rules.
void SetDisallowImmediateDestroy(bool value);
bool IsImmediateDestroyDisallowed();

// The equality behind the script API's object comparison. A side counts as
// null when its wrapper is null or not alive; when B has no wrapper at all
// the answer is whether A counts as null.
bool CompareBaseObjects(void* wrapperA, void* wrapperB);
// True while the wrapper holds its object's address; otherwise its ID is
// resolved (which may load it): alive unless nothing, or a script
// component, is found.
bool IsScriptWrapperAlive(void* wrapper);

// Stores the callbacks of one class (growing the table as needed). A second
// registration for one ID logs an error and replaces the first.
void RegisterClassCallbacks(int classID, ClassCallback registerClass, ClassCallback initialize,
                            ClassCallback postInitialize, ClassCallback cleanup);
// Null when the table does not exist or holds nothing for the ID.
const ClassCallbacks* GetClassCallbacks(int classID);

// Allocates T under the label and constructs it from (label, mode).
template <class T>
Object* ProduceObject(MemoryLabel label, ObjectCreationMode mode) {
    if constexpr (std::is_abstract_v<T>) {
        return nullptr;
    } else {
        return NewObjectWithLabel<T>(label, __FILE__, __LINE__, label, mode);
    }
}

// Declares the boilerplate of a persistent class: its base, class ID (from
// ClassIDs.h), name, GetClassID and factory. Pair it with
// ORVAN_IMPLEMENT_OBJECT_CLASS in the class's .cpp.
#define ORVAN_DECLARE_OBJECT_CLASS(Class, BaseClass)                       \
public:                                                                    \
    using Super = BaseClass;                                               \
    static constexpr int kClassID = kClass##Class;                         \
    static constexpr const char* kClassName = #Class;                      \
    int GetClassID() const override { return kClassID; }                   \
    static Object* Produce(MemoryLabel label, ObjectCreationMode mode);    \
                                                                           \
private:

// Declares the class's Transfer template and the four transfer overrides.
#define ORVAN_DECLARE_TRANSFER                                         \
public:                                                                \
    template <class TransferFunction>                                  \
    void Transfer(TransferFunction& transfer);                         \
    void TransferWrite(BinaryWriteTransfer& transfer) override;        \
    void TransferRead(BinaryReadTransfer& transfer) override;          \
    void TransferRemap(RemapTransfer& transfer) override;              \
    void TransferTypeTree(TypeTreeTransfer& transfer) override;        \
                                                                       \
private:

// Defines the four overrides through the class's Transfer template; used in
// a .cpp that includes the transfer headers and defines Transfer.
#define ORVAN_DEFINE_TRANSFER(Class)                                                   \
    void Class::TransferWrite(BinaryWriteTransfer& transfer) { Transfer(transfer); }   \
    void Class::TransferRead(BinaryReadTransfer& transfer) { Transfer(transfer); }     \
    void Class::TransferRemap(RemapTransfer& transfer) { Transfer(transfer); }         \
    void Class::TransferTypeTree(TypeTreeTransfer& transfer) {                       \
        /* The most derived class opens the root node; bases only add fields. */      \
        transfer.BeginTransfer("Base", Class::kClassName, this, 0);                   \
        Transfer(transfer);                                                           \
        transfer.EndTransfer();                                                       \
    }

// Explicit instantiations of a class's Transfer template for the four
// transfers, so that classes in other libraries can call Super::Transfer.
#define ORVAN_INSTANTIATE_TRANSFER(Class)                                  \
    template void Class::Transfer<BinaryWriteTransfer>(BinaryWriteTransfer&); \
    template void Class::Transfer<BinaryReadTransfer>(BinaryReadTransfer&);   \
    template void Class::Transfer<RemapTransfer>(RemapTransfer&);             \
    template void Class::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
