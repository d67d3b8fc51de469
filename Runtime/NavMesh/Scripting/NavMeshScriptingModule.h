#pragma once

class ModuleRegistry;

// The navigation script side: registers the navigation module and the
// internal calls of OrvanEngine.NavMeshAgent.
void RegisterNavMeshScriptingModule(ModuleRegistry& registry);
