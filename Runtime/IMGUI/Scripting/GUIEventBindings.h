#pragma once

// The internal calls of OrvanEngine.Event. A script event keeps the address
// of its native event record in its first field: its own (Init, InitCopy;
// freed by Cleanup) or the GUI's current event (InitPtr). Calls on an event
// without a record raise the null-reference exception "GetRef".
void RegisterGUIEventInternalCalls();
