#pragma once
#include <cstdint>

// Timings of the current frame in monotonic-clock ticks, each a sum over the
// frame; handed to the application layer with the present, then zeroed.
struct PlayerFrameStats {
    uint64_t fixedBehaviourTime;  // the script fixed updates of all fixed steps
    uint64_t physicsTime;         // hook slots 4 and 10 in all fixed steps
    uint64_t behaviourTime;       // script updates plus script late updates
    uint64_t delayedCallTime;     // delayed-call passes 4, 1 and 2
    uint64_t skinningTime;
    uint64_t animationTime;  // slots 3 and 13 in the fixed steps, 2, 13 and 1 in the frame
    uint64_t renderTime;     // the rendering block
    int32_t fixedStepCount;
};

struct PlayerLoopState {
    bool inPlayerLoop;         // the recursion guard
    bool framePendingPresent;  // rendered and not yet presented
    bool presentedOnce;
    PlayerFrameStats frameStats;
};

const PlayerLoopState& GetPlayerLoopState();
PlayerFrameStats* GetPlayerFrameStats();
// Incremented once at the end of every frame.
int32_t GetRenderFrameCounter();

// One frame of the engine, every module's per-frame work in one fixed order.
// False when the frame was skipped because the graphics device is lost; true
// otherwise, also after refusing a recursive call. Main thread.
bool PlayerLoop();

// The application layer's frame entry points.
// Nothing while paused; else the frame, then the end of the process when a
// quit was requested.
void AppPlayerLoop();
// The frame whatever the pause state (the frame drawn while resigning active).
void AppPlayerLoopNoQuitCheck();
