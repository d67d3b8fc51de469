#include "Runtime/Player/PlayerStartup.h"

#include "Runtime/Player/HardwareStatistics.h"

#include "Runtime/Core/Files/PathUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/EngineHooks.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Player/CommandLine.h"
#include "Runtime/Player/PlayerExit.h"
#include "Runtime/Player/Services/CoreServices.h"
#include "Runtime/Player/Services/GUIServices.h"
#include "Runtime/Player/GfxServices.h"
#include "Runtime/Player/Services/ScriptingServices.h"
#include "Runtime/Player/Services/SerializeServices.h"
#include "Runtime/Player/Services/TextureServices.h"
#include "Runtime/Player/LevelLoading.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Player/TimeManager.h"

namespace {

// The player's part of InitializeEngine, after the manager table's
// descriptions and before the class initialise callbacks.
void CreatePlayerEngineObjects() {
    GetPlayerTextureServices().CreateTempRenderTexturePool();
    InitScreenManager();
    GetGUIServices().CreateGUIManager();
}

void JoinEngineStartup() {
    static bool joined = false;
    if (joined) return;
    joined = true;
    RegisterEngineHook(kEngineHookBeforeInitializeClassCallbacks, &CreatePlayerEngineObjects);
}

[[noreturn]] void FailStartup(const char* text) {
    ConsolePrintf("   %s\n", text);
    PlayerExit(1);
}

}  // namespace

const std::string& GetPlayerDataFolder() { return GetGlobalPathString(); }

bool AppInitRuntime(int argc, char** argv) {
    if (!InitializeEngineRuntime()) return false;
    ParseCommandLine(argc, argv);
    return true;
}

void CleanupEngineRuntime() {
    RunPlayerBeforeCleanupFunction();
    EngineExitHandler();
}

void AppInitNoGraphics(const char* bundlePath) {
    const EngineString dataFolder = JoinPath(bundlePath ? bundlePath : "", "Data");
    const EngineString managedFolder = JoinPath(dataFolder, "Managed");

    const char* arguments[] = {""};
    if (!GetScriptingServices().StartScriptRuntime(managedFolder.c_str(), managedFolder.c_str(), 1, arguments))
        FailStartup("VANTRIX intialization failed");

    if (!PlayerInitEngineNoGraphics(dataFolder.c_str(), bundlePath ? bundlePath : ""))
        FailStartup("engine intialization failed");

    ApplyPlayerSettingsOrientations();
}

bool PlayerInitEngineNoGraphics(const char* dataFolder, const char* bundlePath) {
    if (!GetCoreServices().IsRegularFile(JoinPath(dataFolder, "mainData").c_str())) {
        ConsolePrintf("No mainData file was found, quitting player!\n");
        return false;
    }
    GetSerializeServices().CreatePathNamePersistentManager();
    GetGlobalPathString() = dataFolder;
    InitializeDefaultResources(bundlePath);
    // A main data file that does not open would leave the engine to make
    // every manager from code and play on with nothing to show.
    if (const std::string why = GetSerializeServices().WhyFileCannotOpen("mainData"); !why.empty()) {
        ReportLevelFileFailure("mainData", why.c_str());
        return false;
    }

    JoinEngineStartup();
    if (!InitializeEngine()) {
        ConsolePrintf("PlayerInitEngineNoGraphics: InitializeEngine failed\n");
        return false;
    }

    const EngineString error = GetCoreServices().PlayerPreloadSettingsManagers("mainData");
    if (!error.empty()) {
        ConsolePrintf("PlayerInitEngineNoGraphics settings: %s\n", error.c_str());
        return false;
    }
    return true;
}

void InitializeDefaultResources(const char* bundlePath) {
    GetSerializeServices().SetPathRemap("library/orvan default resources",
                                     JoinPath(bundlePath ? bundlePath : "", "Data/orvan default resources").c_str());
    // The key is stored with its ASCII capitals lowered.
    EngineString extra = "Resources/orvan_builtin_extra";
    EngineString key = extra;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    GetSerializeServices().SetPathRemap(key.c_str(), extra.c_str());
}

bool PlayerInitEngineGraphics() {
    if (!InitializeEngineGraphics()) {
        ConsolePrintf("PlayerInitEngineGraphics: InitializeEngineGraphics failed\n");
        return false;
    }
    const EngineString gpuError = GetGfxServices().CheckGPUSupport();
    if (!gpuError.empty()) {
        ConsolePrintf("PlayerInitEngineGraphics: GPU not supported; %s\n", gpuError.c_str());
        return false;
    }
    SendHardwareStatistics();
    const EngineString error = GetCoreServices().PlayerLoadGlobalManagers("mainData");
    if (!error.empty()) {
        ConsolePrintf("PlayerInitEngineGraphics: %s\n", error.c_str());
        return false;
    }
    GetGUIServices().SetDefaultGUIFont();
    return true;
}

void PlayerStartFirstScene() {
    GetCoreServices().CollectGameManagers();
    PlayerLoadFirstLevel();
    if (TimeManager* time = GetTimeManager()) time->ResetClocks();
}

void AppStartFirstScene() {
    PlayerStartFirstScene();
    GetGfxServices().BeginFrameStats();
}
