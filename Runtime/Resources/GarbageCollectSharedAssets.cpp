#include "Runtime/Resources/GarbageCollectSharedAssets.h"

#include <unordered_map>

#include "Platform/Host/Clock.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Component.h"
#include "Runtime/Core/Objects/InstanceIDMap.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/PersistentManager.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Resources/UnusedAssetsScripting.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Serialize/TicksToNanoseconds.h"

namespace {

constexpr int kHideFlagDontUnload = 4;
constexpr uint32_t kMarkedBit = 1u << 29;
constexpr uint32_t kPersistentBit = 1u << 30;
constexpr int kRemapOptions = 0x2002000;

Mutex& LoadingHoldsMutex() {
    static Mutex mutex;
    return mutex;
}

std::unordered_map<int, int>& LoadingHolds() {
    static std::unordered_map<int, int> holds;
    return holds;
}

size_t LoadedObjectCount() {
    InstanceIDMap* map = GetInstanceIDMap();
    return map ? map->Size() : 0;
}

float Milliseconds(uint64_t start, uint64_t end) {
    const double seconds = double(TicksToNanoseconds(end - start)) * 1e-9;
    return float(seconds) * 1000.0f;
}

}  // namespace

void HoldLoadingAssets(const std::vector<int>& instanceIDs) {
    MutexLock lock(LoadingHoldsMutex());
    for (int id : instanceIDs)
        if (id != 0) ++LoadingHolds()[id];
}

void ReleaseLoadingAssets(const std::vector<int>& instanceIDs) {
    MutexLock lock(LoadingHoldsMutex());
    for (int id : instanceIDs) {
        auto it = LoadingHolds().find(id);
        if (it != LoadingHolds().end() && --it->second <= 0) LoadingHolds().erase(it);
    }
}

bool SkipsReferenceScanClass(int classID) {
    switch (classID) {
        case 27: case 28: case 43: case 78: case 84: case 89: case 94: case 115:
        case 117: case 142: case 147: case 149: case 150: case 158: case 171:
            return true;
        default:
            return false;
    }
}

GenericSlowGarbageCollector::GenericSlowGarbageCollector(bool followManagedReferences)
    : m_FollowManaged(followManagedReferences), m_Remap(kRemapOptions, false) {
    m_HashMap.set_empty_key(-1);
    m_HashMap.set_deleted_key(-2);
    m_Remap.SetGenerateIDFunctor(this);
}

int GenericSlowGarbageCollector::MapID(int instanceID, int) {
    MarkInstanceID(instanceID);
    return instanceID;
}

void GenericSlowGarbageCollector::OnManagedObjectFound(int instanceID, void* collector) {
    static_cast<GenericSlowGarbageCollector*>(collector)->MarkInstanceID(instanceID);
}

int GenericSlowGarbageCollector::LookupIndex(int instanceID) const {
    if (instanceID == 0 || !m_MappingBuilt) return -1;
    if (m_UseDirectTable && instanceID > 0) {
        return size_t(instanceID) < m_DirectTable.size() ? m_DirectTable[size_t(instanceID)] : -1;
    }
    if (instanceID == -1 || instanceID == -2) return -1;
    auto it = m_HashMap.find(instanceID);
    return it != m_HashMap.end() ? it->second : -1;
}

void GenericSlowGarbageCollector::MarkEntry(int index) {
    ObjectEntry& entry = m_Objects[size_t(index)];
    if (entry.Marked()) return;
    entry.word |= kMarkedBit;
    if (!SkipsReferenceScanClass(entry.ClassID())) m_MarkStack.push_back(index);
}

void GenericSlowGarbageCollector::MarkInstanceID(int instanceID) {
    const int index = LookupIndex(instanceID);
    if (index >= 0) MarkEntry(index);
}

void GenericSlowGarbageCollector::MarkObject(Object* object) {
    if (object) MarkInstanceID(object->GetInstanceID());
}

void GenericSlowGarbageCollector::FindLiveObjects() {
    m_Objects.clear();
    if (InstanceIDMap* map = GetInstanceIDMap()) {
        m_Objects.reserve(map->Size());
        m_MarkStack.reserve(map->Size());
        for (const auto& [id, object] : *map) {
            if (!object) continue;
            uint32_t word = uint32_t(object->GetStoredClassID()) & 0x1FFFFFFFu;
            if (object->IsPersistent()) word |= kPersistentBit;
            m_Objects.push_back(ObjectEntry{object, word});
        }
    }
    std::unordered_map<int, int> held;
    {
        MutexLock lock(LoadingHoldsMutex());
        held = LoadingHolds();
    }
    for (size_t i = 0; i < m_Objects.size();) {
        ObjectEntry& entry = m_Objects[i];
        Object* object = entry.object;
        const int classID = entry.ClassID();
        const bool keepFlag = (object->GetHideFlags() & kHideFlagDontUnload) != 0;
        bool root;
        if (entry.Persistent()) {
            root = classID == kClassAssetBundle || keepFlag || held.count(object->GetInstanceID()) != 0;
        } else if (classID == kClassGameObject || classID == kClassTransform) {
            // Run-time game objects and transforms are never freed here.
            entry = m_Objects.back();
            m_Objects.pop_back();
            continue;
        } else if (classID == kClassScriptBehaviour) {
            root = static_cast<Orvan::Component*>(object)->GetGameObjectPtr() != nullptr || keepFlag;
        } else if (Object::IsDerivedFromClassID(classID, kClassComponent) || classID == kClassAssetBundle) {
            root = true;
        } else {
            root = keepFlag;
        }
        if (root) MarkEntry(int(i));
        ++i;
    }
}

void GenericSlowGarbageCollector::CreateObjectMapping() {
    int largest = 0;
    for (size_t i = 0; i < m_Objects.size(); ++i) {
        const ObjectEntry& entry = m_Objects[i];
        if (entry.Marked()) continue;
        const int id = entry.object->GetInstanceID();
        if (id <= 0) m_HashMap[id] = int(i);
        else if (id > largest) largest = id;
    }
    m_UseDirectTable = largest < kDirectTableLimit;
    if (m_UseDirectTable) m_DirectTable.assign(size_t(largest) + 1, -1);
    for (size_t i = 0; i < m_Objects.size(); ++i) {
        const ObjectEntry& entry = m_Objects[i];
        const int id = entry.object->GetInstanceID();
        if (entry.Marked() || id <= 0) continue;
        if (m_UseDirectTable) m_DirectTable[size_t(id)] = int(i);
        else m_HashMap[id] = int(i);
    }
    m_MappingBuilt = true;
}

void GenericSlowGarbageCollector::Scan(int index) {
    Object* object = m_Objects[size_t(index)].object;
    if (m_FollowManaged && m_Objects[size_t(index)].ClassID() == kClassScriptBehaviour) {
        auto* behaviour = static_cast<ScriptBehaviour*>(object);
        MarkInstanceID(behaviour->GetGameObjectInstanceID());
        UnusedAssetsScripting& scripting = GetUnusedAssetsScripting();
        MarkInstanceID(scripting.GetScriptInstanceID(*behaviour));
        scripting.LivenessFromBehaviour(*behaviour);
        return;
    }
    object->TransferRemap(m_Remap);
}

void GenericSlowGarbageCollector::MarkObjects() {
    for (int slot = 0; slot < kManagerCount; ++slot) MarkObject(GetManagerByIndex(slot));
    UnusedAssetsScripting& scripting = GetUnusedAssetsScripting();
    const int objectLimit = int(m_Objects.size() * 2);
    bool walking = false;
    if (m_FollowManaged) {
        walking = scripting.BeginLiveness(objectLimit, &OnManagedObjectFound, this);
        if (walking) scripting.LivenessFromStatics();
    }
    for (;;) {
        while (!m_MarkStack.empty()) {
            const int index = m_MarkStack.back();
            m_MarkStack.pop_back();
            Scan(index);
        }
        if (!walking) break;
        // The walk reports its last batch only as it closes: what that marks
        // still has its references followed, under a new walk.
        scripting.EndLiveness();
        if (m_MarkStack.empty()) break;
        walking = scripting.BeginLiveness(objectLimit, &OnManagedObjectFound, this);
    }
}

void GenericSlowGarbageCollector::DeleteObjects() {
    std::vector<int> unmarked, behaviours;
    for (const ObjectEntry& entry : m_Objects) {
        if (entry.Marked()) continue;
        const int id = entry.object->GetInstanceID();
        unmarked.push_back(id);
        if (entry.ClassID() == kClassScriptBehaviour) behaviours.push_back(id);
    }
    // Script code may destroy objects here; those are skipped below.
    for (int id : behaviours)
        if (Object* object = Object::LookupWithoutLoading(id))
            GetUnusedAssetsScripting().CallDisableBeforeUnload(*static_cast<ScriptBehaviour*>(object));
    // The locks in their order (PathNamePersistentManager.h): destroying a
    // persistent object takes the persistent manager's, which a loading
    // thread holds while it takes the object lock. Whether a file still holds
    // an asset is asked under the manager's integration lock, which the
    // integration holds while it takes the object lock: so it is asked for
    // every object first, the manager's lock kept (no loading thread can
    // read meanwhile), and only then is the object lock taken.
    PersistentManager& files = GetPersistentManager();
    MutexLock persistent(files.GetMutex());
    std::vector<char> heldByFile(unmarked.size(), 0);
    for (size_t i = 0; i < unmarked.size(); ++i) {
        const Object* object = Object::LookupWithoutLoading(unmarked[i]);
        heldByFile[i] = object && object->IsPersistent() && files.IsObjectAvailable(unmarked[i]);
    }
    ObjectCreationLock lock;
    for (size_t i = 0; i < unmarked.size(); ++i) {
        Object* object = Object::LookupWithoutLoading(unmarked[i]);
        if (!object) continue;
        // An asset its file still holds is unloaded, not erased: a later
        // load (Resources.Load, a reference followed) reads it back.
        if (object->IsPersistent() && heldByFile[i])
            Object::DeleteObject(object);
        else
            DestroySingleObject(object);
    }
}

void GenericSlowGarbageCollector::Run() {
    const uint64_t totalStart = host::AbsoluteTime();
    const size_t countAtStart = LoadedObjectCount();

    const uint64_t findStart = host::AbsoluteTime();
    FindLiveObjects();
    const uint64_t mappingStart = host::AbsoluteTime();
    CreateObjectMapping();
    const uint64_t markStart = host::AbsoluteTime();
    MarkObjects();
    const uint64_t markEnd = host::AbsoluteTime();

    if (LoadedObjectCount() != countAtStart)
        LogMessage("UnloadUnusedAssets incorrect caused some assets to load. This can easily cause deadlocks or crashes.",
                   0, "", 0, kLogError, 0, 0);

    const uint64_t deleteStart = host::AbsoluteTime();
    DeleteObjects();
    const uint64_t deleteEnd = host::AbsoluteTime();

    if (PathNamePersistentManager* manager = GetPathNamePersistentManager()) manager->UnloadNonDirtyStreams();
    const uint64_t totalEnd = host::AbsoluteTime();

    const size_t countNow = LoadedObjectCount();
    ConsolePrintf("\nUnloading %d unused Assets to reduce memory usage. Loaded Objects now: %d.\n",
                  int(countAtStart) - int(countNow), int(countNow));
    ConsolePrintf("Total: %f ms (FindLiveObjects: %f ms CreateObjectMapping: %f ms MarkObjects: %f ms  DeleteObjects: "
                  "%f ms)\n\n",
                  double(Milliseconds(totalStart, totalEnd)), double(Milliseconds(findStart, mappingStart)),
                  double(Milliseconds(mappingStart, markStart)), double(Milliseconds(markStart, markEnd)),
                  double(Milliseconds(deleteStart, deleteEnd)));
}

void CollectUnusedAssets(bool followManagedReferences) {
    GenericSlowGarbageCollector collector(followManagedReferences);
    collector.Run();
}
