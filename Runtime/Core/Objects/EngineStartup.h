#pragma once
#include <string>

// The engine's start-up and shut-down steps, called by the player shell in
// this order: InitializeEngineRuntime, StartScriptRuntimeRegistration,
// InitializeEngine, InitializeEngineGraphics; ShutdownEngine at the end.
// EngineExitHandler runs at process exit. All run on the main thread. A false
// result means start-up must stop (the reason has been logged).

// Once per process, on the main thread: records it and attaches it to the
// memory manager, which builds the engine's allocators and starts routing
// to them. The manager's tables are not locked, so this comes before any
// other thread that may allocate (every operator new goes through them) is
// started; InitializeEngineRuntime does it when it has not been done.
void InitializeEngineMemory();
// Once per process: InitializeEngineMemory, the start-up pairs, and
// EngineExitHandler installed.
bool InitializeEngineRuntime();
// Runs the clean-up pairs, stops the URL-loading thread (for good) and
// detaches the main thread; only after a successful InitializeEngineRuntime,
// and only once.
void EngineExitHandler();

// What the script runtime's start registers: the internal calls the modules
// added through the module registry. Nothing can fail here today; the result
// keeps the shape of the other steps.
bool StartScriptRuntimeRegistration();

// Start-up without graphics, once: the class rows' callbacks, the class registry and
// its matrix, then the class initialise callbacks.
bool InitializeEngine();
// Once: the version line, the class post-initialise callbacks, then global
// callback list 5.
bool InitializeEngineGraphics();
// Once, after InitializeEngine: the class clean-up callbacks and the log
// listeners.
void ShutdownEngine();

// A process-wide path the player shell keeps; emptied at exit so that its
// storage is returned before the main thread leaves the memory manager.
std::string& GetGlobalPathString();
