#include "Runtime/Player/PlayerLoop.h"

#include <cmath>
#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/BehaviourManager.h"
#include "Runtime/Player/ApplicationEvents.h"
#include "Runtime/Player/Modules/IAudio.h"
#include "Runtime/Player/PlayerPlatform.h"
#include "Runtime/Player/PlayerExit.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/PlayerPause.h"
#include "Runtime/Player/PlayerStage.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/PluginMessageQueue.h"
#include "Runtime/Player/Services/CoreServices.h"
#include "Runtime/Player/Services/GUIServices.h"
#include "Runtime/Player/GfxServices.h"
#include "Runtime/Player/Services/ParticleServices.h"
#include "Runtime/Player/Services/RenderServices.h"
#include "Runtime/Player/Services/ScriptingServices.h"
#include "Runtime/Player/Services/SerializeServices.h"
#include "Runtime/Player/Services/ShaderServices.h"
#include "Runtime/Player/Services/TextureServices.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/InputEventQueue.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Player/GameCenterQueue.h"
#include "Runtime/Player/TimeManager.h"

namespace {

PlayerLoopHooks s_Hooks{};
PlayerLoopState s_State{};
int32_t s_RenderFrameCounter = 0;

inline void CallHook(int slot) {
    if (PlayerLoopHook hook = s_Hooks.slots[slot]) hook();
}

inline uint64_t Ticks() { return GetPlayerPlatform().AbsoluteTime(); }

// Adds the time between its construction and its end to one statistic.
class ScopedFrameTimer {
public:
    explicit ScopedFrameTimer(uint64_t& sum) : m_Sum(sum), m_Start(Ticks()) {}
    ~ScopedFrameTimer() { m_Sum += Ticks() - m_Start; }
    ScopedFrameTimer(const ScopedFrameTimer&) = delete;
    ScopedFrameTimer& operator=(const ScopedFrameTimer&) = delete;

private:
    uint64_t& m_Sum;
    uint64_t m_Start;
};

void DelayedCalls(int mask) {
    ScopedFrameTimer timer(s_State.frameStats.delayedCallTime);
    GetCoreServices().DelayedCallManagerUpdate(mask);
}

// Clears the recursion guard on every way out, an exception included.
struct PlayerLoopGuard {
    PlayerLoopGuard() { s_State.inPlayerLoop = true; }
    ~PlayerLoopGuard() { s_State.inPlayerLoop = false; }
};

void PlayerRenderFrame() {
    for (;;) {
        if (!GetGfxServices().IsInsideFrame()) GetGfxServices().BeginFrame();
        if (GetGfxServices().IsValidState()) break;
        if (!GetGfxServices().HandleInvalidState()) {
            LogMessage("Skipped rendering frame because GfxDevice is in invalid state (device lost)", 0, "", 0,
                       kLogLog, 0, 0);
            return;
        }
    }
    GetRenderServices().RenderOffscreenCameras();
    GetRenderServices().RenderCameras();
    CallHook(kHookCanvasRenderOverlays);
    GetGUIServices().Repaint();
    s_State.framePendingPresent = true;
}

void PlayerPresentFrame() {
    GetGfxServices().PresentFrameToTarget();
    s_State.framePendingPresent = false;
    s_State.presentedOnce = true;
    std::memset(&s_State.frameStats, 0, sizeof(s_State.frameStats));
}

void FixedSteps(TimeManager* time) {
    PlayerFrameStats& stats = s_State.frameStats;
    int steps = 0;
    while (time && time->NextFixedStep()) {
        PLAYER_STAGE(kPlayerStageFixedStepBase + 1);
        if (steps == 0) CallHook(kHookPhysicsPreStepSync);
        PLAYER_STAGE(kPlayerStageFixedStepBase + 2);
        GetIAudio().FixedUpdate();
        PLAYER_STAGE(kPlayerStageFixedStepBase + 3);
        {
            ScopedFrameTimer timer(stats.fixedBehaviourTime);
            if (AreBehaviourManagersCreated()) GetFixedBehaviourManager().Update();
        }
        PLAYER_STAGE(kPlayerStageFixedStepBase + 4);
        {
            ScopedFrameTimer timer(stats.animationTime);
            CallHook(kHookAnimatorFixedStepFirstPhase);
            CallHook(kHookLegacyAnimation);
        }
        PLAYER_STAGE(kPlayerStageFixedStepBase + 5);
        {
            ScopedFrameTimer timer(stats.physicsTime);
            CallHook(kHookPhysicsFixedStep);
            CallHook(kHookPhysics2DFixedUpdate);
        }
        PLAYER_STAGE(kPlayerStageFixedStepBase + 6);
        CallHook(kHookAnimatorFixedStepSecondPhase);
        PLAYER_STAGE(kPlayerStageFixedStepBase + 7);
        DelayedCalls(1);
        PLAYER_STAGE(kPlayerStageFixedStepBase + 8);
        ++steps;
    }
    stats.fixedStepCount = steps;
}

}  // namespace

PlayerLoopHooks& GetPlayerLoopHooks() { return s_Hooks; }
const PlayerLoopState& GetPlayerLoopState() { return s_State; }
PlayerFrameStats* GetPlayerFrameStats() { return &s_State.frameStats; }
int32_t GetRenderFrameCounter() { return s_RenderFrameCounter; }

namespace {

// Stages 6 to 16: web streams, preloading, the scene's deferred nodes, the
// caches' collections, the input axes, delayed calls and application events.
void UpdateFrameServices(TimeManager* time) {
    // The place of slot 20. Nobody fills it in this system, and a slot filled
    // anyway has no effect: like slot 12 it is never called.
    PLAYER_STAGE(6);
    PLAYER_STAGE(7);
    GetCoreServices().UpdateWebStreams();
    PLAYER_STAGE(8);
    GetSerializeServices().PreloadManagerUpdate();
    PLAYER_STAGE(9);
    GetRenderServices().SceneUpdateDeferredNodes();
    PLAYER_STAGE(10);
    GetPlayerTextureServices().CollectUnusedTempRenderTextures(15);
    PLAYER_STAGE(11);
    GetGUIServices().CollectUnusedTextMeshes(5, time ? time->GetRenderFrameCount() : 0);
    PLAYER_STAGE(12);
    CallHook(kHookCanvasUpdateRootTransforms);
    PLAYER_STAGE(13);
    if (InputManager* input = GetInputManager()) input->UpdateAxes();
    PLAYER_STAGE(14);
    DelayedCalls(4);
    PLAYER_STAGE(15);
    if (time && std::fabs(time->GetTimeScale()) < 0.000001f) CallHook(kHookPhysicsZeroTimeScale);
    PLAYER_STAGE(16);
    DeliverApplicationEvents();
}

// Stages 40 to 48: the scene's frame end, a requested resolution, input and
// event queues, the frame counter, queued unloads, memory and statistics.
void EndPlayerFrame() {
    PLAYER_STAGE(40);
    GetRenderServices().SceneEndFrame();
    PLAYER_STAGE(41);
    if (ScreenManagerIPhone* screen = GetScreenManagerPtr(); screen && screen->ApplyRequestedResolution()) {
        s_State.framePendingPresent = false;
        s_State.presentedOnce = false;
    }
    PLAYER_STAGE(42);
    if (InputManager* input = GetInputManager()) input->EndFrame();
    PLAYER_STAGE(43);
    GetGUIServices().DrainInputEventQueue();
    GetInputEventQueue().Clear();
    PLAYER_STAGE(44);
    ++s_RenderFrameCounter;
    PLAYER_STAGE(45);
    GetShaderServices().UnloadQueuedShaders();
    PLAYER_STAGE(46);
    GetMemoryManager().EndFrame(false);
    PLAYER_STAGE(47);
    DeliverQueuedGameCenterCallback();
    PLAYER_STAGE(48);
    GetGfxServices().ResetFrameStats();
}

}  // namespace

bool PlayerLoop() {
    PLAYER_STAGE(1);
    if (s_State.inPlayerLoop) {
        LogMessage("PlayerLoop called recursively!", 0, "", 0, kLogError, 0, 0);
        return true;
    }
    PlayerLoopGuard guard;
    PlayerFrameStats& stats = s_State.frameStats;

    PLAYER_STAGE(2);
    if (!GetGfxServices().IsValidState()) {
        s_State.framePendingPresent = false;
        if (!GetGfxServices().HandleInvalidState()) {
            LogMessage("Skipped frame because GfxDevice is in invalid state (device lost)", 0, "", 0, kLogLog, 0, 0);
            return false;
        }
    }

    PLAYER_STAGE(3);
    if (GetShaderServices().HasSubstanceSystem()) GetShaderServices().SubstanceSystemUpdate();

    PLAYER_STAGE(4);
    if (ScreenManagerIPhone* screen = GetScreenManagerPtr(); screen && GetInputManager()) {
        const Vector2f mouse = GetInputManager()->m_MousePosition;
        screen->SetCursorInsideWindow(mouse.x >= 0.0f && mouse.x <= float(screen->GetWidth()) && mouse.y >= 0.0f &&
                                      mouse.y <= float(screen->GetHeight()));
    }

    PLAYER_STAGE(5);
    TimeManager* time = GetTimeManager();
    if (time) time->Update();

    UpdateFrameServices(time);

    PLAYER_STAGE(17);
    FixedSteps(time);

    PLAYER_STAGE(18);
    CallHook(kHookPhysicsInterpolation);
    CallHook(kHookPhysics2DDynamicUpdate);
    PLAYER_STAGE(19);
    GetGUIServices().ProcessInputEvents();
    PLAYER_STAGE(20);
    if (HasBuildSettings() && GetBuildSettings().usesOnMouseEvents) {
        ScriptStaticCall invocation("OrvanEngine", "SendMouseEvents", "DoSendMouseEvents");
        invocation.AddInt(GetGUIServices().GetMouseUsed() ? 1 : 0);
        invocation.AddInt(1);
        invocation.Invoke();
    }
    PLAYER_STAGE(21);
    CallHook(kHookNavMesh);
    PLAYER_STAGE(22);
    {
        ScopedFrameTimer timer(stats.behaviourTime);
        if (AreBehaviourManagersCreated()) GetBehaviourManager().Update();
    }
    PLAYER_STAGE(23);
    DelayedCalls(2);
    // The behaviours that pass enabled (a coroutine showing a panel) start
    // before the late updates, as those enabled during the updates do: a
    // start that hides or changes what a panel draws shows in this frame.
    // Mode 4 holds only the start steps.
    DelayedCalls(4);
    PLAYER_STAGE(24);
    {
        ScopedFrameTimer timer(stats.animationTime);
        CallHook(kHookAnimatorFrameFirstPhase);
        CallHook(kHookLegacyAnimation);
        CallHook(kHookAnimatorFrameSecondPhase);
    }
    PLAYER_STAGE(25);
    GetCoreServices().ManagerPlayerLoopUpdate(ICoreServices::kNetworkManagerSlot);
    GetCoreServices().ManagerPlayerLoopUpdate(ICoreServices::kMasterServerInterfaceSlot);
    PLAYER_STAGE(26);
    GetParticleServices().BeginUpdateAll();
    PLAYER_STAGE(27);
    {
        ScopedFrameTimer timer(stats.behaviourTime);
        if (AreBehaviourManagersCreated()) GetLateBehaviourManager().Update();
    }
    PLAYER_STAGE(28);
    DelayedCalls(2);
    PLAYER_STAGE(29);
    GetIAudio().Update();
    PLAYER_STAGE(30);
    GetParticleServices().UpdateLegacyParticles();
    PLAYER_STAGE(31);
    if (GetGfxServices().IsValidState()) CallHook(kHookCloth);
    PLAYER_STAGE(32);
    GetParticleServices().EndUpdateAll();
    PLAYER_STAGE(33);
    GetRenderServices().UpdateQueuedRenderers();
    PLAYER_STAGE(34);
    if (GetGfxServices().IsValidState()) {
        ScopedFrameTimer timer(stats.skinningTime);
        GetPlayerTextureServices().UpdateSkinnedMeshes();
    }
    PLAYER_STAGE(35);
    SendMessage(GetPluginMessageQueue());
    PLAYER_STAGE(36);
    if (AreBehaviourManagersCreated()) GetUpdateManager().Update();
    PLAYER_STAGE(37);
    if (GetGfxServices().IsValidState())
        GetIAudio().UpdateVideoTextures();
    PLAYER_STAGE(38);
    CallHook(kHookCanvasUpdateCameraPositions);
    CallHook(kHookCanvasSendWillRender);
    CallHook(kHookCanvasRenderWorldSpace);
    CallHook(kHookCanvasRenderCameraSpace);

    PLAYER_STAGE(39);
    {
        ScopedFrameTimer timer(stats.renderTime);
        PLAYER_STAGE(kPlayerStageRenderBlockBase + 1);
        PlayerRenderFrame();
        PLAYER_STAGE(kPlayerStageRenderBlockBase + 2);
        GetCoreServices().DelayedCallManagerUpdate(32);
        PLAYER_STAGE(kPlayerStageRenderBlockBase + 3);
        GetGfxServices().EndFrame();
        PLAYER_STAGE(kPlayerStageRenderBlockBase + 4);
        PlayerPresentFrame();
    }

    EndPlayerFrame();
    PLAYER_STAGE(49);
    return true;
}

namespace {

// One frame, then the script runtime's safe point. A script exception that
// escaped every call into script code of the frame ends here, at the top.
void PlayerLoopAtTopLevel() {
    try {
        PlayerLoop();
    } catch (...) {
        if (!GetScriptingServices().ReportEscapedScriptException(std::current_exception())) throw;
    }
    GetScriptingServices().RunScriptSafePoint();
}

}  // namespace

void AppPlayerLoop() {
    if (GetPlayerPauseState() != 0) return;
    PlayerLoopAtTopLevel();
    if (const InputManager* input = GetInputManager(); input && input->m_QuitRequested) {
        PlayerCleanup(true, true);
        CleanupEngineRuntime();
        PlayerExit(0);
    }
}

void AppPlayerLoopNoQuitCheck() { PlayerLoopAtTopLevel(); }
