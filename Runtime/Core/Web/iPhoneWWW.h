#pragma once
#include <memory>
#include <vector>

#include "Platform/Host/URLConnection.h"
#include "Runtime/Core/Web/WWW.h"

// The platform download: a WWW over the platform's URL loading. Its events
// arrive on the delivering (main) thread, where it feeds its web stream.
class iPhoneWWW : public WWW, private host::URLConnectionDelegate {
public:
    iPhoneWWW(const char* url, const void* body, int bodyLength, const WWWHeaders& headers, bool cached,
              int cacheVersion, uint32_t expectedCrc, host::TrustPolicyRef trust = nullptr);
    ~iPhoneWWW() override;

    const uint8_t* GetData() override { return m_Data.data(); }
    const uint8_t* GetReceivedData() override { return m_Data.data(); }
    size_t GetSize() override { return m_Data.size(); }
    size_t GetReceivedSize() override { return m_Data.size(); }
    double GetTimeLeft() override { return m_Done ? 0.0 : m_TimeLeft; }
    void LockReceivedData() override {}
    void UnlockReceivedData() override {}
    void Cancel() override;
    float GetProgress() override;
    float GetUploadProgress() override;
    const char* GetError() override;
    const char* GetUrl() override { return m_URL.c_str(); }
    EngineString GetResponseHeaders() override { return m_ResponseHeaders; }
    bool CanReadData() override { return m_Done; }
    // Lets the transfer end (its events are delivered here meanwhile), then
    // waits for the web stream when there is one.
    void WaitUntilDone() override;
    int GetDownloadKind() override { return kWWWPlatformDownload; }
    bool IsDownloadDone() override { return m_Done; }

    // The content length, or the web stream's complete file size when the server sent none.
    size_t GetExpectedSize();
    int GetStatusCode() const { return m_Status; }

private:
    void DidReceiveResponse(int status, const std::string& headers, int64_t contentLength) override;
    void DidReceiveData(const uint8_t* bytes, size_t length) override;
    void DidFinishLoading() override;
    void DidFail(const std::string& error) override;

    EngineString m_URL;
    double m_StartTime = 0;
    double m_TimeLeft = 0;
    std::vector<uint8_t> m_Data;
    int64_t m_ContentLength = 0;
    int m_Status = 0;
    bool m_ResponseBegan = false;
    bool m_Done = false;
    EngineString m_OwnError;
    std::unique_ptr<host::URLConnection> m_Connection;
};
