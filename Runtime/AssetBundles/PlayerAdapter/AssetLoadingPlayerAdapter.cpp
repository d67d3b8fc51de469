// The player's side of asset loading: its level switches and the build
// settings' class hashes, installed at start-up.
#include "Runtime/AssetBundles/PlayerAdapter/AssetBundlesPlayerModule.h"

#include "Runtime/AssetBundles/AssetBundlesModule.h"
#include "Runtime/AssetBundles/AssetLoadingPlayerHooks.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/LevelLoading.h"
#include "Runtime/Player/PlayerExit.h"

namespace {

uint32_t GetClassHash(int classID) { return GetBuildSettings().GetClassHash(classID); }

void InstallPlayerHooks() {
    AssetLoadingPlayerHooks hooks;
    hooks.loadLevel = &PlayerLoadLevel;
    hooks.loadLevelAdditive = &LoadLevelAdditive;
    hooks.loadFirstLevel = &LoadMainData;
    hooks.levelFileFailed = &ReportLevelFileFailure;
    hooks.getClassHash = &GetClassHash;
    SetAssetLoadingPlayerHooks(hooks);
}

void RemovePlayerHooks() { SetAssetLoadingPlayerHooks(AssetLoadingPlayerHooks{}); }

}  // namespace

void RegisterAssetBundlesPlayerModule(ModuleRegistry& registry) {
    registry.Register(&RegisterAssetBundlesModule);
    registry.AddStartupPair(&InstallPlayerHooks, &RemovePlayerHooks);
}
