#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Host/RunLoop.h"
#include "Platform/Host/Value.h"
#include "Plugins/Telemetry/TelemetryNetwork.h"

class TelemetryDataManager;
class TelemetryEvent;
struct TelemetryDebugChannel;

// The once-per-foreground ping (KWTMetricsPing): at each focus gain a
// "ping" event joins the unacknowledged ones ("ping.data", the newest 32
// kept) and their envelope is sent, again every 30 s until a 200; focus
// loss stops it. Main thread.
class TelemetryPing : public TelemetryNetworkResponseDelegate {
public:
    static constexpr size_t kMaximumPingEvents = 32;
    static constexpr double kRetryInterval = 30.0;

    TelemetryPing(TelemetryDebugChannel* channel, std::string destination, int64_t flags, TelemetryDataManager& manager);
    ~TelemetryPing();

    void appGainingFocus();
    void appLosingFocus();
    void initialisePingEventList();
    void startPingRequestWithDelay(double delay);
    void generatePing();
    void networkConnectionReturnResponse(int64_t status, const std::string& description) override;
    void dataPostTimeoutCheck();
    void cancelPingRequest();

    const host::Value::Array& pingEvents() const { return m_PingEvents; }
    const std::string& pingData() const { return m_PingData; }
    int32_t postRequestId() const { return m_PostRequestId; }

private:
    TelemetryDebugChannel* m_DebugChannel;
    std::string m_StreamName;
    int64_t m_Flags;
    TelemetryDataManager& m_DataManager;
    std::unique_ptr<TelemetryEvent> m_Events;
    host::Value::Array m_PingEvents;
    std::string m_PingData;
    int32_t m_PostRequestId = -1;
    host::RunLoop::TimerId m_NextAttempt = 0;
    host::RunLoop::TimerId m_TimeOut = 0;
};
