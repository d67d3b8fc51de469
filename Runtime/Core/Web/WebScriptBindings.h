#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Host/TrustPolicy.h"

class Object;
class WWW;

// The native side of the script API's WWW and Caching calls; the bridge
// converts arguments and results.

// OrvanEngine.WWW::InitWWW: headers as alternating names and values.
WWW* WWWInitWWW(const char* url, const uint8_t* body, int bodyLength, const std::vector<std::string>& headerPairs,
                host::TrustPolicyRef trust = nullptr);
// OrvanEngine.WWW::DestroyWWW: cancels first when asked, releases, forgets.
void WWWDestroyWWW(WWW*& www, bool cancel);
// OrvanEngine.WWW::.ctor with URL, version and CRC: a cached request.
WWW* WWWCreateCached(const char* url, int version, uint32_t crc, host::TrustPolicyRef trust = nullptr);
// OrvanEngine.WWW::get_assetBundle.
Object* WWWGetAssetBundle(WWW* www);

// What get_bytes and GetTexture may do with a download.
enum WWWDataAccess : int {
    kWWWDataAvailable = 0,
    kWWWDataNotReadable = 1,      // not readable yet: an empty result
    kWWWDataCachedKind = 2,       // logged: only the bundle of a cached request can be had
    kWWWDataCrossDomainRefused = 3  // the bridge raises "No valid crossdomain policy available to allow access"
};
WWWDataAccess WWWCheckDataAccess(WWW* www, bool checkCrossDomain);
inline constexpr const char* kWWWCrossDomainError = "No valid crossdomain policy available to allow access";
// OrvanEngine.WWW::get_bytes: false with out emptied unless the data is available.
WWWDataAccess WWWGetBytes(WWW* www, std::vector<uint8_t>& out);
bool WWWGetIsDone(WWW* www);
// Null when there is no error.
const char* WWWGetError(WWW* www);
void WWWSetThreadPriority(WWW* www, int priority);

// OrvanEngine.Caching calls.
bool CachingCleanCache();
bool CachingIsVersionCached(const char* url, int version);
bool CachingMarkAsUsed(const char* url, int version);
bool CachingGetReady();
