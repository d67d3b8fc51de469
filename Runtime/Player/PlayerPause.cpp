#include "Runtime/Player/PlayerPause.h"

#include "Runtime/Player/HardwareStatistics.h"

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/MessageIdentifier.h"
#include "Runtime/Player/Modules/IAudio.h"
#include "Runtime/Player/PlayerPlatform.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/Services/CoreServices.h"
#include "Runtime/Player/Services/GUIServices.h"
#include "Runtime/Player/GfxServices.h"
#include "Runtime/Player/Services/ScriptingServices.h"
#include "Runtime/Player/Services/SerializeServices.h"
#include "Runtime/Player/Services/ShaderServices.h"
#include "Runtime/Player/Services/TextureServices.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Player/TouchInput.h"
#include "Runtime/Player/TimeManager.h"

namespace {

int s_PauseState = kPlayerRunning;
bool s_FocusRuleDecided = false;
bool s_FocusMessagesEnabled = false;

void SendToActiveGameObjects(const MessageIdentifier& message, MessageData data) {
    GetCoreServices().SendMessageToActiveGameObjects(message, data);
}

// The engine's shut-down as the player runs it: the core's own steps (the
// remaining objects, the message identifiers, the class clean-ups, the job
// scheduler) with the player's around them.
void ShutdownPlayerEngine() {
    if (GetGfxServices().IsGfxDevicePresent()) GetGfxServices().FinishRendering();
    GetGUIServices().DestroyAllTextMeshes();
    GetPlayerTextureServices().DestroyAllTempRenderTextures();
    ShutdownEngine();
    GetShaderServices().ReleaseAllMaterialCachedProperties();
    GetCoreServices().WaitForWebCacheWriterThread();
    GetShaderServices().ReleaseShaderSystem();
    GetPlayerTextureServices().DestroyTempRenderTexturePool();
    GetGUIServices().DestroyGUIManager();
    ReleaseScreenManager();
}

}  // namespace

int GetPlayerPauseState() { return s_PauseState; }
bool AppIsPlayerPaused() { return s_PauseState == kPlayerPaused; }

void PlayerSetPause(int state) {
    if (state == s_PauseState) return;
    if (!HasBuildSettings()) return;
    GetIAudio().SetPause(state != kPlayerRunning);
    if (TimeManager* time = GetTimeManager()) time->NotePauseChange(state == kPlayerPaused);
    if (state == kPlayerPaused) {
        if (ScreenManagerIPhone* screen = GetScreenManagerPtr()) {
            screen->SetCursorInsideWindow(false);
            screen->SetAllowCursorLock(false);
        }
        s_PauseState = kPlayerPaused;
    } else {
        s_PauseState = kPlayerRunning;
    }
    SendToActiveGameObjects(kOnApplicationPause, MessageData::Bool(state == kPlayerPaused));
}

void AppSetPlayerPause(bool pause) {
    PlayerSetPause(pause ? kPlayerPaused : kPlayerRunning);
    GetPlayerPlatform().SynchronizeUserDefaults();
}

void PlayerSetFocus(bool focus) {
    if (!HasBuildSettings()) return;
    if (!s_FocusRuleDecided) {
        s_FocusRuleDecided = true;
        // Data made by an older engine never gets the focus message.
        s_FocusMessagesEnabled = GetBuildSettings().numericVersion > VersionStringToNumber("2.6.1f3");
    }
    if (s_FocusMessagesEnabled) SendToActiveGameObjects(kOnApplicationFocus, MessageData::Bool(focus));
}

void AppSetPlayerFocus(int flag) { PlayerSetFocus(flag != 0); }

bool PlayerQuitNotify(bool force) {
    if (!GetCoreServices().GetManagerByIndex(ICoreServices::kPlayerSettingsSlot)) return true;
    InputManager* input = GetInputManager();
    if (input) input->m_QuitRequested = true;
    SendToActiveGameObjects(kOnApplicationQuit, MessageData());
    if (!force && input && !input->m_QuitRequested) return false;
    GetIAudio().StopVideoTextures();
    GetCoreServices().ManagerOnPlayerQuit(ICoreServices::kNetworkManagerSlot);
    GetCoreServices().ManagerOnPlayerQuit(ICoreServices::kMasterServerInterfaceSlot);
    if (ScreenManagerIPhone* screen = GetScreenManagerPtr()) {
        screen->SetShowCursor(true);
        screen->SetCursorInsideWindow(false);
        screen->SetLockCursor(false);
        screen->SetAllowCursorLock(false);
    }
    GetSerializeServices().PreloadManagerStopThread();
    return true;
}

bool PlayerCleanup(bool cleanupEverything, bool forceQuit) {
    s_PauseState = kPlayerPaused;
    if (!PlayerQuitNotify(forceQuit)) {
        s_PauseState = kPlayerRunning;
        return false;
    }
    GetSerializeServices().DestroyPreloadManager();
    GetPlayerPlatform().SynchronizeUserDefaults();
    ShutdownTouchInput();
    if (cleanupEverything) {
        ShutdownPlayerEngine();
        GetScriptingServices().ShutdownScriptRuntime();
    }
    GetSerializeServices().DestroyPersistentManager();
    ReleaseHardwareStatsRequest();
    return true;
}

void AppCleanup() {
    PlayerCleanup(true, true);
    CleanupEngineRuntime();
}

void ResetPlayerPauseForTesting() {
    s_PauseState = kPlayerRunning;
    s_FocusRuleDecided = false;
    s_FocusMessagesEnabled = false;
}
