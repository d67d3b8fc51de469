// Installs the asset-loading layer at start-up: the preload manager's hooks
// into the persistent manager, the level operation the player's first load
// goes through, the built-in resources at graphics start-up and the bundle
// services of downloads and the disk cache.
#include "Runtime/AssetBundles/AssetBundleServicesImpl.h"
#include "Runtime/AssetBundles/AsyncLoadOperations.h"
#include "Runtime/Core/Objects/EngineHooks.h"
#include "Runtime/Core/Objects/StartupCallbacks.h"
#include "Runtime/Core/Web/PreloadManager.h"
#include "Runtime/Resources/BuiltinResourceManager.h"
#include "Runtime/Resources/GarbageCollectSharedAssets.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"

namespace {

void IntegrateThreadedObjects(double budgetSeconds) {
    if (PathNamePersistentManager* manager = GetPathNamePersistentManager())
        manager->IntegrateThreadedObjects(budgetSeconds);
}

bool HasObjectsToIntegrate() {
    PathNamePersistentManager* manager = GetPathNamePersistentManager();
    return manager && manager->HasObjectsToIntegrate();
}

PreloadManagerOperation* QueueLevelOperation(const char* levelPath, const char* assetsPath, int levelIndex,
                                             int loadType, bool mustComplete) {
    return LoadLevelOperation(levelPath, assetsPath, levelIndex, loadType, mustComplete);
}

void StartAssetLoading() {
    PreloadManagerHooks hooks = GetPreloadManagerHooks();
    hooks.integrateThreadedObjects = &IntegrateThreadedObjects;
    hooks.hasObjectsToIntegrate = &HasObjectsToIntegrate;
    SetPreloadManagerHooks(hooks);
    SetLoadLevelOperationFunction(&QueueLevelOperation);
    SetCollectUnusedAssetsFunction(&CollectUnusedAssets);
    InstallPersistentAssetBundleServices();
}

void CleanupAssetLoading() {
    UninstallPersistentAssetBundleServices();
    SetCollectUnusedAssetsFunction(nullptr);
    SetLoadLevelOperationFunction(nullptr);
    PreloadManagerHooks hooks = GetPreloadManagerHooks();
    hooks.integrateThreadedObjects = nullptr;
    hooks.hasObjectsToIntegrate = nullptr;
    SetPreloadManagerHooks(hooks);
}

RegisterRuntimeInitializeAndCleanup s_AssetLoadingPair(&StartAssetLoading, &CleanupAssetLoading, 0);
const EngineHookRegistration s_BuiltinResources(kEngineHookFinishGraphicsSetup, &InitializeBuiltinResources);

}  // namespace
