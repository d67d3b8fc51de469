#pragma once
#include "Runtime/Scripting/ScriptingTypes.h"

// Native threads that call script code (audio and platform callback threads)
// attach through a table of 4 slots. Attaching is counted: a thread that
// attached twice stays attached until its second detach. While attached the
// thread holds the runtime's world lock shared, so objects it can see are
// not destroyed under it.

constexpr int kScriptingThreadSlotCount = 4;

// The calling thread's identity (non-null); null when the 4 slots hold other
// threads: the caller must then not run script code.
void* AttachScriptingThread(ScriptingDomainPtr domain);
// False when the calling thread holds no slot. The last detach frees it.
bool DetachScriptingThread();
// The use count of the calling thread's slot; 0 without one.
int GetScriptingThreadAttachCount();
