#include "Runtime/Core/Web/WWW.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Misc/PlatformServices.h"
#include "Runtime/Core/Objects/EngineVersion.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Web/DelayedCallService.h"
#include "Runtime/Core/Web/URLText.h"
#include "Runtime/Core/Web/WebHeader.h"
#include "Runtime/Core/Web/WebStream.h"
#include "Runtime/Core/Web/iPhoneWWW.h"

WWWHeaders WWW::MakeRequestHeaders(const char* url, const WWWHeaders& headers) {
    WWWHeaders result = headers;
    if (url && std::strlen(url) >= 4 && std::strncmp(url, "http", 4) == 0) result[kVersionHeader] = kEngineVersionText;
    return result;
}

WWW* WWW::Create(const char* url, const void* body, int bodyLength, const WWWHeaders& headers, bool cached,
                 int cacheVersion, uint32_t expectedCrc, host::TrustPolicyRef trust) {
    return ORVAN_NEW(iPhoneWWW, kMemNewDelete, url ? url : "", body, bodyLength, MakeRequestHeaders(url, headers),
                     cached, cacheVersion, expectedCrc, std::move(trust));
}

WWW::WWW(bool cached, int cacheVersion, uint32_t expectedCrc)
    : m_Cached(cached), m_CacheVersion(cacheVersion), m_ExpectedCrc(expectedCrc) {}

WWW::~WWW() {
    if (m_WebStream) m_WebStream->Release();
    m_WebStream = nullptr;
}

void WWW::Retain() { m_ReferenceCount.fetch_add(1, std::memory_order_seq_cst); }

void WWW::Release() {
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_seq_cst) == 1) ORVAN_DELETE(this, kMemNewDelete);
}

const char* WWW::GetError() {
    if (!m_Error.empty()) return m_Error.c_str();
    if (m_WebStream && m_WebStream->IsFailed()) {
        m_Error = m_WebStream->GetError();
        m_Error += " URL: ";
        m_Error += RedactURL(GetUrl() ? GetUrl() : "");
        return m_Error.c_str();
    }
    return nullptr;
}

void WWW::SetError(const EngineString& error) { m_Error = error; }

EngineString WWW::GetResponseHeaders() { return m_ResponseHeaders; }

bool WWW::IsCached() { return m_WebStream ? m_WebStream->HasCacheURL() : m_Cached; }

void WWW::SetThreadPriority(int priority) {
    m_ThreadPriority = priority;
    if (m_WebStream) m_WebStream->SetThreadPriority(priority);
}

bool WWW::IsDone() { return m_WebStream ? m_WebStream->IsReady() : IsDownloadDone(); }

void WWW::FeedWebStream(bool downloadComplete) {
    if (!m_StreamChecked) {
        LockReceivedData();
        WebHeader header;
        const uint8_t* bytes = GetReceivedData();
        const WebHeaderParseResult result =
            bytes ? ParseWebHeader(header, bytes, bytes + GetReceivedSize()) : kWebHeaderIncomplete;
        UnlockReceivedData();
        if (result == kWebHeaderNotAStream) {
            m_StreamChecked = true;
        } else if (result == kWebHeaderValid) {
            m_WebStream = ORVAN_NEW(WebStream, kMemFile, m_Cached ? GetUrl() : "", m_Cached ? m_CacheVersion : 0,
                                    m_ExpectedCrc);
            m_WebStream->SetThreadPriority(m_ThreadPriority);
            m_WebStream->Retain();
            m_StreamChecked = true;
        }
    }
    if (m_WebStream) {
        LockReceivedData();
        const size_t size = GetReceivedSize();
        if (size > m_BytesFed) m_WebStream->FeedData(GetReceivedData() + m_BytesFed, size - m_BytesFed, false);
        m_BytesFed = size;
        if (downloadComplete) m_WebStream->FeedData(nullptr, 0, true);
        UnlockReceivedData();
    }
}

double WWW::EstimateTimeLeft(size_t received, size_t total, double startTime) {
    const double remaining = total > received ? double(total - received) : 0.0;
    if (remaining == 0.0) return 0.0;
    double elapsed = GetTimeSinceStartup() - startTime;
    if (elapsed < 0.1) elapsed = 0.1;
    const double rate = double(received) / elapsed;
    if (rate <= 0.0) return std::numeric_limits<double>::infinity();
    return remaining / rate;
}

// --- Waiting for a download from a coroutine ---

namespace {

struct WWWDoneRecord {
    WWW* www;
    WWWDoneCallback callback;
    int instanceID;
    void* userData;
    WWWDoneCleanup cleanup;
    bool firing = false;
};

bool IsSameRecord(void* userData, void* predicateData) { return userData == predicateData; }

void CleanupWWWDone(void* userData);

// The repeating check is taken out before the callback runs, so that the
// callback may start and cancel waits of its object freely; the record goes
// once the callback has returned.
void CheckWWWDone(Object* object, void* userData) {
    WWWDoneRecord* record = static_cast<WWWDoneRecord*>(userData);
    if (record->www && !record->www->IsDone()) return;
    record->firing = true;
    GetDelayedCallService().CancelDelayedCalls(record->instanceID, &CheckWWWDone, &IsSameRecord, record);
    record->callback(object, record->userData);
    record->firing = false;
    CleanupWWWDone(record);
}

void CleanupWWWDone(void* userData) {
    WWWDoneRecord* record = static_cast<WWWDoneRecord*>(userData);
    if (record->firing) return;
    if (record->www) record->www->Release();
    if (record->cleanup && record->userData) record->cleanup(record->userData);
    ORVAN_DELETE(record, kMemManager);
}

struct UserDataPredicate {
    WWWDonePredicate predicate;
    void* data;
};

bool MatchesUserData(void* userData, void* predicateData) {
    const auto* p = static_cast<const UserDataPredicate*>(predicateData);
    return !p->predicate || p->predicate(static_cast<WWWDoneRecord*>(userData)->userData, p->data);
}

}  // namespace

void CallWhenWWWDone(WWW* www, WWWDoneCallback callback, Object* object, void* userData, WWWDoneCleanup cleanup) {
    const int instanceID = object ? object->GetInstanceID() : 0;
    WWWDoneRecord* record = ORVAN_NEW(WWWDoneRecord, kMemManager, WWWDoneRecord{www, callback, instanceID, userData, cleanup});
    if (www) www->Retain();
    GetDelayedCallService().CallDelayed(&CheckWWWDone, instanceID, record, &CleanupWWWDone,
                                        kDelayedCallFrame | kDelayedCallNotThisFrame, 0.0f, -1.0f);
}

void CancelWWWDoneCalls(int instanceID, WWWDonePredicate predicate, void* predicateData) {
    UserDataPredicate p{predicate, predicateData};
    GetDelayedCallService().CancelDelayedCalls(instanceID, &CheckWWWDone, &MatchesUserData, &p);
}
