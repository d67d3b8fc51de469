#pragma once
#include "Runtime/Core/Web/AssetBundleServices.h"

// What downloads and the disk cache ask of bundles, answered by the
// persistent manager and the bundle loader.
class PersistentAssetBundleServices final : public IAssetBundleServices {
public:
    bool IsSerializedFileLoaded(const EngineString& name) override;
    bool LoadSerializedFileFrom(const EngineString& name, const EngineString& path) override;
    int GetInstanceIDOfObject(const EngineString& file, int64_t localID) override;
    int GetClassIDOfObject(const EngineString& file, int64_t localID) override;
    Object* CreateEmptyAssetBundle() override;
    void SetCachedFiles(Object* bundle, const CachedFilesRecord& record) override;
    bool CheckCompatibility(Object* bundle, const char* url, EngineString& error) override;
    void UnloadAssetBundle(Object* bundle, bool unloadAllObjects) override;
    Object* CreateAssetBundleFromDownload(WWW& www) override;
};

void InstallPersistentAssetBundleServices();
void UninstallPersistentAssetBundleServices();
