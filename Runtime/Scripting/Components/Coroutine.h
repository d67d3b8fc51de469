#pragma once
#include "Runtime/Scripting/ScriptingTypes.h"

class AsyncOperation;
class Object;
class ScriptBehaviour;

// One running coroutine of a behaviour: a script enumerator stepped by the
// engine. Its wait is exactly one of: a delayed call, the waiter link of the
// coroutine it awaits, a download's wait, the completion callback of an
// operation. Counted: the creator, each pending wait and a running step hold
// a reference; the managed Coroutine object only keeps the record from being
// freed. Main thread only.
struct CoroutineRecord {
    CoroutineRecord* previous = nullptr;  // the owner's list (new ones at the front)
    CoroutineRecord* next = nullptr;
    bool inList = false;
    ScriptingGCHandle handle = 0;  // strong, on the enumerator
    ScriptingObjectPtr enumerator = nullptr;
    ScriptingMethodPtr nameSource = nullptr;  // the method that made it, or null
    ScriptingMethodPtr moveNext = nullptr;
    ScriptingMethodPtr current = nullptr;
    ScriptBehaviour* owner = nullptr;
    int ownerID = 0;
    int refCount = 1;
    CoroutineRecord* waiter = nullptr;    // the coroutine waiting for this one
    CoroutineRecord* awaited = nullptr;   // the coroutine this one waits for
    // The operation this one waits for, one reference held until it is
    // resumed or stopped.
    AsyncOperation* awaitedOperation = nullptr;
    // The operation that has just resumed it, released by that wait's clean-up
    // (the step may meanwhile have started to wait on another one).
    AsyncOperation* finishedOperation = nullptr;
    bool done = false;
    bool heldByManaged = false;
    // The enumerator is the runtime's own coroutine: its steps need no
    // boxed answer.
    bool ownEnumerator = false;

    bool IsInList() const { return inList; }
};

// Starts the enumerator (its first step runs at once); null when it ended
// within that step or could not start.
CoroutineRecord* CreateCoroutine(ScriptBehaviour& owner, ScriptingObjectPtr enumerator, ScriptingMethodPtr method);
void ContinueCoroutine(CoroutineRecord* record);
void ReleaseCoroutine(void* record);
void StopCoroutineRecordOnly(CoroutineRecord* record);
// The delayed-call callback of every coroutine wait.
void ContinueCoroutineCallback(Object* object, void* record);

ScriptingObjectPtr StartCoroutineFromEnumerator(ScriptBehaviour& owner, ScriptingObjectPtr enumerator);
ScriptingObjectPtr StartCoroutineByName(ScriptBehaviour& owner, const char* name, ScriptingObjectPtr argument);
void StopCoroutineByName(ScriptBehaviour& owner, const char* name);
void StopCoroutineByEnumerator(ScriptBehaviour& owner, ScriptingObjectPtr enumerator);
void StopCoroutineRecord(ScriptBehaviour& owner, CoroutineRecord* record);
void StopAllCoroutines(ScriptBehaviour& owner);
int CountCoroutines(const ScriptBehaviour& owner);

// The managed Coroutine of a record (null for null), and its finalizer's end.
ScriptingObjectPtr CreateManagedCoroutine(CoroutineRecord* record);
void ReleaseCoroutineFromManaged(CoroutineRecord* record);
// Records alive now (tests: every record is freed).
int GetLiveCoroutineRecordCount();
