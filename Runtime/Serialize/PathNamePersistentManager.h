#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Objects/PersistentManager.h"
#include "Runtime/Core/Serialize/InstanceIDConversion.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Serialize/InstanceIDRemapper.h"
#include "Runtime/Serialize/LoadProgress.h"
#include "Runtime/Serialize/SerializedFile.h"

class AfterLoadQueue;
class AwakeFromLoadQueue;
class Object;
class SerializedFileWriter;

// The owner of everything that ties live objects to serialized files. Every
// file the player has heard of has a serialized-file index standing for its
// path; files open when an object in them is first needed. Persistent
// objects map between their instance ID and (index, local ID); references
// inside a file are (file ID, path ID) pairs relative to that file, converted
// through per-file tables of file IDs. Objects load on demand on the main
// thread, or in batches on the loading thread and are then integrated
// (entered in the instance-ID map and given their after-load hook) on the
// main thread.
//
// Locks, all recursive, always taken in this order and never the other way:
//   1. the main lock (GetMutex(), Lock/Unlock): streams, file-ID maps, the
//      remapper, path tables and remaps, the active-file stack, every
//      SerializedFile; held for a whole batch load;
//   2. the integration lock: the threaded-load list and index, the loading
//      set and the allow-integration flag; taken inside the main lock, or
//      alone by the main thread's integration (which only try-locks it);
//   3. the object lock (LockObjectCreation): the instance-ID map; taken
//      inside the integration lock when an integrated object is entered.
// The integration lock is released before an after-load hook runs, so a
// hook may load further objects. The explicit-streams lock guards only the
// set of explicitly loaded paths and is taken innermost.
class PathNamePersistentManager final : public PersistentManager {
public:
    struct StreamEntry {
        SerializedFile* file = nullptr;  // owned; null while not open
        int32_t highestLocalID = 0;
        EngineString openError;  // why the last open failed; empty once open
    };

    explicit PathNamePersistentManager(int cacheBlockCount);
    ~PathNamePersistentManager() override;
    PathNamePersistentManager(const PathNamePersistentManager&) = delete;
    PathNamePersistentManager& operator=(const PathNamePersistentManager&) = delete;

    // --- Paths and streams ---

    // Paths that differ only in ASCII letter case share one index, which keeps
    // the spelling first given. -1 when absent and create is false.
    int GetOrAddPathIndex(const char* path, bool create);
    int GetOrAddReferenceIndex(const ExternalReference& reference, bool create);
    EngineString IndexToPathName(int index);
    // (path name, type 0, zero GUID).
    ExternalReference IndexToReference(int index);

    // The first remap of a logical path stays; an empty actual path removes it.
    void SetPathRemap(const char* logicalPath, const char* actualPath);
    // The actual path of a logical one; false when it has none.
    bool GetPathRemap(const char* logicalPath, EngineString& out);
    // The stored actual path, valid until the next SetPathRemap; null when none.
    const char* FindPathRemap(const char* logicalPath);
    // The actual path of a remapped path, else the path made absolute
    // (relative to the data folder the player set at start-up).
    EngineString RemapToAbsolutePath(const char* path);

    // Opens the index's file on first use. Callers hold the main lock; the
    // entry stays where it is as new indices are added.
    StreamEntry& OpenStream(int index);
    // Index with creation, then OpenStream; callers hold the main lock.
    SerializedFile* GetSerializedFile(const char* path);
    // The index's file when it is open, without opening it; callers hold the main lock.
    SerializedFile* GetOpenFile(int index) const {
        return index >= 0 && size_t(index) < m_Streams.size() ? m_Streams[size_t(index)].file : nullptr;
    }
    bool IsStreamLoaded(const char* path);
    // Opens the path's file when it is not open; empty when it is open, else
    // why not ("it is missing", or what its header check refused).
    EngineString OpenStreamOrWhyNot(const char* path);
    // Opens the file at actualPath under the logical path's index.
    bool LoadExternalStream(const char* logicalPath, const char* actualPath);
    // A serialized file held in memory blocks of kSerializedFileMemoryBlockSize
    // bytes (not owned; they must outlive the stream), starting at fileOffset.
    bool LoadFromMemory(const char* logicalPath, uint8_t** blocks, size_t fileOffset, size_t dataLength);
    void UnloadStream(const char* path);
    bool IsStreamLoadedExplicitly(const char* path);
    // Closes every file opened on demand; memory-backed and explicitly loaded
    // files stay. Instance IDs stay mapped.
    void UnloadNonDirtyStreams();

    // --- Instance IDs ---

    // Hands out an ID for an object that may never be loaded.
    int PathAndLocalIDToInstanceID(const char* path, int32_t localID);
    // -1 when the file cannot be opened or the object is not available.
    int PathAndLocalIDToClassID(const char* path, int32_t localID);
    // Relative to the file being read or written (the top of the active-file stack).
    int LocalIdentifierToInstanceID(int32_t fileID, int32_t pathID);
    int LocalIdentifierToInstanceID(const FileAndPathID& id) override {
        return LocalIdentifierToInstanceID(id.m_FileID, id.m_PathID);
    }
    // A file not referred to yet becomes an external reference of the file
    // being written.
    void InstanceIDToLocalIdentifier(int instanceID, FileAndPathID& out) override;
    // False when the ID has no key.
    bool InstanceIDToPathAndLocalID(int instanceID, EngineString& path, int32_t& localID);
    bool RemoveFileObjectIDs(const char* path);
    void GetLoadedInstanceIDsAtPath(const char* path, std::set<int>& out);
    // Mode 1 also marks the object destroyed in its file.
    void MakeObjectUnpersistent(int instanceID, int mode) override;
    // The counter moves to 10000 when it is at most 9999 (the next ID is then
    // 10002), and runtime IDs move below -10000. Once, after the global managers.
    void RaiseInstanceIDCounters();
    void RaiseIDFloors() override { RaiseInstanceIDCounters(); }
    // The last persistent ID handed out.
    int GetInstanceIDCounter();
    // Binds an instance ID to (path, local ID) for the writer: references to
    // the object from any file written afterwards name that file. False when
    // either side is already bound to something else.
    bool BindInstanceIDToPath(int instanceID, const char* path, int32_t localID);

    // --- Loading and integration ---

    // Main thread: reads the object and runs its after-load hook (mode 1).
    Object* LoadObject(int instanceID) override;
    bool ReloadFromDisk(Object* object);
    // Loading thread: reads the object and runs its threaded after-load hook;
    // it is entered in the map when it is integrated.
    Object* LoadObjectThreaded(int instanceID) override;
    void LoadObjectsThreaded(const int* instanceIDs, int count, LoadProgress* progress);
    // count -1 loads every loadable object of the file (the local IDs are
    // filled in). With preallocate the objects take range start + 2 x local
    // ID, unmapped and not persistent. True only when the file could not be opened.
    bool LoadFileCompletelyThreaded(const char* path, std::vector<int32_t>& localIDs, std::vector<int32_t>& outIDs,
                                    int count, bool preallocate, LoadProgress* progress);
    // Main thread, never waits: integrates ready objects while integration is
    // allowed, at least one per call, until the budget has passed.
    // True when it integrated an object, or found the list busy (another
    // try soon may integrate): a waiter that gets false may sleep.
    bool IntegrateThreadedObjects(double budgetSeconds);
    // Loading thread: allows integration and waits until every object is integrated.
    void AllowIntegrationAndWait();
    bool IsIntegrationAllowed() const { return m_AllowIntegration.load(std::memory_order_acquire); }
    // Main thread: everything at once, through an awake-from-load queue.
    void IntegrateAllThreadedObjects();
    void FinishThreadedLoads() override { IntegrateAllThreadedObjects(); }
    // Any after-load queue (the player's level queue is the core's).
    void MoveThreadedObjectsToQueue(AfterLoadQueue& queue);
    void RunQueuedAfterLoad(AwakeFromLoadQueue& queue);
    bool IsObjectAvailable(int instanceID) override;
    bool IsThreadLoading(int instanceID);
    bool HasObjectsToIntegrate();
    Object* FindThreadLoadedObject(int instanceID);

    // --- What the core's manager table asks (files open on demand) ---

    bool IsSerializedFileLoaded(const char* fileName) override;
    // The loadable objects, in file order.
    bool GetLocalIDsOfFile(const char* fileName, std::vector<int>& outLocalIDs) override;
    int GetClassIDOfObject(const char* fileName, int localID) override;
    // 0 when the file or the object is unknown.
    int GetInstanceIDOfObject(const char* fileName, int localID) override;

    Mutex& GetIntegrationMutex() { return m_IntegrationMutex; }
    int GetCacheBlockCount() const { return m_CacheBlockCount; }

private:
    friend class SerializedFileWriter;

    struct ThreadedLoadEntry {
        int instanceID = 0;
        Object* object = nullptr;
        bool completed = false;
    };
    template <class T>
    using Allocator = STLAllocator<T, kMemSerialization>;
    // Sorted (key, value) pairs.
    using IDMap = std::vector<std::pair<int32_t, int32_t>, Allocator<std::pair<int32_t, int32_t>>>;
    using ThreadedLoadList = std::list<ThreadedLoadEntry, Allocator<ThreadedLoadEntry>>;
    using ThreadedLoadIndex = std::map<int, ThreadedLoadList::iterator, std::less<int>,
                                       Allocator<std::pair<const int, ThreadedLoadList::iterator>>>;
    using IntSet = std::set<int, std::less<int>, Allocator<int>>;

    // Installed while this manager lives, for the transfers' references.
    class Conversion final : public InstanceIDConversion {
    public:
        explicit Conversion(PathNamePersistentManager& owner) : m_Owner(owner) {}
        void InstanceIDToFileAndPathID(int instanceID, FileAndPathID& out) override {
            m_Owner.InstanceIDToLocalIdentifier(instanceID, out);
        }
        void FileAndPathIDToInstanceID(const FileAndPathID& id, int& outInstanceID) override {
            outInstanceID = m_Owner.LocalIdentifierToInstanceID(id.m_FileID, id.m_PathID);
        }

    private:
        PathNamePersistentManager& m_Owner;
    };

    static const int32_t* FindInMap(const IDMap& map, int32_t key);
    static void SetInMap(IDMap& map, int32_t key, int32_t value);

    void BuildFileIDMaps(int index);
    // Destroys the stream's file and empties its file-ID maps.
    void CloseStream(int index);
    void AddExplicitStream(const char* path);
    void RemoveExplicitStream(const char* path);
    // The stream of the key opened, or null (main lock held).
    SerializedFile* OpenFileOfKey(const SerializedObjectKey& key);
    int GetActiveFile() const { return m_ActiveFileStack.empty() ? -1 : m_ActiveFileStack.back(); }
    // Appends a new threaded-load entry (integration lock taken inside).
    ThreadedLoadList::iterator AddThreadedLoadEntry(int instanceID);
    void PublishThreadedLoadEntry(ThreadedLoadList::iterator entry, Object* object, bool completed);
    // Under the integration lock, after entries left: an empty list wakes
    // the loading thread waiting in AllowIntegrationAndWait.
    void NotifyIfThreadedListDrained();
    // Zeroes the IDs that have a threaded-load entry or a loaded object.
    void ClearLoadingOrLoadedIDs(std::vector<int32_t>& ids);
    // Entry, production, data, progress step, threaded hook, completion.
    Object* ReadThreaded(SerializedFile& file, int32_t localID, int instanceID, bool persistent, LoadProgress* progress);

    // Streams and maps are deques: entries never move as indices are added.
    std::deque<StreamEntry, Allocator<StreamEntry>> m_Streams;
    std::deque<IDMap, Allocator<IDMap>> m_GlobalToFileID;
    std::deque<IDMap, Allocator<IDMap>> m_FileIDToGlobal;
    InstanceIDRemapper* m_Remapper = nullptr;
    std::vector<std::pair<EngineString, EngineString>, Allocator<std::pair<EngineString, EngineString>>> m_PathRemaps;
    int m_CacheBlockCount;
    std::vector<int, Allocator<int>> m_ActiveFileStack;
    std::set<EngineString, std::less<EngineString>, Allocator<EngineString>> m_ExplicitStreams;
    Mutex m_IntegrationMutex;
    Mutex m_ExplicitStreamsMutex;
    std::atomic<bool> m_AllowIntegration{false};
    ThreadedLoadList m_ThreadedLoadList;
    ThreadedLoadIndex m_ThreadedLoadIndex;
    IntSet m_LoadingSet;

    std::map<EngineString, int, std::less<EngineString>, Allocator<std::pair<const EngineString, int>>> m_PathToIndex;
    std::vector<EngineString, Allocator<EngineString>> m_PathNames;

    Conversion m_Conversion{*this};
};

// One of "library/orvan default resources", "library/orvan_web_old" and
// "library/orvan editor resources", in any letter case.
bool IsBuiltinResourcesPath(const char* path);

// The player's manager: created once during start-up, before any data file
// is read, and installed as GetPersistentManager(); destroyed at clean-up.
void InitPersistentManager();
void CleanupPersistentManager();
// The installed manager when it is a PathNamePersistentManager, else null.
PathNamePersistentManager* GetPathNamePersistentManager();
