// The stand-ins' state: plain process-wide records, main thread.
#include "Runtime/Player/StandIns/GameCenterQueue.h"
#include "Runtime/Player/Services/CoreServices.h"
#include "Runtime/Player/StandIns/BuildSettings.h"
#include "Runtime/Player/StandIns/InputManager.h"
#include "Runtime/Player/StandIns/LevelLoading.h"
#include "Runtime/Player/StandIns/PlayerSettings.h"
#include "Runtime/Player/StandIns/ScreenManager.h"
#include "Runtime/Player/StandIns/TouchInput.h"
#include "Runtime/Player/TimeManager.h"

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/EngineVersion.h"

namespace {
ScreenManagerIPhone* s_ScreenManager = nullptr;
bool s_TouchInput = false;
}  // namespace

InputManager& GetInputManager() {
    static InputManager manager;
    return manager;
}

bool HasBuildSettings() { return core_services::GetManagerByIndex(core_services::kBuildSettingsSlot) != nullptr; }

BuildSettings& GetBuildSettings() {
    static BuildSettings settings{VersionStringToNumber(kEngineVersionText), false, false};
    return settings;
}

PlayerSettings& GetPlayerSettings() {
    static PlayerSettings settings;
    return settings;
}

void ScreenManagerIPhone::SetAllowedAutorotation(bool portrait, bool portraitUpsideDown, bool landscapeRight,
                                                 bool landscapeLeft) {
    // Orientation bit = 2 to the power (screen orientation - 1).
    m_EnabledOrientations = (portrait ? 1u : 0u) | (portraitUpsideDown ? 2u : 0u) | (landscapeRight ? 8u : 0u) |
                            (landscapeLeft ? 4u : 0u);
}

void ScreenManagerIPhone::RequestResolution(int width, int height) {
    m_ResolutionRequested = true;
    m_RequestedWidth = width;
    m_RequestedHeight = height;
}

bool ScreenManagerIPhone::ApplyRequestedResolution() {
    if (!m_ResolutionRequested) return false;
    m_ResolutionRequested = false;
    SetSize(m_RequestedWidth, m_RequestedHeight);
    return true;
}

void CreateScreenManager() {
    if (!s_ScreenManager) s_ScreenManager = ORVAN_NEW(ScreenManagerIPhone, kMemNewDelete);
}

void ReleaseScreenManager() {
    ORVAN_DELETE(s_ScreenManager, kMemNewDelete);
    s_ScreenManager = nullptr;
}

ScreenManagerIPhone* GetScreenManagerPtr() { return s_ScreenManager; }

ScreenManagerIPhone& GetScreenManager() {
    CreateScreenManager();
    return *s_ScreenManager;
}

void InitTouchInput() { s_TouchInput = true; }
void AgeTouches() {}
void ShutdownTouchInput() { s_TouchInput = false; }
bool IsTouchInputInitialized() { return s_TouchInput; }

void PlayerLoadFirstLevel() {
    if (TimeManager* time = GetTimeManager()) time->ResetClocks();
}

void DeliverQueuedGameCenterCallback() {}
