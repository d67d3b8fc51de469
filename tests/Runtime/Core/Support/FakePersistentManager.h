#pragma once
// A persistent manager that serves a few "file" objects by ID and records
// what it was asked, on which thread.
#include <atomic>
#include <functional>
#include <vector>

#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/PersistentManager.h"
#include "Runtime/Core/Threads/Thread.h"

namespace CoreTest {

class FakePersistentManager : public FilelessPersistentManager {
public:
    FakePersistentManager() { SetPersistentManager(this); }
    ~FakePersistentManager() override { SetPersistentManager(nullptr); }

    Object* LoadObject(int instanceID) override {
        ++loadCalls;
        return load ? load(instanceID) : nullptr;
    }
    Object* LoadObjectThreaded(int instanceID) override {
        ++threadedLoadCalls;
        threadedLoadOnMainThread = Thread::IsMainThread();
        return load ? load(instanceID) : nullptr;
    }
    void MakeObjectUnpersistent(int instanceID, int mode) override {
        unpersisted.push_back({instanceID, mode});
        FilelessPersistentManager::MakeObjectUnpersistent(instanceID, mode);
    }
    bool IsObjectAvailable(int instanceID) override { return instanceID == availableID; }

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
};

}  // namespace CoreTest
