#pragma once

// The 21 places where modules that the engine can do without join the
// frame. A module writes its slots once, from its module or class
// initialisation during engine start-up; nothing clears them. The loop calls
// a slot only when it is filled. Slots 12 and 20 have no call site.
enum PlayerLoopHookSlot : int {
    kHookAnimatorFixedStepSecondPhase = 0,  // every fixed step, last
    kHookAnimatorFrameSecondPhase = 1,      // after slot 13 of the animation stage
    kHookAnimatorFrameFirstPhase = 2,       // first in the animation stage
    kHookAnimatorFixedStepFirstPhase = 3,   // every fixed step, after the script fixed updates
    kHookPhysicsFixedStep = 4,              // every fixed step, after slots 3 and 13
    kHookPhysicsInterpolation = 5,          // after the fixed steps
    kHookPhysicsZeroTimeScale = 6,          // before the fixed steps while time stands still
    kHookCloth = 7,                         // after the audio update, device valid
    kHookPhysicsPreStepSync = 8,            // first fixed step of a frame, before the rest of it
    kHookPhysics2DDynamicUpdate = 9,        // after slot 5
    kHookPhysics2DFixedUpdate = 10,         // every fixed step, after slot 4
    kHookNavMesh = 11,                      // just before the script updates
    kHookLegacyAnimationUnused = 12,        // written by legacy animation, never called
    kHookLegacyAnimation = 13,              // every fixed step after slot 3, and after slot 2
    kHookCanvasRenderWorldSpace = 14,       // after slot 19
    kHookCanvasRenderCameraSpace = 15,      // after slot 14
    kHookCanvasRenderOverlays = 16,         // after the cameras, before the GUI repaint
    kHookCanvasUpdateRootTransforms = 17,   // early, after the temporary render textures
    kHookCanvasUpdateCameraPositions = 18,  // after the plugin messages and the update managers
    kHookCanvasSendWillRender = 19,         // right after slot 18
    kHookUnused20 = 20,                     // right after the time update; nobody fills it
    kPlayerLoopHookCount = 21
};

using PlayerLoopHook = void (*)();

struct PlayerLoopHooks {
    PlayerLoopHook slots[kPlayerLoopHookCount];
};

PlayerLoopHooks& GetPlayerLoopHooks();
