#pragma once

// Adds the bodies of OrvanEngine.NavMeshAgent to the internal-call list (the
// navigation scripting registration has the bridge run it).
void RegisterNavMeshInternalCalls();
// The bodies' names, in registration order.
extern const char* const kNavMeshInternalCallNames[3];
