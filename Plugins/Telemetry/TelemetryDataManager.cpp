#include "Plugins/Telemetry/TelemetryDataManager.h"

#include "Platform/Host/HostLog.h"
#include "Plugins/Telemetry/TelemetryCodecs.h"
#include "Plugins/Telemetry/TelemetryDataCache.h"
#include "Plugins/Telemetry/TelemetryError.h"
#include "Plugins/Telemetry/TelemetryEvent.h"
#include "Plugins/Telemetry/TelemetryLogging.h"
#include "Plugins/Telemetry/TelemetryMetricsProperties.h"
#include "Plugins/Telemetry/TelemetryQueries.h"
#include "Plugins/Telemetry/TelemetryRegistration.h"
#include "Plugins/Telemetry/TelemetryStreamClient.h"

namespace {

constexpr float kUploadTimeOut = 4.5f;

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

TelemetryDataManager::TelemetryDataManager(std::string destination, int64_t flags)
    : m_StreamName(std::move(destination)), m_Flags(flags) {
    m_DebugChannel = TelemetryLogging::createLogChannel("Metrics", !(flags & kTelemetryFlagMuteLog),
                                                        (flags & kTelemetryFlagLogFile) != 0);
    m_Events = std::make_unique<TelemetryEvent>();
    m_DataCache = std::make_unique<TelemetryDataCache>(m_DebugChannel);
    retrievePreviouslySavedContent();
    m_DataCache->initialiseCacheList();
    TelemetryEvent::registerReservedKeyList({"ping", "saved_event", "ping_sent"});
}

TelemetryDataManager::~TelemetryDataManager() {
    if (m_PendingRequestId != -1) cancelRequest(m_PendingRequestId);
    cancelTimeOut();
}

void TelemetryDataManager::retrievePreviouslySavedContent() {
    std::optional<std::string> saved;
    m_DataCache->getCurrentData(&saved);
    if (saved) {
        ReplaceAll(*saved, "\"saved_event\":\"no\"", "\"saved_event\":\"yes\"");
        m_DataCache->cacheData(*saved);
    }
    m_DataCache->clearCurrentData();
}

std::optional<std::string> TelemetryDataManager::generateMetricsRequestData() const {
    host::Value extra = host::Value::MakeDictionary();
    extra.set("ping", host::Value::String("no"));
    extra.set("ping_sent", host::Value::String(m_PingCompleted ? "yes" : "no"));
    extra.set("saved_event", host::Value::String("no"));
    return m_Events->generateEventData(TelemetryRegistration::instance().gameId().value_or(""), &extra, nullptr);
}

void TelemetryDataManager::newEventLogged() {
    // A foreground period may last for hours of play: its events would all
    // stay in memory and be written out again after each new one. A full
    // store goes to the cache instead (ten envelopes at most, the oldest
    // dropped first), which a focus gain uploads as it uploads the rest.
    if (m_Events->eventData().size() >= kMaximumQueuedEvents) {
        flushQueuedData();
        return;
    }
    if (std::optional<std::string> envelope = generateMetricsRequestData()) m_DataCache->saveCurrentData(&*envelope);
}

bool TelemetryDataManager::flushQueuedData() {
    if (!m_Events->eventsRegistered()) {
        TelemetryLogToChannel(m_DebugChannel, "Attempting to flush the metrics data but no data has been collected");
        TelemetryError::setLastError(kTelemetryErrorNetworkFailure);
        return false;
    }
    std::optional<std::string> envelope = generateMetricsRequestData();
    m_Events->clearEvents();
    if (!envelope) return true;
    std::string file = m_DataCache->cacheData(*envelope);
    m_DataCache->clearCurrentData();
    if (m_PendingData) {
        TelemetryLogToChannel(m_DebugChannel,
                              "Data is already being sent to the metrics server, the data has been cached and will be sent later");
        return true;
    }
    startUpload(*envelope, file, false, "Sending queued events to '%@'");
    return true;
}

bool TelemetryDataManager::flushCachedData() {
    if (m_PendingData || (m_Flags & kTelemetryFlagNoCachedFlush)) return false;
    std::string file;
    std::optional<std::string> envelope = m_DataCache->peekCachedData(&file);
    if (!envelope) return true;
    startUpload(*envelope, file, true, "Sending cached events to '%@'");
    return true;
}

void TelemetryDataManager::startUpload(std::string envelope, std::string file, bool fromCache, const char* what) {
    m_PendingData = envelope;
    m_PendingFile = std::move(file);
    m_PendingDataFromCache = fromCache;
    TelemetryLogToChannel(m_DebugChannel, what, m_StreamName);
    TelemetryLogToChannel(m_DebugChannel, "%@", envelope);
    int32_t id = postMetricsData(envelope, this, [this] { dataPostTimeoutCheck(); }, kUploadTimeOut, &m_TimeOut);
    if (m_PendingData) m_PendingRequestId = id;  // an outcome delivered at once has cleared it
}

int32_t TelemetryDataManager::postMetricsData(const std::string& envelope, TelemetryNetworkResponseDelegate* delegate,
                                              std::function<void()> onTimeOut, float timeoutSeconds,
                                              host::RunLoop::TimerId* timer) {
    std::optional<TelemetryBytes> gzip = TelemetryGzip::compressGZip(TelemetryBytesOf(envelope));
    TelemetryBytes body = TelemetryBytesOf(gzip ? TelemetryBase64::encode(*gzip) : std::string());
    std::string partitionKey = TelemetryDevice::getIdfv();
    int64_t behaviour = (m_Flags & kTelemetryFlagSynchronous) ? 1 : 0;
    if (TelemetryMetricsProperties::getStreamSupport()) {
        *timer = host::RunLoop::main().addTimer(timeoutSeconds, false, std::move(onTimeOut));
        return TelemetryStreamClient::postData(body, m_StreamName, partitionKey, delegate, behaviour, TelemetryMainQueue());
    }
    return TelemetryNetworkRequest::postData(body, m_StreamName, delegate, timeoutSeconds, behaviour,
                                             TelemetryMainQueue());
}

void TelemetryDataManager::cancelRequest(int32_t id) {
    if (TelemetryMetricsProperties::getStreamSupport())
        TelemetryStreamClient::cancelRequest(id);
    else
        TelemetryNetworkRequest::cancelRequest(id);
}

void TelemetryDataManager::cancelTimeOut() {
    if (m_TimeOut) host::RunLoop::main().cancelTimer(m_TimeOut);
    m_TimeOut = 0;
}

void TelemetryDataManager::networkConnectionReturnResponse(int64_t status, const std::string& description) {
    TelemetryLogToChannel(m_DebugChannel, "Logging response recieved with status code %d (expected %d)", status, 200);
    if (!description.empty()) TelemetryLogToChannel(m_DebugChannel, "- %@", description);
    cancelTimeOut();
    bool fromCache = m_PendingDataFromCache;
    if (status == 200)
        host::HostLog("telemetry: %s envelope sent", fromCache ? "a cached" : "the period's");
    else
        host::HostLog("telemetry: %s envelope kept in the cache (status %lld)", fromCache ? "a cached" : "the period's",
                      static_cast<long long>(status));
    if (status == 200) m_DataCache->removeCachedFile(m_PendingFile);  // exactly the file that was sent
    else TelemetryLogToChannel(m_DebugChannel, "The data has been cached and will be sent later");
    m_PendingData.reset();
    m_PendingFile.clear();
    m_PendingDataFromCache = false;
    m_PendingRequestId = -1;
    if (status == 200 && fromCache) flushCachedData();
}

void TelemetryDataManager::dataPostTimeoutCheck() {
    m_TimeOut = 0;
    if (m_PendingRequestId == -1) return;
    cancelRequest(m_PendingRequestId);
    networkConnectionReturnResponse(0, "Timed out");
}

void TelemetryDataManager::appGainingFocus() {
    if (m_Flags & kTelemetryFlagNoCachedFlush) return;
    m_DataCache->initialiseCacheList();
    flushCachedData();
}

void TelemetryDataManager::appLosingFocus() {
    if (!(m_Flags & kTelemetryFlagNoFlushOnFocusLoss)) flushQueuedData();
    m_PingCompleted = false;
}
