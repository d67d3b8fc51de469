#include "Runtime/Core/Web/WWWCached.h"

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Web/AssetBundleServices.h"
#include "Runtime/Core/Web/AsyncCachedOrvanWebStream.h"
#include "Runtime/Core/Web/CachingManager.h"
#include "Runtime/Core/Web/URLText.h"
#include "Runtime/Core/Web/WebStream.h"

namespace {
constexpr const char* kDataAccessError = "WWWCached data can only be accessed using the assetBundle property!";
constexpr double kWaitInterval = 0.05;

void LogDataAccess() { ErrorString(kDataAccessError); }
}  // namespace

WWWCached::WWWCached(std::string_view url, int version, uint32_t expectedCrc, host::TrustPolicyRef trust)
    : WWW(false, version, expectedCrc), m_URL(url.data(), url.size()), m_Trust(std::move(trust)) {
    // The first cached request of a launch starts the caching manager: the
    // bundles an earlier launch cached are served from the disk, and this
    // download goes into it.
    if (GetCachingManager().IsStarted()) m_CacheOperation = CreateAsyncCachedWebStream(m_URL, version, expectedCrc);
    if (!m_CacheOperation) StartDownload(false);
}

WWWCached::~WWWCached() {
    ReleaseCacheOperation();
    if (m_Inner) m_Inner->Release();
    m_Inner = nullptr;
}

const uint8_t* WWWCached::GetData() {
    LogDataAccess();
    return nullptr;
}
const uint8_t* WWWCached::GetReceivedData() {
    LogDataAccess();
    return nullptr;
}
size_t WWWCached::GetSize() {
    LogDataAccess();
    return 0;
}
size_t WWWCached::GetReceivedSize() {
    LogDataAccess();
    return 0;
}

bool WWWCached::IsCacheOperationDoneWithBundle() const {
    return m_CacheOperation && m_CacheOperation->IsDone() && m_CacheOperation->GetResult() != 0;
}

double WWWCached::GetTimeLeft() {
    if (m_LoadingAfterDownload || IsCacheOperationDoneWithBundle()) return 0.0;
    return m_Inner ? m_Inner->GetTimeLeft() : 0.0;
}

float WWWCached::GetProgress() {
    if (m_LoadingAfterDownload || IsCacheOperationDoneWithBundle()) return 1.0f;
    return m_Inner ? m_Inner->GetProgress() : 0.0f;
}

const char* WWWCached::GetError() {
    if (!m_Error.empty()) return m_Error.c_str();
    return m_Inner ? m_Inner->GetError() : nullptr;
}

bool WWWCached::CanReadData() {
    if (const char* error = GetError()) {
        ErrorString(Format("You are trying to load data from a www stream which had the following error when "
                           "downloading.\n%s",
                           error));
        return false;
    }
    return m_Inner ? m_Inner->CanReadData() : true;
}

void WWWCached::WaitUntilDone() {
    while (!IsDone()) {
        if (m_Inner) m_Inner->WaitUntilDone();
        if (m_CacheOperation) GetPreloadManager().Pump();
        if (IsDone()) break;
        Thread::Sleep(kWaitInterval);
    }
}

void WWWCached::WaitForCacheOperation() {
    while (m_CacheOperation && !m_CacheOperation->IsDone()) {
        GetPreloadManager().Pump();
        if (m_CacheOperation->IsDone()) break;
        Thread::Sleep(kWaitInterval);
    }
}

void WWWCached::SetThreadPriority(int priority) {
    // Kept for a download started later as well.
    m_ThreadPriority = priority;
    if (m_Inner) m_Inner->SetThreadPriority(priority);
}

void WWWCached::Cancel() {
    if (m_Inner) m_Inner->Cancel();
    if (m_CacheOperation && !m_BundleHandedOut) {
        WaitForCacheOperation();
        if (m_CacheOperation->GetResult() != 0) {
            m_BundleHandedOut = true;
            if (Object* bundle = ResolveInstanceID(m_CacheOperation->GetResult()))
                GetAssetBundleServices().UnloadAssetBundle(bundle, true);
        }
    }
    m_Done = true;
}

void WWWCached::ReleaseCacheOperation() {
    if (m_CacheOperation) m_CacheOperation->Release();
    m_CacheOperation = nullptr;
}

void WWWCached::StartDownload(bool cacheIt) {
    if (m_Inner) m_Inner->Release();
    ConsolePrintf("starting www download: %s\n", RedactURL(m_URL).c_str());
    m_Inner = WWW::Create(m_URL.c_str(), nullptr, 0, WWWHeaders(), cacheIt, m_CacheVersion, m_ExpectedCrc, m_Trust);
    if (m_Inner) m_Inner->SetThreadPriority(m_ThreadPriority);
}

Object* WWWCached::GetAssetBundle() {
    WaitUntilDone();
    if (m_Inner && !m_Inner->IsCached()) return GetAssetBundleServices().CreateAssetBundleFromDownload(*m_Inner);
    if (!m_CacheOperation) return nullptr;
    m_BundleHandedOut = true;
    return ResolveInstanceID(m_CacheOperation->GetResult());
}

bool WWWCached::IsDownloadDone() {
    if (m_Done) return true;
    if (m_Inner) {
        if (!m_Inner->IsDone()) return false;
        const char* error = m_Inner->GetError();
        if (m_Inner->IsCached()) {
            if (!error) {
                ConsolePrintf("loading from cache: %s\n", RedactURL(m_URL).c_str());
                m_LoadingAfterDownload = true;
                ReleaseCacheOperation();
                m_CacheOperation = CreateAsyncCachedWebStream(m_URL, m_CacheVersion, m_ExpectedCrc);
                m_Inner->Release();
                m_Inner = nullptr;
                return false;
            }
            WebStream* stream = m_Inner->GetWebStream();
            if (stream && !stream->GetError().empty()) {
                // The bytes arrived but could not be used from the cache: once more, in memory.
                StartDownload(false);
                return false;
            }
            SetError(error);
            m_Done = true;
            m_Inner->Release();
            m_Inner = nullptr;
            return false;
        }
        if (!error) return true;
        SetError(error);
        m_Done = true;
        m_Inner->Release();
        m_Inner = nullptr;
        return false;
    }
    if (!m_CacheOperation || !m_CacheOperation->IsDone()) return false;
    if (const int result = m_CacheOperation->GetResult()) {
        Object* bundle = ResolveInstanceID(result);
        if (!bundle) return true;
        EngineString compatibilityError;
        if (GetAssetBundleServices().CheckCompatibility(bundle, m_URL.c_str(), compatibilityError)) return true;
        SetError(compatibilityError);
        m_Done = true;
        return false;
    }
    if (m_CacheOperation->IsFileAlreadyLoaded()) {
        SetError(m_CacheOperation->GetError());
        m_Done = true;
    } else {
        // A download for the cache waits while the cache still builds its
        // index (the launch's first request has just started it): started
        // now it would go uncached, and the next launch download it again.
        CachingManager& caching = GetCachingManager();
        if (!m_LoadingAfterDownload && caching.IsStarted() && !caching.IsReady()) return false;
        StartDownload(!m_LoadingAfterDownload && caching.IsReady());
    }
    ReleaseCacheOperation();
    return false;
}
