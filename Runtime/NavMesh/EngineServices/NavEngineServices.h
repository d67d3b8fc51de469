#pragma once

// Binds the navigation library to the engine: its blocks come from the
// labelled allocator under "Navigation" (label 63, alignment 16) and the crowd's
// jobs run on the engine's job scheduler. The navigation module installs
// these at start-up and removes them at shut-down.
// Jobs go to the given scheduler, or to the engine's (GetJobScheduler) when null.
class JobScheduler;
void InstallNavigationEngineServices(JobScheduler* scheduler = nullptr);
void RemoveNavigationEngineServices();
