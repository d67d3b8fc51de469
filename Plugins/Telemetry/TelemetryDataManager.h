#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Host/RunLoop.h"
#include "Plugins/Telemetry/TelemetryNetwork.h"

class TelemetryDataCache;
class TelemetryEvent;
struct TelemetryDebugChannel;

// Turns the session's events into uploads (KWTMetricsDataManager): each
// event rewrites "active.data"; a focus loss caches the period's envelope
// and uploads it; a focus gain uploads the cache newest first, one at a
// time. Main thread.
class TelemetryDataManager : public TelemetryNetworkResponseDelegate {
public:
    // The most events a foreground period's store holds: the event that
    // reaches it sends the store's envelope on as a focus loss does (cached,
    // and uploaded when nothing else is on its way).
    static constexpr size_t kMaximumQueuedEvents = 100;

    TelemetryDataManager(std::string destination, int64_t flags);
    ~TelemetryDataManager();

    void newEventLogged();
    bool flushQueuedData();
    bool flushCachedData();
    // Posts an envelope as the Base64 of its gzip bytes; on the stream
    // transport the time-out runs on the main run loop unless cancelled
    // through the timer it leaves in *timer first.
    int32_t postMetricsData(const std::string& envelope, TelemetryNetworkResponseDelegate* delegate,
                            std::function<void()> onTimeOut, float timeoutSeconds, host::RunLoop::TimerId* timer);
    // Cancels a request on the transport in use.
    void cancelRequest(int32_t id);
    std::optional<std::string> generateMetricsRequestData() const;
    void appGainingFocus();
    void appLosingFocus();
    void networkConnectionReturnResponse(int64_t status, const std::string& description) override;
    void dataPostTimeoutCheck();

    TelemetryDebugChannel* debugChannel() const { return m_DebugChannel; }
    TelemetryEvent& events() { return *m_Events; }
    TelemetryDataCache& dataCache() { return *m_DataCache; }
    int64_t metricsFlags() const { return m_Flags; }
    const std::string& streamName() const { return m_StreamName; }
    bool pingCompleted() const { return m_PingCompleted; }
    void setPingCompleted(bool done) { m_PingCompleted = done; }
    const std::optional<std::string>& pendingData() const { return m_PendingData; }
    int32_t pendingRequestId() const { return m_PendingRequestId; }

private:
    void retrievePreviouslySavedContent();
    void startUpload(std::string envelope, std::string file, bool fromCache, const char* what);
    void cancelTimeOut();

    TelemetryDebugChannel* m_DebugChannel = nullptr;
    std::unique_ptr<TelemetryEvent> m_Events;
    std::unique_ptr<TelemetryDataCache> m_DataCache;
    bool m_PingCompleted = false;
    std::string m_StreamName;
    int64_t m_Flags = 0;
    std::optional<std::string> m_PendingData;
    std::string m_PendingFile;  // the cache file the upload in flight came from
    bool m_PendingDataFromCache = false;
    int32_t m_PendingRequestId = -1;
    host::RunLoop::TimerId m_TimeOut = 0;
};
