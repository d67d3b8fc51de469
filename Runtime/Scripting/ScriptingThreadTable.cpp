#include "Runtime/Scripting/ScriptingThreadTable.h"

#include <pthread.h>

#include "Platform/ScriptRuntime/Thread.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Scripting/ScriptingFacade.h"

namespace {

struct ScriptingThreadSlot {
    pthread_t thread{};
    bool used = false;
    ScriptingThreadPtr runtimeThread = nullptr;
    sr::ScriptScope* scope = nullptr;
    int useCount = 0;
};

struct ThreadTable {
    Mutex mutex;
    ScriptingThreadSlot slots[kScriptingThreadSlotCount];
};

ThreadTable& GetTable() {
    static ThreadTable table;
    return table;
}

// The thread's identity as the callers see it: the address of a per-thread byte.
void* CurrentThreadIdentity() {
    thread_local char identity;
    return &identity;
}

ScriptingThreadSlot* FindSlot(ThreadTable& table) {
    const pthread_t self = pthread_self();
    for (ScriptingThreadSlot& slot : table.slots)
        if (slot.used && pthread_equal(slot.thread, self)) return &slot;
    return nullptr;
}

}  // namespace

// The runtime's scope takes the world lock (shared) for as long as the
// thread stays attached, so it is entered and left outside the table's
// mutex: a thread holding that lock never waits for the table while
// another waits in the table for the lock.
void* AttachScriptingThread(ScriptingDomainPtr domain) {
    ThreadTable& table = GetTable();
    ScriptingThreadSlot* freeSlot = nullptr;
    {
        MutexLock lock(table.mutex);
        const pthread_t self = pthread_self();
        for (ScriptingThreadSlot& slot : table.slots) {
            if (slot.used && pthread_equal(slot.thread, self)) {
                ++slot.useCount;
                return CurrentThreadIdentity();
            }
            if (!slot.used && !freeSlot) freeSlot = &slot;
        }
        if (!freeSlot) return nullptr;
        // Taken for this thread; only this thread looks at it until attached.
        freeSlot->used = true;
        freeSlot->thread = self;
        freeSlot->useCount = 1;
    }
    ScriptingThreadPtr runtimeThread = ScriptingThreadAttach(domain);
    sr::ScriptScope* scope = ORVAN_NEW(sr::ScriptScope, kMemScriptingNativeRuntime);
    MutexLock lock(table.mutex);
    freeSlot->runtimeThread = runtimeThread;
    freeSlot->scope = scope;
    return CurrentThreadIdentity();
}

bool DetachScriptingThread() {
    ThreadTable& table = GetTable();
    ScriptingThreadSlot released;
    {
        MutexLock lock(table.mutex);
        ScriptingThreadSlot* slot = FindSlot(table);
        if (!slot) return false;
        if (--slot->useCount > 0) return true;
        released = *slot;
        *slot = ScriptingThreadSlot();
    }
    ORVAN_DELETE(released.scope, kMemScriptingNativeRuntime);
    ScriptingThreadDetach(released.runtimeThread);
    return true;
}

int GetScriptingThreadAttachCount() {
    ThreadTable& table = GetTable();
    MutexLock lock(table.mutex);
    ScriptingThreadSlot* slot = FindSlot(table);
    return slot ? slot->useCount : 0;
}
