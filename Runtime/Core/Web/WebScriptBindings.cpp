#include "Runtime/Core/Web/WebScriptBindings.h"

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Web/AssetBundleServices.h"
#include "Runtime/Core/Web/CachingManager.h"
#include "Runtime/Core/Web/WWW.h"
#include "Runtime/Core/Web/WWWCached.h"

WWW* WWWInitWWW(const char* url, const uint8_t* body, int bodyLength, const std::vector<std::string>& headerPairs,
                host::TrustPolicyRef trust) {
    WWWHeaders headers;
    for (size_t i = 0; i + 1 < headerPairs.size(); i += 2) headers[headerPairs[i]] = headerPairs[i + 1];
    return WWW::Create(url, body, body ? bodyLength : 0, headers, false, 0, 0, std::move(trust));
}

void WWWDestroyWWW(WWW*& www, bool cancel) {
    if (!www) return;
    if (cancel) www->Cancel();
    www->Release();
    www = nullptr;
}

WWW* WWWCreateCached(const char* url, int version, uint32_t crc, host::TrustPolicyRef trust) {
    return ORVAN_NEW(WWWCached, kMemNewDelete, url ? url : "", version, crc, std::move(trust));
}

Object* WWWGetAssetBundle(WWW* www) { return www ? GetAssetBundleOfDownload(*www) : nullptr; }

WWWDataAccess WWWCheckDataAccess(WWW* www, bool checkCrossDomain) {
    if (!www) return kWWWDataNotReadable;
    if (www->GetDownloadKind() == kWWWCachedDownload) {
        ErrorString("WWWCached data can only be accessed using the assetBundle property!");
        return kWWWDataCachedKind;
    }
    if (checkCrossDomain && www->GetCrossDomainPolicy() != 1) return kWWWDataCrossDomainRefused;
    if (!www->CanReadData()) return kWWWDataNotReadable;
    return kWWWDataAvailable;
}

WWWDataAccess WWWGetBytes(WWW* www, std::vector<uint8_t>& out) {
    out.clear();
    const WWWDataAccess access = WWWCheckDataAccess(www, true);
    if (access != kWWWDataAvailable) return access;
    www->LockReceivedData();
    const uint8_t* data = www->GetData();
    if (data) out.assign(data, data + www->GetSize());
    www->UnlockReceivedData();
    return kWWWDataAvailable;
}

bool WWWGetIsDone(WWW* www) { return www && www->IsDone(); }

const char* WWWGetError(WWW* www) { return www ? www->GetError() : nullptr; }

void WWWSetThreadPriority(WWW* www, int priority) {
    if (www) www->SetThreadPriority(priority);
}

bool CachingCleanCache() {
    CachingManager& manager = GetCachingManager();
    if (manager.GetAuthorizationLevel() > 0) return manager.GetCurrentCache().CleanCache();
    ErrorString("Unauthorized use of Caching API.");
    return false;
}

bool CachingIsVersionCached(const char* url, int version) {
    return GetCachingManager().IsVersionCached(url ? url : "", version);
}

bool CachingMarkAsUsed(const char* url, int version) { return GetCachingManager().MarkAsUsed(url ? url : "", version); }

bool CachingGetReady() { return GetCachingManager().IsReady(); }
