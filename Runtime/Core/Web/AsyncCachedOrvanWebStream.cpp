#include "Runtime/Core/Web/AsyncCachedOrvanWebStream.h"

#include <vector>

#include "Runtime/Core/Files/File.h"
#include "Runtime/Core/Files/PathUtils.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/PersistentManager.h"
#include "Runtime/Core/Web/AssetBundleServices.h"
#include "Runtime/Core/Web/CacheInfo.h"
#include "Runtime/Core/Web/CachingManager.h"

AsyncCachedOrvanWebStream::AsyncCachedOrvanWebStream(std::string_view url, int version, uint32_t expectedCrc)
    : m_URL(url.data(), url.size()), m_Version(version), m_ExpectedCrc(expectedCrc) {}

void AsyncCachedOrvanWebStream::RunOnPreloadThread() {
    LoadFromCache();
    SetProgress(1.0f);
}

void AsyncCachedOrvanWebStream::LoadFromCache() {
    Cache& cache = GetCachingManager().GetCurrentCache();
    const EngineString folder = cache.GetEntryPath(GetCacheEntryName(m_URL, m_Version), false);
    std::vector<EngineString> files;
    if (!ReadEntryInfo(folder, nullptr, &files)) {
        m_Error = "Could not read __info file.";
        return;
    }
    const int64_t now = GetCacheTime();
    WriteEntryInfo(folder, files, now);
    cache.TouchEntry(folder, now);

    if (m_ExpectedCrc != 0) {
        const uint32_t computed = ComputeCacheFilesCrc(folder, files);
        if (computed != m_ExpectedCrc) {
            DeletePath(folder);
            m_Error = Format("CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load cached "
                             "AssetBundle",
                             m_ExpectedCrc, computed);
            return;
        }
    }

    IAssetBundleServices& services = GetAssetBundleServices();
    PersistentManager& persistent = GetPersistentManager();
    persistent.Lock();
    for (const EngineString& name : files) {
        if (services.IsSerializedFileLoaded(name)) {
            persistent.Unlock();
            m_Error = "Cannot load cached AssetBundle. A file of the same name is already loaded from another "
                      "AssetBundle.";
            m_FileAlreadyLoaded = true;
            return;
        }
        if (!services.LoadSerializedFileFrom(name, JoinPath(folder, name))) {
            persistent.Unlock();
            m_Error = "Cannot load cached AssetBundle.";
            return;
        }
    }
    persistent.Unlock();

    Object* bundle = nullptr;
    if (!files.empty()) {
        const EngineString& first = files.front();
        const int64_t localID = services.GetClassIDOfObject(first, 1) == kClassPreloadData ? 2 : 1;
        if (services.GetClassIDOfObject(first, localID) == kClassAssetBundle) {
            Object* found = LookupObjectFromAnyThread(services.GetInstanceIDOfObject(first, localID));
            if (found && Object::IsDerivedFrom(found, kClassAssetBundle)) bundle = found;
        }
    }
    if (!bundle) bundle = services.CreateEmptyAssetBundle();
    if (bundle) services.SetCachedFiles(bundle, {m_Version, files});
    m_Bundle = bundle;
}

void AsyncCachedOrvanWebStream::FinishOnMainThread() {
    GetPersistentManager().FinishThreadedLoads();
    if (m_Bundle) {
        if (m_Bundle->GetInstanceID() == 0) {
            Object::AssignNewInstanceID(m_Bundle);
            m_Bundle->OnAfterLoad(2);
        }
        m_Result = m_Bundle->GetInstanceID();
        m_Bundle = nullptr;
    }
    SetDone();
}

AsyncCachedOrvanWebStream* CreateAsyncCachedWebStream(std::string_view url, int version, uint32_t expectedCrc) {
    AsyncCachedOrvanWebStream* operation = new AsyncCachedOrvanWebStream(url, version, expectedCrc);
    GetPreloadManager().Enqueue(operation);
    return operation;
}
