#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "Platform/Host/TrustPolicy.h"
#include "Runtime/Core/Misc/EngineString.h"

class Object;
class WebStream;

// Marker base of the classes that must not be copied.
class NonCopyable {
protected:
    NonCopyable() = default;
    ~NonCopyable() = default;

public:
    NonCopyable(const NonCopyable&) = delete;
    NonCopyable& operator=(const NonCopyable&) = delete;
};

using WWWHeaders = std::map<std::string, std::string>;

// Download kinds.
enum WWWDownloadKind : int { kWWWPlatformDownload = 1, kWWWCachedDownload = 2 };

// The engine's base of one download: the error text, the reference count, the
// cache and CRC parameters, and the web stream recognised at the start of the
// received bytes (fed while it downloads). The last Release deletes it.
class WWW : public NonCopyable {
public:
    static constexpr const char* kVersionHeader = "X-Orvan-Version";

    // A new platform download; URLs beginning with "http" (exactly: https
    // too, not "HTTP") carry the engine version header. A trust policy
    // narrows which servers it accepts.
    static WWW* Create(const char* url, const void* body, int bodyLength, const WWWHeaders& headers, bool cached,
                       int cacheVersion, uint32_t expectedCrc, host::TrustPolicyRef trust = nullptr);
    // The headers a download of that URL is sent with.
    static WWWHeaders MakeRequestHeaders(const char* url, const WWWHeaders& headers);

    void Retain();
    void Release();
    int GetReferenceCount() const { return m_ReferenceCount.load(); }

    virtual const uint8_t* GetData() = 0;
    virtual const uint8_t* GetReceivedData() = 0;
    virtual size_t GetSize() = 0;
    virtual size_t GetReceivedSize() = 0;
    virtual double GetTimeLeft() = 0;
    virtual void LockReceivedData() = 0;
    virtual void UnlockReceivedData() = 0;
    virtual void Cancel() = 0;
    virtual float GetProgress() = 0;
    virtual float GetUploadProgress() = 0;
    // Null when there is no error. A failed web stream gives its text, " URL: " and the URL.
    virtual const char* GetError();
    virtual void SetError(const EngineString& error);
    virtual const char* GetUrl() = 0;
    virtual EngineString GetResponseHeaders();
    virtual bool CanReadData() = 0;
    virtual void WaitUntilDone() = 0;
    // 1: access allowed.
    virtual int GetCrossDomainPolicy() { return 1; }
    virtual int GetDownloadKind() = 0;
    virtual WebStream* GetWebStream() { return m_WebStream; }
    // With a web stream: whether it still writes into the disk cache.
    virtual bool IsCached();
    virtual void SetThreadPriority(int priority);
    virtual ~WWW();
    // The transfer has ended.
    virtual bool IsDownloadDone() = 0;

    // What script code sees as done: with a web stream its readiness, else the transfer's end.
    bool IsDone();
    // Hands newly received bytes to the web stream, recognising it first.
    void FeedWebStream(bool downloadComplete);

    int GetThreadPriority() const { return m_ThreadPriority; }
    bool IsCachedRequest() const { return m_Cached; }
    int GetCacheVersion() const { return m_CacheVersion; }
    uint32_t GetExpectedCrc() const { return m_ExpectedCrc; }

    // Seconds left at the rate so far (at least 0.1 s counted as elapsed);
    // infinite before any byte arrived, 0 once everything did.
    static double EstimateTimeLeft(size_t received, size_t total, double startTime);

protected:
    WWW(bool cached, int cacheVersion, uint32_t expectedCrc);

    WebStream* m_WebStream = nullptr;
    bool m_StreamChecked = false;
    size_t m_BytesFed = 0;
    EngineString m_Error;
    bool m_Cached = false;
    int m_CacheVersion = 0;
    uint32_t m_ExpectedCrc = 0;
    int m_ThreadPriority = 2;
    EngineString m_ResponseHeaders;

private:
    std::atomic<int> m_ReferenceCount{1};
};

// Calls callback (object, user data) once the download is done, through a
// check run once per frame; the clean-up runs with the user data afterwards.
using WWWDoneCallback = void (*)(Object* object, void* userData);
using WWWDoneCleanup = void (*)(void* userData);
void CallWhenWWWDone(WWW* www, WWWDoneCallback callback, Object* object, void* userData, WWWDoneCleanup cleanup);
// Ends the object's waits whose user data the predicate accepts (every one
// with a null predicate) without their callback; their clean-ups run.
using WWWDonePredicate = bool (*)(void* userData, void* predicateData);
void CancelWWWDoneCalls(int instanceID, WWWDonePredicate predicate, void* predicateData);
