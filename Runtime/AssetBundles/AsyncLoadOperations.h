#pragma once
#include <atomic>
#include <vector>

#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Web/PreloadManager.h"
#include "Runtime/Serialize/AwakeFromLoadQueue.h"

class AssetBundle;

// The load types of a level operation.
enum PreloadLoadType : int {
    kPreloadLoadLevel = 0,
    kPreloadLoadLevelAdditive = 1,
    kPreloadLoadFirstLevel = 2,
    kPreloadAssetBundleObjects = 3,
};

namespace preload {

// A level load, or the preload of an asset bundle's objects (no level path):
// the files are read on the preload thread; a level is finished on the main
// thread through the player's level switch of its load type.
class PreloadLevelOperation final : public PreloadManagerOperation {
public:
    PreloadLevelOperation(const char* levelPath, const char* assetsPath, int levelIndex, int loadType,
                          bool mustComplete);

    bool GetAllowSceneActivation() const override { return m_AllowSceneActivation; }
    void SetAllowSceneActivation(bool allow) override { m_AllowSceneActivation = allow; }
    void Perform() override;
    void IntegrateMainThread() override;
    bool HasIntegrateMainThread() const override { return !m_LevelPath.empty(); }
    bool MustCompleteNextFrame() const override { return m_MustComplete; }

    ~PreloadLevelOperation() override;
    // An operation that is done at once (progress 1).
    void MarkFinished();
    // Keeps the preload list's assets from the unused-asset pass until the
    // operation is finished.
    void HoldPreloadList();

    std::vector<int> m_PreloadList;
    int GetLoadType() const { return m_LoadType; }

private:
    bool m_AllowSceneActivation = true;
    int m_LevelIndex;
    EngineString m_LevelPath;
    EngineString m_AssetsPath;
    int m_LoadType;
    bool m_MustComplete;
    AwakeFromLoadQueue m_AwakeQueue;
    std::vector<int> m_Held;  // the held IDs, released once
    // The level's file (or its shared assets) that did not open, and why:
    // the integration reports it instead of switching levels.
    EngineString m_FailedPath;
    EngineString m_FailedWhy;
};

// Carries the unused-asset pass to the main thread in queue order.
class UnloadUnusedAssetsOperation final : public PreloadManagerOperation {
public:
    void Perform() override {}
    void IntegrateMainThread() override;
    bool HasIntegrateMainThread() const override { return true; }
};

}  // namespace preload

// The making of a bundle, behind a script AssetBundleCreateRequest: the
// bundle once it exists, and whether it is to be checked against the running
// game (scripts may turn that off before the operation completes).
class AssetBundleLoadOperation : public PreloadManagerOperation {
public:
    // Null while there is none (or it was unloaded).
    AssetBundle* GetAssetBundle() const;
    void SetAssetBundle(AssetBundle* bundle);
    bool GetCompatibilityChecks() const { return m_CompatibilityChecks.load(std::memory_order_acquire); }
    void DisableCompatibilityChecks() { m_CompatibilityChecks.store(false, std::memory_order_release); }

private:
    std::atomic<int> m_AssetBundleInstanceID{0};
    std::atomic<bool> m_CompatibilityChecks{true};
};

// Queued; the caller holds the returned reference.
preload::PreloadLevelOperation* LoadLevelOperation(const char* levelPath, const char* assetsPath, int levelIndex,
                                                   int loadType, bool mustComplete);
// Done at once, not queued.
preload::PreloadLevelOperation* CreateFinishedLevelOperation();
// The preload of one asset's list (type 3), or a finished operation when
// there is nothing to load. The asset itself is fetched by name later.
PreloadManagerOperation* LoadAssetBundleAssetAsync(AssetBundle& bundle, const char* name);
PreloadManagerOperation* UnloadUnusedAssetsAsync();
