#include "Runtime/Scripting/Components/Coroutine.h"

#include <atomic>
#include <utility>

#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Object.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/DelayedCallManager.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Web/PreloadManager.h"
#include "Runtime/Core/Web/WWW.h"
#include "Runtime/Scripting/Components/ScriptBehaviourScripting.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptBehaviourInvoke.h"
#include "Runtime/Scripting/ScriptWWWRequest.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

namespace {

constexpr int kModeNextFrame = kDelayedCallFrame | kDelayedCallNotThisFrame;
std::atomic<int> s_LiveRecords{0};

void LogCoroutine(const EngineString& text, int mode, int instanceID) {
    LogMessage(text.c_str(), 0, __FILE__, __LINE__, mode, instanceID, 0);
}

const CommonScriptingClasses* Common() {
    ScriptingManager* manager = GetScriptingManager();
    return manager ? &manager->GetCommonClasses() : nullptr;
}

CoroutineRecord* FirstOf(const ScriptBehaviour& owner) {
    return static_cast<CoroutineRecord*>(owner.GetFirstCoroutine());
}

void LinkAtFront(ScriptBehaviour& owner, CoroutineRecord* record) {
    CoroutineRecord* first = FirstOf(owner);
    record->previous = nullptr;
    record->next = first;
    if (first) first->previous = record;
    owner.SetFirstCoroutine(record);
    record->inList = true;
}

void Unlink(CoroutineRecord* record) {
    if (!record->inList) return;
    if (record->previous) record->previous->next = record->next;
    else if (record->owner && record->owner->GetFirstCoroutine() == record) record->owner->SetFirstCoroutine(record->next);
    if (record->next) record->next->previous = record->previous;
    record->previous = record->next = nullptr;
    record->inList = false;
}

void FreeRecord(CoroutineRecord* record) {
    record->~CoroutineRecord();
    FreeWithLabel(record, kMemScriptingNativeRuntime);
    s_LiveRecords.fetch_sub(1);
}

void Schedule(CoroutineRecord* record, int mode, float delay) {
    ++record->refCount;
    if (DelayedCallManager* calls = GetDelayedCallManager())
        calls->CallDelayed(&ContinueCoroutineCallback, record->ownerID, record, &ReleaseCoroutine, mode, delay, 0.0f);
    else
        ReleaseCoroutine(record);
}

bool IsA(ScriptingObjectPtr value, ScriptingClassPtr klass) {
    return klass && ScriptingClassIsSubclassOf(ScriptingObjectGetClass(value), klass);
}

// The pointer-sized field right after the object header: a managed
// Coroutine's record, a script operation's engine operation, the seconds of a
// WaitForSeconds.
void** RecordFieldOf(ScriptingObjectPtr managed) {
    return reinterpret_cast<void**>(reinterpret_cast<char*>(managed) + sr::kObjectHeaderSize);
}

// The operation's completion: the reference to the operation is kept until
// the clean-up that follows at once, so the operation outlives its own call.
void ContinueAfterOperation(Object* target, void* userData) {
    auto* record = static_cast<CoroutineRecord*>(userData);
    record->finishedOperation = std::exchange(record->awaitedOperation, nullptr);
    ContinueCoroutineCallback(target, record);
}

// The operation's clean-up (after its completion, or alone when the owner is
// gone or the operation never ran): its reference, then the wait's.
void ReleaseOperationWait(void* userData) {
    auto* record = static_cast<CoroutineRecord*>(userData);
    AsyncOperation* operation = record->finishedOperation ? std::exchange(record->finishedOperation, nullptr)
                                                          : std::exchange(record->awaitedOperation, nullptr);
    if (operation) operation->Release();
    ReleaseCoroutine(record);
}

void AwaitOperation(CoroutineRecord* record, AsyncOperation* operation) {
    ++record->refCount;
    operation->Retain();
    record->awaitedOperation = operation;
    operation->SetCoroutineCallback(&ContinueAfterOperation, record->owner, record, &ReleaseOperationWait);
}

// A coroutine that no longer waits must never be called back by the
// operation: the callback goes with the reference. True when it waited.
bool DropOperationWait(CoroutineRecord* record) {
    AsyncOperation* operation = std::exchange(record->awaitedOperation, nullptr);
    if (!operation) return false;
    operation->SetCoroutineCallback(nullptr, nullptr, nullptr, nullptr);
    operation->Release();
    return true;
}

void HandleYieldedObject(CoroutineRecord* record, ScriptingObjectPtr value) {
    const CommonScriptingClasses* common = Common();
    if (common && IsA(value, common->waitForSeconds)) {
        const float seconds = *reinterpret_cast<const float*>(RecordFieldOf(value));
        Schedule(record, kModeNextFrame, seconds);
    } else if (common && IsA(value, common->waitForFixedUpdate)) {
        Schedule(record, kDelayedCallFixedStep, 0.0f);
    } else if (common && IsA(value, common->waitForEndOfFrame)) {
        Schedule(record, kDelayedCallEndOfFrame, -1.0f);
    } else if (common && IsA(value, common->coroutine)) {
        auto* awaited = static_cast<CoroutineRecord*>(*RecordFieldOf(value));
        if (!awaited || awaited->done) {
            ContinueCoroutineCallback(record->owner, record);
        } else if (awaited->waiter) {
            LogCoroutine("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine can wait for "
                "another coroutine!",
                kLogLog, record->ownerID);
        } else {
            ++record->refCount;
            awaited->waiter = record;
            record->awaited = awaited;
        }
    } else if (common && IsA(value, common->www)) {
        // Polled once a frame from the next one; a disposed download has
        // nothing to wait for, and the coroutine ends.
        WWW* www = ScriptWWWRequestSlot(value);
        if (!www) return;
        ++record->refCount;
        CallWhenWWWDone(www, &ContinueCoroutineCallback, record->owner, record, &ReleaseCoroutine);
    } else if (common && IsA(value, common->asyncOperation)) {
        // Without an operation, or with one already done, the next frame.
        auto* operation = static_cast<AsyncOperation*>(*RecordFieldOf(value));
        if (operation && !operation->IsDone()) {
            if (!operation->HasCoroutineCallback()) {
                AwaitOperation(record, operation);
                return;
            }
            LogCoroutine("This asynchronous operation is already being yielded from another coroutine. An asynchronous "
                "operation can only be yielded once.",
                kLogError, record->ownerID);
        }
        Schedule(record, kModeNextFrame, 0.0f);
    } else {
        Schedule(record, kModeNextFrame, 0.0f);
    }
}

void ProcessYield(CoroutineRecord* record) {
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr value =
        InvokeScriptingMethodNoArgs(record->current, record->enumerator, record->ownerID, true, &exception);
    if (exception) return;
    if (value) HandleYieldedObject(record, value);
    else Schedule(record, kModeNextFrame, 0.0f);
}

bool InvokeMoveNext(CoroutineRecord* record, bool& threw) {
    ScriptingExceptionPtr exception = nullptr;
    if (record->ownEnumerator) {
        const bool yielded = InvokeScriptingCoroutineStep(record->moveNext, record->enumerator, record->ownerID, &exception);
        threw = exception != nullptr;
        return yielded;
    }
    ScriptingObjectPtr result =
        InvokeScriptingMethodNoArgs(record->moveNext, record->enumerator, record->ownerID, true, &exception);
    threw = exception != nullptr;
    return !threw && result && *static_cast<const bool*>(ScriptingObjectUnbox(result));
}

struct NamePredicate {
    const char* name;
    ScriptingObjectPtr enumerator;
    CoroutineRecord* record;
};

bool MatchesName(void* userData, void* predicateData) {
    auto* record = static_cast<CoroutineRecord*>(userData);
    auto* p = static_cast<NamePredicate*>(predicateData);
    return record->nameSource && std::strcmp(ScriptingMethodGetName(record->nameSource), p->name) == 0;
}

bool MatchesEnumerator(void* userData, void* predicateData) {
    return static_cast<CoroutineRecord*>(userData)->enumerator == static_cast<NamePredicate*>(predicateData)->enumerator;
}

bool MatchesRecord(void* userData, void* predicateData) {
    return userData == static_cast<NamePredicate*>(predicateData)->record;
}

// The delayed calls and the download waits of the matching coroutines: a
// stopped coroutine is never called back.
void CancelWaits(ScriptBehaviour& owner, DelayedCallPredicate predicate, NamePredicate* data) {
    if (DelayedCallManager* calls = GetDelayedCallManager())
        calls->CancelDelayedCalls(owner.GetInstanceID(), &ContinueCoroutineCallback, predicate, data);
    CancelWWWDoneCalls(owner.GetInstanceID(), predicate, data);
}

}  // namespace

CoroutineRecord* CreateCoroutine(ScriptBehaviour& owner, ScriptingObjectPtr enumerator, ScriptingMethodPtr method) {
    const CommonScriptingClasses* common = Common();
    ScriptingMethodPtr moveNext = common ? ScriptingObjectGetVirtualMethod(enumerator, common->iEnumeratorMoveNext) : nullptr;
    ScriptingMethodPtr current = common ? ScriptingObjectGetVirtualMethod(enumerator, common->iEnumeratorCurrent) : nullptr;
    if (!moveNext || !current) {
        LogCoroutine(method ? Format("Coroutine '%s' couldn't be started!", ScriptingMethodGetName(method))
                   : EngineString("Coroutine couldn't be started!"),
            kLogLog, owner.GetInstanceID());
        return nullptr;
    }
    void* memory = MallocWithLabel(sizeof(CoroutineRecord), alignof(CoroutineRecord), kMemScriptingNativeRuntime, 0, __FILE__,
                                   __LINE__);
    auto* record = new (memory) CoroutineRecord();
    s_LiveRecords.fetch_add(1);
    record->handle = ScriptingGCHandleNew(enumerator);
    record->enumerator = enumerator;
    record->nameSource = method;
    record->moveNext = moveNext;
    record->current = current;
    record->ownEnumerator = sr::IsCoroEnumeratorStep(moveNext, enumerator);
    record->owner = &owner;
    record->ownerID = owner.GetInstanceID();
    LinkAtFront(owner, record);
    ContinueCoroutine(record);
    const int count = record->refCount;
    ReleaseCoroutine(record);
    return count < 2 ? nullptr : record;
}

void ContinueCoroutine(CoroutineRecord* record) {
    ++record->refCount;
    bool threw = false;
    const bool more = InvokeMoveNext(record, threw);
    const int count = record->refCount;
    ReleaseCoroutine(record);
    if (count == 1 || threw) return;
    if (more) {
        if (record->owner) ProcessYield(record);
        return;
    }
    if (CoroutineRecord* waiter = record->waiter) {
        record->waiter = nullptr;
        waiter->awaited = nullptr;
        if (waiter->owner) ContinueCoroutine(waiter);
        ReleaseCoroutine(waiter);
    }
}

void ReleaseCoroutine(void* userData) {
    auto* record = static_cast<CoroutineRecord*>(userData);
    if (--record->refCount > 0) return;
    record->done = true;
    if (CoroutineRecord* waiter = record->waiter) {
        record->waiter = nullptr;
        waiter->awaited = nullptr;
        ReleaseCoroutine(waiter);
    }
    if (CoroutineRecord* awaited = record->awaited) {
        awaited->waiter = nullptr;
        record->awaited = nullptr;
    }
    DropOperationWait(record);
    Unlink(record);
    if (record->handle) ScriptingGCHandleFree(record->handle);
    record->handle = 0;
    record->enumerator = nullptr;
    if (!record->heldByManaged) FreeRecord(record);
}

void StopCoroutineRecordOnly(CoroutineRecord* record) {
    Unlink(record);
    record->owner = nullptr;
    if (CoroutineRecord* awaited = record->awaited) {
        awaited->waiter = nullptr;
        record->awaited = nullptr;
        ReleaseCoroutine(record);
    } else if (DropOperationWait(record)) {
        ReleaseCoroutine(record);  // the reference the operation's callback held
    }
}

void ContinueCoroutineCallback(Object* object, void* userData) {
    auto* record = static_cast<CoroutineRecord*>(userData);
    if (object && object == record->owner) ContinueCoroutine(record);
    else LogCoroutine("Coroutine continue failure", kLogError, 0);
}

ScriptingObjectPtr StartCoroutineFromEnumerator(ScriptBehaviour& owner, ScriptingObjectPtr enumerator) {
    Orvan::GameObject* gameObject = owner.GetGameObjectPtr();
    if (!gameObject || !gameObject->IsActive()) {
        LogCoroutine(Format("Coroutine couldn't be started because the the game object '%s' is inactive!", owner.GetName()),
            kLogError, owner.GetInstanceID());
        return nullptr;
    }
    return CreateManagedCoroutine(CreateCoroutine(owner, enumerator, nullptr));
}

ScriptingObjectPtr StartCoroutineByName(ScriptBehaviour& owner, const char* name, ScriptingObjectPtr argument) {
    Orvan::GameObject* gameObject = owner.GetGameObjectPtr();
    if (!gameObject || !gameObject->IsActive()) {
        LogCoroutine(Format("Coroutine '%s' couldn't be started because the the game object '%s' is inactive!", name,
                   owner.GetName()),
            kLogError, owner.GetInstanceID());
        return nullptr;
    }
    ScriptingMethodPtr method = FindMethodByName(owner, name);
    if (!method) {
        LogCoroutine(Format("Coroutine '%s' couldn't be started!", name), kLogError, owner.GetInstanceID());
        return nullptr;
    }
    return CreateManagedCoroutine(InvokeAndStartCoroutine(owner, method, argument));
}

void StopCoroutineByName(ScriptBehaviour& owner, const char* name) {
    NamePredicate data{name ? name : "", nullptr, nullptr};
    CancelWaits(owner, &MatchesName, &data);
    for (CoroutineRecord* r = FirstOf(owner); r; r = r->next)
        if (MatchesName(r, &data)) {
            StopCoroutineRecordOnly(r);
            return;
        }
}

void StopCoroutineByEnumerator(ScriptBehaviour& owner, ScriptingObjectPtr enumerator) {
    if (!enumerator) return;
    NamePredicate data{"", enumerator, nullptr};
    CancelWaits(owner, &MatchesEnumerator, &data);
    for (CoroutineRecord* r = FirstOf(owner); r; r = r->next)
        if (r->enumerator == enumerator) {
            StopCoroutineRecordOnly(r);
            return;
        }
}

void StopCoroutineRecord(ScriptBehaviour& owner, CoroutineRecord* record) {
    if (!record) return;
    NamePredicate data{"", nullptr, record};
    CancelWaits(owner, &MatchesRecord, &data);
    StopCoroutineRecordOnly(record);
}

void StopAllCoroutines(ScriptBehaviour& owner) {
    if (!FirstOf(owner)) return;
    CancelWaits(owner, nullptr, nullptr);
    while (CoroutineRecord* record = FirstOf(owner)) StopCoroutineRecordOnly(record);
}

int CountCoroutines(const ScriptBehaviour& owner) {
    int count = 0;
    for (CoroutineRecord* r = FirstOf(owner); r; r = r->next) ++count;
    return count;
}

ScriptingObjectPtr CreateManagedCoroutine(CoroutineRecord* record) {
    const CommonScriptingClasses* common = Common();
    if (!record || !common || !common->coroutine) return nullptr;
    record->heldByManaged = true;
    ScriptingObjectPtr managed = ScriptingObjectNew(common->coroutine);
    if (managed) *RecordFieldOf(managed) = record;
    return managed;
}

void ReleaseCoroutineFromManaged(CoroutineRecord* record) {
    if (!record || !record->heldByManaged) return;
    if (record->refCount != 0) {
        record->heldByManaged = false;
        return;
    }
    if (record->IsInList()) {
        // A record still linked would leave its owner's list pointing at
        // freed memory: unlink it before it goes.
        LogCoroutine("coroutine->IsInList()", kLogError, 0);
        Unlink(record);
    }
    FreeRecord(record);
}

int GetLiveCoroutineRecordCount() { return s_LiveRecords.load(); }
