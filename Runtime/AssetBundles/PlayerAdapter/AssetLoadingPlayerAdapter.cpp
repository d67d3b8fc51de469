// The player's side of asset loading: its level switches and the build
// settings' class hashes, installed at start-up.
#include "Runtime/AssetBundles/AssetLoadingPlayerHooks.h"
#include "Runtime/Core/Objects/StartupCallbacks.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/LevelLoading.h"

namespace {

uint32_t GetClassHash(int classID) { return GetBuildSettings().GetClassHash(classID); }

void InstallPlayerHooks() {
    AssetLoadingPlayerHooks hooks;
    hooks.loadLevel = &PlayerLoadLevel;
    hooks.loadLevelAdditive = &LoadLevelAdditive;
    hooks.loadFirstLevel = &LoadMainData;
    hooks.getClassHash = &GetClassHash;
    SetAssetLoadingPlayerHooks(hooks);
}

void RemovePlayerHooks() { SetAssetLoadingPlayerHooks(AssetLoadingPlayerHooks{}); }

RegisterRuntimeInitializeAndCleanup s_PlayerHooks(&InstallPlayerHooks, &RemovePlayerHooks, 0);

}  // namespace
