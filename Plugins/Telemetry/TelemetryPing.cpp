#include "Plugins/Telemetry/TelemetryPing.h"

#include "Plugins/Telemetry/TelemetryDataCache.h"
#include "Plugins/Telemetry/TelemetryDataManager.h"
#include "Plugins/Telemetry/TelemetryEvent.h"
#include "Plugins/Telemetry/TelemetryLogging.h"
#include "Plugins/Telemetry/TelemetryMetricsProperties.h"
#include "Plugins/Telemetry/TelemetryRegistration.h"
#include "Plugins/Telemetry/TelemetrySession.h"

namespace {

constexpr float kPingTimeOut = 10.0f;

void CancelTimer(host::RunLoop::TimerId& timer) {
    if (timer) host::RunLoop::main().cancelTimer(timer);
    timer = 0;
}

}  // namespace

TelemetryPing::TelemetryPing(TelemetryDebugChannel* channel, std::string destination, int64_t flags,
                             TelemetryDataManager& manager)
    : m_DebugChannel(channel),
      m_StreamName(std::move(destination)),
      m_Flags(flags),
      m_DataManager(manager),
      m_Events(std::make_unique<TelemetryEvent>()) {}

TelemetryPing::~TelemetryPing() {
    cancelPingRequest();
    m_PingEvents.clear();
}

void TelemetryPing::appGainingFocus() {
    initialisePingEventList();
    startPingRequestWithDelay(0);
}

void TelemetryPing::appLosingFocus() {
    m_PingEvents.clear();  // "ping.data" keeps the unacknowledged ones
    cancelPingRequest();
}

void TelemetryPing::initialisePingEventList() {
    TelemetryDataCache& cache = m_DataManager.dataCache();
    cache.getPingData(&m_PingEvents);
    m_Events->overrideEventData(m_PingEvents);
    // Unsent pings would pile up without end while the server is away, and
    // a ping that is never sent needs no event.
    if (!(m_Flags & kTelemetryFlagNoPing)) {
        host::Value params = host::Value::MakeDictionary();
        params.set("session_id", host::Value::String(TelemetrySession::identifier().value_or("")));
        m_Events->registerEvent("ping", params, m_DebugChannel);
    }
    m_PingEvents = m_Events->getEventData();
    if (m_PingEvents.size() > kMaximumPingEvents)
        m_PingEvents.erase(m_PingEvents.begin(), m_PingEvents.end() - kMaximumPingEvents);
    m_Events->overrideEventData(m_PingEvents);
    cache.savePingData(&m_PingEvents);
    host::Value extra = host::Value::MakeDictionary();
    extra.set("ping", host::Value::String("yes"));
    std::string postfix = "PING";
    m_PingData =
        m_Events->generateEventData(TelemetryRegistration::instance().gameId().value_or(""), &extra, &postfix).value_or("");
}

void TelemetryPing::startPingRequestWithDelay(double delay) {
    if (m_Flags & kTelemetryFlagNoPing) return;
    if (delay == 0) {
        generatePing();
        return;
    }
    CancelTimer(m_NextAttempt);
    m_NextAttempt = host::RunLoop::main().addTimer(delay, false, [this] {
        m_NextAttempt = 0;
        generatePing();
    });
}

void TelemetryPing::generatePing() {
    if (m_PostRequestId == -1) {
        TelemetryLogToChannel(m_DebugChannel, "Pinging '%@' to register this user with the following data", m_StreamName);
        TelemetryLogToChannel(m_DebugChannel, "%@", m_PingData);
        m_PostRequestId = -2;  // in flight until the post returns or answers
        int32_t id = m_DataManager.postMetricsData(m_PingData, this, [this] { dataPostTimeoutCheck(); }, kPingTimeOut,
                                                   &m_TimeOut);
        if (m_PostRequestId == -2) m_PostRequestId = id;
    }
    startPingRequestWithDelay(kRetryInterval);
}

void TelemetryPing::networkConnectionReturnResponse(int64_t status, const std::string& description) {
    TelemetryLogToChannel(m_DebugChannel, "Ping response recieved with status code %d (expected 200)", status);
    if (!description.empty()) TelemetryLogToChannel(m_DebugChannel, "- %@", description);
    CancelTimer(m_TimeOut);
    if (status == 200) {
        m_DataManager.setPingCompleted(true);
        m_PingEvents.clear();
        m_DataManager.dataCache().clearPingData();
        cancelPingRequest();
    } else {
        TelemetryLogToChannel(m_DebugChannel, "Since the ping was not successful, it will be tried again later");
    }
    m_PostRequestId = -1;
}

void TelemetryPing::dataPostTimeoutCheck() {
    m_TimeOut = 0;
    if (m_PostRequestId == -1) return;
    m_DataManager.cancelRequest(m_PostRequestId);
    networkConnectionReturnResponse(0, "Timed out");
}

void TelemetryPing::cancelPingRequest() {
    CancelTimer(m_NextAttempt);
    CancelTimer(m_TimeOut);
    if (m_PostRequestId >= 0) m_DataManager.cancelRequest(m_PostRequestId);
    m_PostRequestId = -1;
}
