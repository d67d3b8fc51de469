#pragma once
#include <cstdint>
#include <string_view>

#include "Runtime/Core/Web/Cache.h"

// The process's disk cache of downloaded bundles: one shared cache,
// "Shared", with no practical size limit.
class CachingManager {
public:
    static constexpr uint64_t kSharedCacheMaximum = 9223372036854775807ull;

    CachingManager() = default;
    ~CachingManager();
    CachingManager(const CachingManager&) = delete;
    CachingManager& operator=(const CachingManager&) = delete;

    // Replaces the current cache by a fresh one of that name and size.
    void OpenCache(std::string_view name, uint64_t maximumBytes);
    Cache& GetCurrentCache() { return *m_Cache; }
    int GetAuthorizationLevel() const { return m_Started ? int(m_AuthorizationLevel) : 0; }
    bool IsReady() const { return m_Cache && m_Cache->IsReady(); }
    bool IsStarted() const { return m_Started; }
    bool IsVersionCached(std::string_view url, int version);
    bool MarkAsUsed(std::string_view url, int version);

    void Start();
    // Ends a running index build (engine clean-up); the manager stays usable.
    void StopIndexing();

private:
    uint32_t m_AuthorizationLevel = 0;
    Cache* m_Cache = nullptr;
    bool m_Started = false;
};

// Created and started on first use (thread-safe), never destroyed.
CachingManager& GetCachingManager();
// Whether the first use has happened.
bool IsCachingManagerCreated();
