#include "Runtime/NavMesh/Scripting/NavMeshScriptingModule.h"

#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/NavMesh/NavMeshModule.h"
#include "Runtime/NavMesh/Scripting/NavMeshScriptBindings.h"

void RegisterNavMeshScriptingModule(ModuleRegistry& registry) {
    registry.Register(&RegisterNavMeshModule);
    registry.AddInternalCalls(&RegisterNavMeshInternalCalls);
}
