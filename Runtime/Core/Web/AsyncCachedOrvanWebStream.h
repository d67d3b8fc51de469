#pragma once
#include <atomic>
#include <cstdint>
#include <string_view>

#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Web/PreloadManager.h"

class Object;

// Loads a cached bundle's files on the preload thread: reads the entry's
// "__info", checks the CRC, registers the files as serialized files and
// finds (or makes) the bundle, handed over on the main thread.
class AsyncCachedOrvanWebStream : public PreloadManagerOperation {
public:
    AsyncCachedOrvanWebStream(std::string_view url, int version, uint32_t expectedCrc);

    void RunOnPreloadThread() override;
    void FinishOnMainThread() override;
    bool NeedsMainThreadFinish() const override { return true; }

    // The bundle's instance ID once done; 0 when there is none.
    int GetResult() const { return m_Result; }
    EngineString GetError() const { return m_Error; }
    bool IsFileAlreadyLoaded() const { return m_FileAlreadyLoaded; }
    const EngineString& GetURL() const { return m_URL; }

private:
    void LoadFromCache();

    int m_Result = 0;
    Object* m_Bundle = nullptr;
    EngineString m_URL;
    EngineString m_Error;
    int m_Version = 0;
    uint32_t m_ExpectedCrc = 0;
    bool m_FileAlreadyLoaded = false;
};

// A new operation (one reference for the caller), queued on the preload manager.
AsyncCachedOrvanWebStream* CreateAsyncCachedWebStream(std::string_view url, int version, uint32_t expectedCrc);
