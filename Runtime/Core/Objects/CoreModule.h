#pragma once

class ModuleRegistry;

// The engine core: its classes, its start-up and clean-up pairs and its
// steps at the engine hooks. Every binary that starts the engine registers
// it first; the other modules register it before themselves.
void RegisterCoreModule(ModuleRegistry& registry);

// Each core unit's part, run by RegisterCoreModule.
void RegisterMemoryPoolRegistry(ModuleRegistry& registry);
void RegisterCommonStringTable(ModuleRegistry& registry);
void RegisterScreenshotWriter(ModuleRegistry& registry);
void RegisterClassRegistry(ModuleRegistry& registry);
void RegisterComponentRuleTables(ModuleRegistry& registry);
void RegisterShutdownDestruction(ModuleRegistry& registry);
void RegisterEventManager(ModuleRegistry& registry);
void RegisterManagerClassIDs(ModuleRegistry& registry);
void RegisterMessageHandlers(ModuleRegistry& registry);
void RegisterRootClass(ModuleRegistry& registry);
void RegisterObjectLookupThread(ModuleRegistry& registry);
void RegisterTagTables(ModuleRegistry& registry);
void RegisterFieldRenames(ModuleRegistry& registry);
void RegisterJobScheduler(ModuleRegistry& registry);
void RegisterWeb(ModuleRegistry& registry);
