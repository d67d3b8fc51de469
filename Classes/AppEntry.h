#pragma once

namespace host {
struct HostOptions;
struct InputScript;
}

// The process entry point's steps before the application object exists.

// The uncaught-exception handler, the system-version flags, where engine
// logs go (standard output when it has a position, the platform log
// otherwise), XDG_CONFIG_HOME and the game-controller probe.
void AppInitPlatform(const host::HostOptions& options);

// main's steps before the application exists: host options and input script
// (--help: the usage, status 0; a bad option: "<program>: <reason>" and the
// usage on standard error, status 2; a bad script: the reason, status 2), the
// platform, the engine runtime (status -1 when it does not start) and the
// command line. False with the status main returns.
bool OrvanPlayerStart(int argc, char** argv, host::HostOptions& options, host::InputScript& script, int& status);

// main: OrvanPlayerStart, then the application with the controller.
int OrvanPlayerMain(int argc, char** argv);
