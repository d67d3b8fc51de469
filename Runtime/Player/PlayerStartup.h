#pragma once
#include <string>

// The engine side of the start-up: the application layer's entry points
// (App...) and the player core's steps (Player...). Main thread. Every
// failure the start-up detects writes one console line and ends the process
// through PlayerExit(1); there is no retry.

// InitializeEngineRuntime, then ParseCommandLine with the whole argument
// vector; false only when the runtime could not start.
bool AppInitRuntime(int argc, char** argv);
// The engine without graphics for the bundle: the script runtime, the data
// folder, the classes and the settings managers, then the screen
// orientation the player settings ask for. Exits on failure.
void AppInitNoGraphics(const char* bundlePath);
// PlayerStartFirstScene, then the graphics device's frame statistics start.
void AppStartFirstScene();

// The runtime's exit-time clean-up (also run by the quit paths); once.
void CleanupEngineRuntime();

// False, after its console line, when "mainData" is missing, the engine does
// not initialise or the settings managers cannot be preloaded.
bool PlayerInitEngineNoGraphics(const char* dataFolder, const char* bundlePath);
// The two remappings of the built-in resources.
void InitializeDefaultResources(const char* bundlePath);
// False, after its console line, when engine graphics do not initialise, the
// GPU is not supported or the global managers cannot be loaded.
bool PlayerInitEngineGraphics();
// The manager table from the loaded managers, the first level, the clocks.
void PlayerStartFirstScene();

// The data folder PlayerInitEngineNoGraphics stored; empty before and after
// the run.
const std::string& GetPlayerDataFolder();
