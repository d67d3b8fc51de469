// Installs the asset-loading layer at start-up: the preload manager's hooks
// into the persistent manager, the level operation the player's first load
// goes through, the built-in resources at graphics start-up and the bundle
// services of downloads and the disk cache.
#include "Runtime/AssetBundles/AssetBundlesModule.h"

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleServicesImpl.h"
#include "Runtime/AssetBundles/AssetBundlesClassRows.h"
#include "Runtime/AssetBundles/AsyncLoadOperations.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Web/PreloadManager.h"
#include "Runtime/Resources/BuiltinResourceManager.h"
#include "Runtime/Resources/GarbageCollectSharedAssets.h"
#include "Runtime/Resources/ResourcesModule.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"

namespace {

bool IntegrateThreadedObjects(double budgetSeconds) {
    PathNamePersistentManager* manager = GetPathNamePersistentManager();
    return manager && manager->IntegrateThreadedObjects(budgetSeconds);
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

}  // namespace

// The asset-loading start-up, the built-in resources at graphics start-up,
// and the bundle and preload classes.
void RegisterAssetBundlesModule(ModuleRegistry& registry) {
    registry.Register(&RegisterAssetBundlesClassRows);
    registry.Register(&RegisterResourcesModule);
    registry.AddClass<AssetBundle>();
    registry.AddClass<PreloadData>();
    registry.AddStartupPair(&StartAssetLoading, &CleanupAssetLoading);
    registry.AddEngineHook(kEngineHookFinishGraphicsSetup, &InitializeBuiltinResources);
}
