#pragma once
// The batched uploader: records wait in memory (at most 201, the oldest
// dropped first) and every period a tick on a worker thread sends a head
// record and up to 19 waiting ones as one request of lines of thirteen
// percent-encoded pairs. A tick with nothing waiting sends nothing. The
// collection URL is the https "url" of the services' "uploader.json"; there
// is no built-in one, and without it the uploader does not start. Records
// are refused while the adverts are blocked. Each request is made inside
// its own trusted run, so overlapping ticks share no trust state. Nothing
// in the game constructs an uploader.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Online/Uploader/UploadRecords.h"
#include "Platform/ScriptRuntime/HttpClient.h"
#include "Platform/ScriptRuntime/ThreadPoolTimer.h"

namespace Game::Uploader {

using ErrorCallback = std::function<void(const std::string& webError)>;
using NotifyCallback = std::function<void()>;

// A request ready to go: its body written, nothing sent yet.
struct BatchRequest {
    std::string url;
    std::string method;
    std::string body;
};

class BatchSender {
public:
    static inline constexpr std::string_view SettingsFile = "uploader.json";
    static inline constexpr std::string_view UrlKey = "url";
    static inline constexpr std::string_view Method = "POST";
    static inline constexpr size_t kMaxLineBytes = 8388608;
    static inline constexpr size_t kMaxBodyBytes = 16777216;

    explicit BatchSender(std::string identity);
    virtual ~BatchSender() = default;

    // Posts the records as one request (none: nothing); a web error goes
    // to onError after the trusted run, then nothing is tried again.
    virtual void Send(const std::vector<RecordRef>& records, const ErrorCallback& onError,
                      const NotifyCallback& onDone);
    virtual int32_t MaxBatchSize() const { return 20; }

    static BatchRequest BuildRequest(const std::vector<RecordRef>& records, const std::string& identity,
                                     int32_t maxCount);
    static std::string FormatField(std::string_view key, std::string_view value, bool last);
    // The record's line without its line feed; empty when a field is missing.
    static std::string FormatLine(const IUploadRecord& record, const std::string& identity);

    // The collection URL: the deployment's, else the settings'
    // (uploader.json); empty without one that is https or http to this
    // machine's loopback.
    static std::string CollectionUrl();
    static bool IsAllowedCollectionUrl(std::string_view url);
    // Tests put their own (empty: the settings again).
    static void UseCollectionUrl(std::string url);

    const std::string& GetIdentity() const { return m_Identity; }

private:
    sr::HttpResult PostBatch(const std::vector<RecordRef>& records, const NotifyCallback& onDone) const;
    std::string m_Identity;
};

class BatchSenderFactory {
public:
    static std::unique_ptr<BatchSender> Create(std::string identity);
};

class BatchUploader {
public:
    static inline constexpr size_t kMaxWaiting = 201;
    static inline constexpr std::chrono::milliseconds kFirstTick{1000};

    BatchUploader(int32_t periodMs, std::string identity, std::string headTag, ErrorCallback onError,
                  NotifyCallback onNotify);
    ~BatchUploader();
    BatchUploader(const BatchUploader&) = delete;
    BatchUploader& operator=(const BatchUploader&) = delete;

    // False when it was refused (the adverts blocked, or no record).
    bool Enqueue(RecordRef record);
    // One timer tick, on the calling thread.
    void Tick();

    bool IsStarted() const { return m_Timer != nullptr; }
    size_t GetWaitingCount() const;
    // The waiting records' Names, oldest first (tests).
    std::vector<std::string> GetWaitingNames() const;

private:
    static std::mutex& Lock();

    std::string m_HeadTag;
    ErrorCallback m_OnError;
    NotifyCallback m_OnNotify;
    std::unique_ptr<BatchSender> m_Sender;
    std::deque<RecordRef> m_Waiting;
    std::unique_ptr<sr::ThreadPoolTimer> m_Timer;  // last: stopped first
};

}  // namespace Game::Uploader
