#pragma once

// The job system the device runs CPU skinning on. The engine core installs
// its scheduler at start-up; until then (and in tools and tests) jobs run at
// once on the caller, which is what a scheduler without workers does.
using GfxJobFunction = void* (*)(void* userData);

class GfxJobScheduler {
public:
    virtual ~GfxJobScheduler();
    // A group of jobCount jobs; -1 when no group is free.
    virtual int BeginGroup(int jobCount) = 0;
    virtual void SubmitJob(int group, GfxJobFunction function, void* userData) = 0;
    // The caller helps run the group's pending jobs, then waits for all.
    virtual void WaitForGroup(int group) = 0;
};

// Null restores the inline scheduler. The scheduler is not owned.
void SetGfxJobScheduler(GfxJobScheduler* scheduler);
GfxJobScheduler& GetGfxJobScheduler();
