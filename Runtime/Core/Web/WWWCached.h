#pragma once
#include <string_view>

#include "Runtime/Core/Web/WWW.h"

class AsyncCachedOrvanWebStream;
class Object;

// A request for an asset bundle by URL, version and CRC: loaded from the disk
// cache when a valid entry is there, else downloaded (into the cache when it
// can) and loaded back. Its only product is the bundle.
class WWWCached : public WWW {
public:
    // The download, when one is needed, trusts its server as the policy
    // says (the engine's own verification when null).
    WWWCached(std::string_view url, int version, uint32_t expectedCrc, host::TrustPolicyRef trust = nullptr);
    ~WWWCached() override;

    const uint8_t* GetData() override;
    const uint8_t* GetReceivedData() override;
    size_t GetSize() override;
    size_t GetReceivedSize() override;
    double GetTimeLeft() override;
    void LockReceivedData() override {}
    void UnlockReceivedData() override {}
    void Cancel() override;
    float GetProgress() override;
    float GetUploadProgress() override { return 0.0f; }
    const char* GetError() override;
    const char* GetUrl() override { return m_URL.c_str(); }
    bool CanReadData() override;
    void WaitUntilDone() override;
    int GetDownloadKind() override { return kWWWCachedDownload; }
    void SetThreadPriority(int priority) override;
    bool IsDownloadDone() override;

    // Blocks until done; the bundle (handed out once) or null.
    Object* GetAssetBundle();

    // Inspection.
    WWW* GetInnerDownload() const { return m_Inner; }
    AsyncCachedOrvanWebStream* GetCacheOperation() const { return m_CacheOperation; }
    bool IsLoadingAfterDownload() const { return m_LoadingAfterDownload; }

private:
    void StartDownload(bool cacheIt);
    void ReleaseCacheOperation();
    void WaitForCacheOperation();
    bool IsCacheOperationDoneWithBundle() const;

    EngineString m_URL;
    host::TrustPolicyRef m_Trust;
    bool m_LoadingAfterDownload = false;
    bool m_Done = false;
    WWW* m_Inner = nullptr;
    AsyncCachedOrvanWebStream* m_CacheOperation = nullptr;
    bool m_BundleHandedOut = false;
};
