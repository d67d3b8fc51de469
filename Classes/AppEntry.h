#pragma once

namespace host {
struct HostOptions;
}

// The process entry point's steps before the application object exists.

// The uncaught-exception handler, the system-version flags, where engine
// logs go (standard output when it has a position, the platform log
// otherwise), XDG_CONFIG_HOME and the game-controller probe.
void AppInitPlatform(const host::HostOptions& options);

// main: host options and input script (a bad one: "<program>: <reason>" on
// standard error, status 2), the platform, the engine runtime and the
// command line, then the application with the controller.
int OrvanPlayerMain(int argc, char** argv);
