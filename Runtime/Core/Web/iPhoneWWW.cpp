#include "Runtime/Core/Web/iPhoneWWW.h"

#include "Runtime/Core/Misc/PlatformServices.h"
#include "Runtime/Core/Web/WebStream.h"

iPhoneWWW::iPhoneWWW(const char* url, const void* body, int bodyLength, const WWWHeaders& headers, bool cached,
                     int cacheVersion, uint32_t expectedCrc, host::TrustPolicyRef trust)
    : WWW(cached, cacheVersion, expectedCrc), m_URL(url ? url : "") {
    m_StartTime = GetTimeSinceStartup();
    host::URLRequest request;
    request.url.assign(m_URL.data(), m_URL.size());
    request.trust = std::move(trust);
    for (const auto& [name, value] : headers) request.headers.emplace_back(name, value);
    if (bodyLength > 0 && body) {
        const uint8_t* bytes = static_cast<const uint8_t*>(body);
        request.body.assign(bytes, bytes + bodyLength);
    }
    m_Connection = std::make_unique<host::URLConnection>(std::move(request), static_cast<host::URLConnectionDelegate*>(this));
}

iPhoneWWW::~iPhoneWWW() {
    if (m_Connection) m_Connection->Cancel();
}

void iPhoneWWW::Cancel() {
    if (!m_Done && m_Connection) m_Connection->Cancel();
}

size_t iPhoneWWW::GetExpectedSize() {
    if (m_ContentLength > 0) return size_t(m_ContentLength);
    if (m_WebStream) return m_WebStream->GetCompleteFileSize();
    return 0;
}

float iPhoneWWW::GetProgress() {
    if (m_Done) return 1.0f;
    const size_t expected = GetExpectedSize();
    if (expected == 0) return 0.0f;
    return float(double(m_Data.size()) / double(expected));
}

float iPhoneWWW::GetUploadProgress() {
    if (m_ResponseBegan || m_Done) return 1.0f;
    int64_t sent = 0;
    int64_t total = 0;
    if (m_Connection) m_Connection->GetUploadProgress(sent, total);
    return total > 0 ? float(double(sent) / double(total)) : 0.0f;
}

const char* iPhoneWWW::GetError() {
    if (!m_OwnError.empty()) return m_OwnError.c_str();
    return WWW::GetError();
}

void iPhoneWWW::WaitUntilDone() {
    // Events are delivered on the waiting thread, so the transfer can end
    // while it waits here.
    while (!m_Done && m_Connection && !m_Connection->IsFinished() && !m_Connection->IsCancelled()) {
        m_Connection->WaitForEvents();
        m_Connection->DeliverEvents();
    }
    // A cancelled transfer never completes its stream: joining it would not return.
    if (m_WebStream && m_Done) m_WebStream->WaitAndUpdate();
}

void iPhoneWWW::DidReceiveResponse(int status, const std::string& headers, int64_t contentLength) {
    m_Status = status;
    m_ResponseBegan = true;
    m_ResponseHeaders.assign(headers.data(), headers.size());
    m_ContentLength = contentLength > 0 ? contentLength : 0;
}

void iPhoneWWW::DidReceiveData(const uint8_t* bytes, size_t length) {
    m_Data.insert(m_Data.end(), bytes, bytes + length);
    m_TimeLeft = EstimateTimeLeft(m_Data.size(), GetExpectedSize(), m_StartTime);
    FeedWebStream(false);
}

void iPhoneWWW::DidFinishLoading() {
    m_Done = true;
    FeedWebStream(true);
}

void iPhoneWWW::DidFail(const std::string& error) {
    m_OwnError.assign(error.data(), error.size());
    m_Done = true;
    FeedWebStream(true);
}
