#pragma once

namespace sr {

class Domain;

// The runtime's object for one native thread that runs script code.
class Thread;

// The calling thread becomes the main thread: the one that runs deferred
// destruction. The root domain's creation does this.
void SetMainThread();
bool IsMainThread();

// Attaches the calling thread (counted: a thread attached twice stays attached
// until its second detach) and returns its runtime thread object, the same
// object on every call from that thread.
Thread* ThreadAttach(Domain* domain);
// Lowers the count of the thread's attachment; at zero it is detached.
void ThreadDetach(Thread* thread);
// The main thread, or a thread that is attached.
bool IsThreadAttached();
int ThreadAttachCount(const Thread* thread);

// Script work on a thread other than the main thread: attaches the thread and
// holds the world lock shared, so that the main thread's safe point never
// destroys objects while this thread may hold raw pointers to them. Every
// thread but the main thread touches script objects (counts included) only
// inside one. Nests.
class ScriptScope {
public:
    ScriptScope();
    ~ScriptScope();
    ScriptScope(const ScriptScope&) = delete;
    ScriptScope& operator=(const ScriptScope&) = delete;
};

namespace detail {
bool InScriptScope();
// The exclusive side of the world lock, without waiting.
bool TryLockWorld();
void UnlockWorld();
}  // namespace detail

}  // namespace sr
