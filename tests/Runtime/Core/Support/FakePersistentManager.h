#pragma once
// A persistent manager that serves a few "file" objects by ID and records
// what it was asked, on which thread. It also keeps an index of loaded files
// (name, local IDs in file order, class ID per object, persistent IDs given
// on first request) whose objects it creates when they are loaded.
#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/PersistentManager.h"
#include "Runtime/Core/Threads/Thread.h"

namespace CoreTest {

class FakePersistentManager : public FilelessPersistentManager {
public:
    // Installed while it lives; the manager installed before comes back after.
    FakePersistentManager() : m_Previous(&GetPersistentManager()) { SetPersistentManager(this); }
    ~FakePersistentManager() override {
        if (&GetPersistentManager() == this) SetPersistentManager(m_Previous);
    }

    // One object of a loaded file. `read` fills a loaded object (its data).
    struct FileObject {
        int localID;
        int classID;
        std::function<void(Object&)> read;
        int instanceID = 0;  // given on first request
        bool removed = false;
    };
    void AddFileObject(const std::string& file, int localID, int classID, std::function<void(Object&)> read = {}) {
        MutexLock lock(GetMutex());
        files[file].push_back(FileObject{localID, classID, std::move(read)});
    }

    Object* LoadObject(int instanceID) override {
        ++loadCalls;
        if (load) return load(instanceID);
        MutexLock lock(GetMutex());
        FileObject* entry = FindInstance(instanceID);
        if (!entry) return nullptr;
        Object* object = Object::CreateByClassID(entry->classID, instanceID, kMemBaseObject, kCreateObjectDefault);
        if (!object) return nullptr;
        object->SetIsPersistent(true);
        object->Reset();
        if (entry->read) entry->read(*object);
        object->OnAfterLoad(kAfterLoadFromFile);
        return object;
    }
    Object* LoadObjectThreaded(int instanceID) override {
        ++threadedLoadCalls;
        threadedLoadOnMainThread = Thread::IsMainThread();
        return load ? load(instanceID) : nullptr;
    }
    void MakeObjectUnpersistent(int instanceID, int mode) override {
        {
            MutexLock lock(GetMutex());
            unpersisted.push_back({instanceID, mode});
            if (FileObject* entry = FindInstance(instanceID)) {
                if (mode == 1) entry->removed = true;
                entry->instanceID = 0;
            }
        }
        FilelessPersistentManager::MakeObjectUnpersistent(instanceID, mode);
    }
    bool IsObjectAvailable(int instanceID) override {
        MutexLock lock(GetMutex());
        return instanceID == availableID || FindInstance(instanceID) != nullptr;
    }
    void RaiseIDFloors() override {
        ++raiseFloorCalls;
        if (nextPersistentID <= 9999) nextPersistentID = 10000;
        FilelessPersistentManager::RaiseIDFloors();
    }

    bool IsSerializedFileLoaded(const char* fileName) override {
        MutexLock lock(GetMutex());
        return files.count(fileName) != 0;
    }
    bool GetLocalIDsOfFile(const char* fileName, std::vector<int>& out) override {
        MutexLock lock(GetMutex());
        out.clear();
        auto it = files.find(fileName);
        if (it == files.end()) return false;
        for (const FileObject& entry : it->second)
            if (!entry.removed) out.push_back(entry.localID);
        return true;
    }
    int GetClassIDOfObject(const char* fileName, int localID) override {
        MutexLock lock(GetMutex());
        const FileObject* entry = FindLocal(fileName, localID);
        return entry ? entry->classID : -1;
    }
    int GetInstanceIDOfObject(const char* fileName, int localID) override {
        MutexLock lock(GetMutex());
        FileObject* entry = FindLocal(fileName, localID);
        if (!entry) return 0;
        if (entry->instanceID == 0) {
            entry->instanceID = nextPersistentID;
            nextPersistentID += 2;
        }
        return entry->instanceID;
    }

    std::function<Object*(int)> load;
    std::atomic<int> loadCalls{0};
    std::atomic<int> threadedLoadCalls{0};
    std::atomic<bool> threadedLoadOnMainThread{false};
    struct Unpersist {
        int instanceID;
        int mode;
    };
    std::vector<Unpersist> unpersisted;
    int availableID = 0;
    std::map<std::string, std::vector<FileObject>> files;
    int nextPersistentID = 2;
    int raiseFloorCalls = 0;

private:
    FileObject* FindLocal(const char* fileName, int localID) {
        auto it = files.find(fileName);
        if (it == files.end()) return nullptr;
        for (FileObject& entry : it->second)
            if (entry.localID == localID && !entry.removed) return &entry;
        return nullptr;
    }
    FileObject* FindInstance(int instanceID) {
        if (instanceID <= 0) return nullptr;
        for (auto& [name, entries] : files)
            for (FileObject& entry : entries)
                if (entry.instanceID == instanceID && !entry.removed) return &entry;
        return nullptr;
    }

    PersistentManager* m_Previous;
};

// The files the test binary's start-up loaded its global managers from
// ("mainData"); installed for the whole run.
FakePersistentManager& GetMainDataFiles();

}  // namespace CoreTest
