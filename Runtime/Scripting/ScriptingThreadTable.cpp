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

void* AttachScriptingThread(ScriptingDomainPtr domain) {
    ThreadTable& table = GetTable();
    MutexLock lock(table.mutex);
    const pthread_t self = pthread_self();
    ScriptingThreadSlot* freeSlot = nullptr;
    for (ScriptingThreadSlot& slot : table.slots) {
        if (slot.used && pthread_equal(slot.thread, self)) {
            ++slot.useCount;
            return CurrentThreadIdentity();
        }
        if (!slot.used && !freeSlot) freeSlot = &slot;
    }
    if (!freeSlot) return nullptr;
    freeSlot->used = true;
    freeSlot->thread = self;
    freeSlot->runtimeThread = ScriptingThreadAttach(domain);
    freeSlot->scope = ORVAN_NEW(sr::ScriptScope, kMemScriptingNativeRuntime);
    freeSlot->useCount = 1;
    return CurrentThreadIdentity();
}

bool DetachScriptingThread() {
    ThreadTable& table = GetTable();
    MutexLock lock(table.mutex);
    ScriptingThreadSlot* slot = FindSlot(table);
    if (!slot) return false;
    if (--slot->useCount > 0) return true;
    ORVAN_DELETE(slot->scope, kMemScriptingNativeRuntime);
    ScriptingThreadDetach(slot->runtimeThread);
    *slot = ScriptingThreadSlot();
    return true;
}

int GetScriptingThreadAttachCount() {
    ThreadTable& table = GetTable();
    MutexLock lock(table.mutex);
    ScriptingThreadSlot* slot = FindSlot(table);
    return slot ? slot->useCount : 0;
}
