#include "Runtime/Core/Web/CachingManager.h"

#include <atomic>
#include <vector>

#include "Runtime/Core/Files/File.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Web/CacheInfo.h"

namespace {
std::atomic<bool> s_Created{false};
}

CachingManager::~CachingManager() {
    if (m_Cache) ORVAN_DELETE(m_Cache, kMemManager);
}

void CachingManager::OpenCache(std::string_view name, uint64_t maximumBytes) {
    if (m_Cache) ORVAN_DELETE(m_Cache, kMemManager);
    m_Cache = ORVAN_NEW(Cache, kMemManager);
    m_Cache->SetName(name);
    if (IsDirectory(m_Cache->GetFolder())) m_Cache->WriteCacheInfo(true);
    m_Cache->SetMaximumBytes(maximumBytes);
    m_Cache->Init(name, true);
}

void CachingManager::Start() {
    m_AuthorizationLevel = 0;
    m_AuthorizationLevel = 1;
    OpenCache("Shared", kSharedCacheMaximum);
    CleanTemporaryCacheFolders();
    m_Started = true;
}

void CachingManager::StopIndexing() {
    if (m_Cache && !m_Cache->IsReady()) m_Cache->WaitForIndex(true);
}

bool CachingManager::IsVersionCached(std::string_view url, int version) {
    std::vector<EngineString> files;
    return ReadEntryInfo(m_Cache->GetEntryPath(GetCacheEntryName(url, version), false), nullptr, &files);
}

bool CachingManager::MarkAsUsed(std::string_view url, int version) {
    const EngineString folder = m_Cache->GetEntryPath(GetCacheEntryName(url, version), false);
    std::vector<EngineString> files;
    if (!ReadEntryInfo(folder, nullptr, &files)) return false;
    const int64_t now = GetCacheTime();
    WriteEntryInfo(folder, files, now);
    m_Cache->TouchEntry(folder, now);
    return true;
}

CachingManager& GetCachingManager() {
    // Magic statics make the first use safe from any thread.
    static CachingManager* manager = [] {
        CachingManager* created = ORVAN_NEW(CachingManager, kMemManager);
        created->Start();
        s_Created.store(true);
        return created;
    }();
    return *manager;
}

bool IsCachingManagerCreated() { return s_Created.load(); }
