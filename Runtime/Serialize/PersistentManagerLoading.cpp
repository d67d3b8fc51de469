// Loading and integration of the persistent manager: on demand on the main
// thread, in batches on the loading thread, and the hand-over between them.
#include <algorithm>
#include <climits>
#include <vector>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Misc/PlatformServices.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Threads/WakeSignal.h"
#include "Runtime/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"

namespace {

// The loading thread's longest wait for the main thread's integration: the
// integration notifies the loading wake signal when the list drains.
constexpr double kIntegrationPollSeconds = 0.1;

void StepProgress(LoadProgress* progress) {
    if (progress) progress->Step();
}

// Keeps the active-file stack balanced around one read.
template <class Stack>
class ActiveFileScope {
public:
    ActiveFileScope(Stack& stack, int index) : m_Stack(stack) { m_Stack.push_back(index); }
    ~ActiveFileScope() { m_Stack.pop_back(); }
    ActiveFileScope(const ActiveFileScope&) = delete;
    ActiveFileScope& operator=(const ActiveFileScope&) = delete;

private:
    Stack& m_Stack;
};

}  // namespace

// --- The threaded-load list ---

PathNamePersistentManager::ThreadedLoadList::iterator PathNamePersistentManager::AddThreadedLoadEntry(int instanceID) {
    MutexLock lock(m_IntegrationMutex);
    ThreadedLoadEntry entry;
    entry.instanceID = instanceID;
    const bool first = m_ThreadedLoadList.empty();
    auto it = m_ThreadedLoadList.insert(m_ThreadedLoadList.end(), entry);
    m_ThreadedLoadIndex[instanceID] = it;
    // The main thread waits for objects to integrate only while there are none.
    if (first) GetLoadingWakeSignal().Notify();
    return it;
}

void PathNamePersistentManager::NotifyIfThreadedListDrained() {
    if (m_ThreadedLoadList.empty()) GetLoadingWakeSignal().Notify();
}

void PathNamePersistentManager::PublishThreadedLoadEntry(ThreadedLoadList::iterator entry, Object* object,
                                                         bool completed) {
    // The main thread reads entries only under the integration lock.
    MutexLock lock(m_IntegrationMutex);
    entry->object = object;
    entry->completed = completed;
}

void PathNamePersistentManager::ClearLoadingOrLoadedIDs(std::vector<int32_t>& ids) {
    {
        MutexLock lock(m_IntegrationMutex);
        for (int32_t& id : ids)
            if (m_ThreadedLoadIndex.count(id)) id = 0;
    }
    ObjectCreationLock objects;
    Object::ClearLoadedInstanceIDs(ids.data(), int(ids.size()));
}

Object* PathNamePersistentManager::ReadThreaded(SerializedFile& file, int32_t localID, int instanceID,
                                               bool persistent, LoadProgress* progress) {
    auto entry = AddThreadedLoadEntry(instanceID);
    // The object is in its entry before its data is read, so a reference to
    // it met while reading (its own included) finds it instead of reading it again.
    Object* object = file.ProduceObject(localID, instanceID, kLoadOnLoadingThread);
    if (object) {
        PublishThreadedLoadEntry(entry, object, false);
        file.ReadObject(localID, instanceID, kLoadOnLoadingThread, persistent, object);
    }
    StepProgress(progress);
    if (object) object->OnAfterLoadThreaded();
    PublishThreadedLoadEntry(entry, object, true);
    return object;
}

// --- Main thread ---

Object* PathNamePersistentManager::LoadObject(int instanceID) {
    MutexLock lock(GetMutex());
    m_IntegrationMutex.Lock();
    auto threaded = m_ThreadedLoadIndex.find(instanceID);
    if (threaded != m_ThreadedLoadIndex.end()) {
        if (threaded->second->completed) {
            Object* object = threaded->second->object;
            m_ThreadedLoadList.erase(threaded->second);
            m_ThreadedLoadIndex.erase(threaded);
            NotifyIfThreadedListDrained();
            if (object) {
                ObjectCreationLock objects;
                Object::RegisterInstanceID(object);
            }
            m_IntegrationMutex.Unlock();
            if (object) {
                object->OnAfterLoad(kAfterLoadManagersAfterLevelLoad);
                return object;
            }
        } else {
            m_IntegrationMutex.Unlock();
            ErrorString("Internal thread activation error. Activating object that has not been fully thread loaded.");
        }
    } else {
        m_IntegrationMutex.Unlock();
    }

    SerializedObjectKey key;
    if (!m_Remapper->InstanceIDToKey(instanceID, key)) return nullptr;
    SerializedFile* file = OpenFileOfKey(key);
    if (!file) return nullptr;
    Object* object = nullptr;
    {
        ActiveFileScope active(m_ActiveFileStack, key.serializedFileIndex);
        file->ReadObject(key.localID, instanceID, kLoadOnMainThread, true, object);
    }
    if (object) object->OnAfterLoad(kAfterLoadFromFile);
    return object;
}

bool PathNamePersistentManager::ReloadFromDisk(Object* object) {
    if (!object) return false;
    MutexLock lock(GetMutex());
    const int instanceID = object->GetInstanceID();
    SerializedObjectKey key;
    if (!m_Remapper->InstanceIDToKey(instanceID, key)) {
        ErrorString("Trying to reload asset from disk that is not stored on disk");
        return false;
    }
    SerializedFile* file = OpenFileOfKey(key);
    if (!file) {
        ErrorString("Trying to reload asset but can't find object on disk");
        return false;
    }
    {
        ActiveFileScope active(m_ActiveFileStack, key.serializedFileIndex);
        file->ReadObject(key.localID, instanceID, kLoadOnMainThread, true, object);
    }
    object->OnAfterLoad(kAfterLoadFromFile);
    return true;
}

// --- Loading thread ---

Object* PathNamePersistentManager::LoadObjectThreaded(int instanceID) {
    MutexLock lock(GetMutex());
    {
        // An entry without its object yet is a read that failed or is under
        // way on this thread: reading again would only repeat it.
        MutexLock integration(m_IntegrationMutex);
        auto threaded = m_ThreadedLoadIndex.find(instanceID);
        if (threaded != m_ThreadedLoadIndex.end()) return threaded->second->object;
    }
    // The main thread may have loaded it since the caller looked.
    if (Object* loaded = Object::LookupWithoutLoading(instanceID)) return loaded;

    SerializedObjectKey key;
    if (!m_Remapper->InstanceIDToKey(instanceID, key)) return nullptr;
    SerializedFile* file = OpenFileOfKey(key);
    if (!file) return nullptr;

    ActiveFileScope active(m_ActiveFileStack, key.serializedFileIndex);
    {
        MutexLock integration(m_IntegrationMutex);
        m_LoadingSet.insert(instanceID);
    }
    return ReadThreaded(*file, key.localID, instanceID, !m_Remapper->IsInActiveRange(instanceID), nullptr);
}

void PathNamePersistentManager::LoadObjectsThreaded(const int* instanceIDs, int count, LoadProgress* progress) {
    if (count <= 0 || !instanceIDs) return;
    MutexLock lock(GetMutex());
    std::vector<int32_t> ids(instanceIDs, instanceIDs + count);
    ClearLoadingOrLoadedIDs(ids);

    for (int32_t id : ids) {
        bool skip = id == 0;
        if (!skip) {
            MutexLock integration(m_IntegrationMutex);
            skip = m_LoadingSet.count(id) != 0;
        }
        SerializedObjectKey key;
        SerializedFile* file = nullptr;
        if (!skip && m_Remapper->InstanceIDToKey(id, key)) file = OpenFileOfKey(key);
        if (!file) {
            StepProgress(progress);
            continue;
        }
        ActiveFileScope active(m_ActiveFileStack, key.serializedFileIndex);
        ReadThreaded(*file, key.localID, id, true, progress);
    }
    MutexLock integration(m_IntegrationMutex);
    m_LoadingSet.clear();
}

bool PathNamePersistentManager::LoadFileCompletelyThreaded(const char* path, std::vector<int32_t>& localIDs,
                                                           std::vector<int32_t>& outIDs, int count, bool preallocate,
                                                           LoadProgress* progress) {
    MutexLock lock(GetMutex());
    const int index = GetOrAddPathIndex(path, true);
    if (index < 0) return true;
    SerializedFile* file = OpenStream(index).file;
    if (!file) return true;

    if (count == -1) {
        localIDs.clear();
        file->GetLoadableLocalIDs(localIDs);
        count = int(localIDs.size());
        if (progress) progress->total += float(count);
        outIDs.assign(size_t(count), 0);
    }
    count = std::max(0, std::min(count, int(localIDs.size())));
    if (outIDs.size() < size_t(count)) outIDs.resize(size_t(count), 0);

    if (preallocate) {
        // Local IDs come from the file: an ID that would fall outside the
        // int32 range of instance IDs is left out, as a corrupted entry.
        const int64_t start = int64_t(m_Remapper->GetCounter()) + 2;
        int64_t highest = 0;
        bool corrupted = false;
        for (int i = 0; i < count; ++i) {
            const int id = InstanceIDRemapper::RangeInstanceID(start, localIDs[size_t(i)]);
            outIDs[size_t(i)] = id;
            if (id == 0) corrupted = true;
            else highest = std::max<int64_t>(highest, localIDs[size_t(i)]);
        }
        if (corrupted) ErrorString(Format("Failed to read file '%s' because it is corrupted.", file->GetPathName()));
        const int64_t end = start + 2 * highest;
        if (end <= INT32_MAX) {
            m_Remapper->SetCounter(int(end));
            m_Remapper->SetPreallocatedRange(int(start), int(end), index);
        } else {
            // Not even the range start fits: nothing gets an ID.
            std::fill(outIDs.begin(), outIDs.begin() + count, 0);
        }
    } else {
        for (int i = 0; i < count; ++i)
            outIDs[size_t(i)] = m_Remapper->GetOrCreateInstanceID(SerializedObjectKey{index, localIDs[size_t(i)]});
        std::vector<int32_t> ids(outIDs.begin(), outIDs.begin() + count);
        ClearLoadingOrLoadedIDs(ids);
        std::copy(ids.begin(), ids.end(), outIDs.begin());
    }

    {
        ActiveFileScope active(m_ActiveFileStack, index);
        for (int i = 0; i < count; ++i) {
            const int id = outIDs[size_t(i)];
            bool skip = id == 0;
            if (!skip) {
                MutexLock integration(m_IntegrationMutex);
                skip = m_LoadingSet.count(id) != 0;
            }
            if (skip) {
                StepProgress(progress);
                continue;
            }
            ReadThreaded(*file, localIDs[size_t(i)], id, !preallocate, progress);
        }
    }
    {
        MutexLock integration(m_IntegrationMutex);
        m_LoadingSet.clear();
    }
    if (preallocate) m_Remapper->ClearPreallocatedRange();
    return false;
}

// --- Integration ---

bool PathNamePersistentManager::IntegrateThreadedObjects(double budgetSeconds) {
    if (!m_AllowIntegration.load(std::memory_order_acquire)) return false;
    if (!m_IntegrationMutex.TryLock()) return true;
    bool integrated = false;
    const double started = GetTimeSinceStartup();
    while (!m_ThreadedLoadList.empty() && m_AllowIntegration.load(std::memory_order_acquire)) {
        ThreadedLoadEntry& entry = m_ThreadedLoadList.front();
        if (!entry.completed) {
            ErrorString("Stalling Integration because ThreadAwake for object is not completed");
            break;
        }
        Object* object = entry.object;
        m_ThreadedLoadIndex.erase(entry.instanceID);
        m_ThreadedLoadList.pop_front();
        NotifyIfThreadedListDrained();
        integrated = true;
        if (object) {
            {
                ObjectCreationLock objects;
                Object::RegisterInstanceID(object);
            }
            m_IntegrationMutex.Unlock();
            object->OnAfterLoad(kAfterLoadManagersAfterLevelLoad);
            if (!m_AllowIntegration.load(std::memory_order_acquire) || !m_IntegrationMutex.TryLock()) return true;
        }
        if (GetTimeSinceStartup() - started > budgetSeconds) break;
    }
    m_IntegrationMutex.Unlock();
    return integrated;
}

void PathNamePersistentManager::AllowIntegrationAndWait() {
    {
        MutexLock integration(m_IntegrationMutex);
        m_AllowIntegration.store(true, std::memory_order_release);
    }
    WakeSignal& wake = GetLoadingWakeSignal();
    // The main thread's wait sleeps while it cannot integrate: this is its
    // moment to start.
    wake.Notify();
    for (;;) {
        // Noted before looking: a drain while looking ends the wait at once.
        const uint64_t seen = wake.Count();
        {
            MutexLock integration(m_IntegrationMutex);
            if (m_ThreadedLoadList.empty()) {
                m_AllowIntegration.store(false, std::memory_order_release);
                return;
            }
        }
        wake.WaitFor(seen, kIntegrationPollSeconds);
    }
}

void PathNamePersistentManager::IntegrateAllThreadedObjects() {
    AwakeFromLoadQueue queue(kMemTempAlloc);
    MoveThreadedObjectsToQueue(queue);
    queue.RegisterObjectInstanceIDs();
    queue.AwakeFromLoad(kAfterLoadManagersAfterLevelLoad);
}

void PathNamePersistentManager::MoveThreadedObjectsToQueue(AfterLoadQueue& queue) {
    MutexLock integration(m_IntegrationMutex);
    queue.Reserve(m_ThreadedLoadList.size());
    for (const ThreadedLoadEntry& entry : m_ThreadedLoadList)
        if (entry.object) queue.Add(entry.object);
    const bool hadEntries = !m_ThreadedLoadList.empty();
    m_ThreadedLoadList.clear();
    m_ThreadedLoadIndex.clear();
    if (hadEntries) NotifyIfThreadedListDrained();
}

void PathNamePersistentManager::RunQueuedAfterLoad(AwakeFromLoadQueue& queue) {
    queue.AwakeFromLoad(kAfterLoadManagersAfterLevelLoad);
}

// --- Queries ---

bool PathNamePersistentManager::IsObjectAvailable(int instanceID) {
    MutexLock lock(GetMutex());
    if (IsThreadLoading(instanceID)) return true;
    SerializedObjectKey key;
    if (!m_Remapper->InstanceIDToKey(instanceID, key)) return false;
    SerializedFile* file = OpenFileOfKey(key);
    if (!file || !file->IsAvailable(key.localID)) return false;
    const ClassInfo* info = Object::GetClassInfo(file->GetClassID(key.localID));
    return info && !info->isAbstract;
}

bool PathNamePersistentManager::IsThreadLoading(int instanceID) {
    MutexLock integration(m_IntegrationMutex);
    return m_ThreadedLoadIndex.count(instanceID) != 0 || m_LoadingSet.count(instanceID) != 0;
}

bool PathNamePersistentManager::HasObjectsToIntegrate() {
    MutexLock integration(m_IntegrationMutex);
    return !m_ThreadedLoadList.empty();
}

Object* PathNamePersistentManager::FindThreadLoadedObject(int instanceID) {
    MutexLock integration(m_IntegrationMutex);
    auto threaded = m_ThreadedLoadIndex.find(instanceID);
    return threaded != m_ThreadedLoadIndex.end() ? threaded->second->object : nullptr;
}
