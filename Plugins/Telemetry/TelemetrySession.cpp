#include "Plugins/Telemetry/TelemetrySession.h"

#include <algorithm>
#include <filesystem>

#include "Platform/Host/Application.h"
#include "Platform/Host/PropertyList.h"
#include "Plugins/Telemetry/TelemetryLogging.h"
#include "Plugins/Telemetry/TelemetryPath.h"
#include "Plugins/Telemetry/TelemetryQueries.h"
#include "Plugins/Telemetry/TelemetryRegistration.h"

namespace {

std::unique_ptr<TelemetrySession> s_Session;

uint64_t WholeSeconds(double seconds) { return seconds > 0 ? static_cast<uint64_t>(seconds) : 0; }
uint64_t WholeMilliseconds(double seconds) { return seconds > 0 ? static_cast<uint64_t>(seconds * 1000.0) : 0; }

}  // namespace

TelemetrySession::TelemetrySession() {
    prepareNewSession();
    auto& center = host::NotificationCenter::defaultCenter();
    m_ForegroundToken = center.addObserver(host::kApplicationWillEnterForegroundNotification,
                                           [this](const host::Notification& n) { foreground(&n); });
    m_BackgroundToken = center.addObserver(host::kApplicationDidEnterBackgroundNotification,
                                           [this](const host::Notification& n) { background(&n); });
}

TelemetrySession::~TelemetrySession() {
    auto& center = host::NotificationCenter::defaultCenter();
    center.remove(m_ForegroundToken);
    center.remove(m_BackgroundToken);
    saveAppProperties();
}

void TelemetrySession::prepareNewSession() {
    m_RespondToBackground = true;
    m_SessionId = TelemetryFormat("%@-%llu-%llu-%@-%@-APME",
                                  {TelemetryRegistration::instance().keyIdentifier(),
                                   std::to_string(WholeMilliseconds(TelemetryWallClockSeconds())),
                                   std::to_string(WholeMilliseconds(TelemetryUptimeSeconds())),
                                   TelemetryGame::bundleIdentifier().value_or(""),
                                   TelemetryGame::bundleVersion().value_or("")});
    m_SaveFile = getSaveFileName();
    loadAppProperties();
    m_SessionStartTime = WholeSeconds(TelemetryUptimeSeconds());
    m_UpdatedSession = checkUpdateState();
    saveAppProperties();
}

std::string TelemetrySession::getSaveFileName() {
    TelemetryPath::relocateLegacyFile("kwtmetrics", "Metrics", "Current");
    TelemetryPath::relocateComponentFile("Current", "Metrics", "Common");
    std::string folder = TelemetryPath::persistentSavePathForComponent("Common") + "/Current";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder + "/app.state";
}

void TelemetrySession::loadAppProperties() {
    host::Value stored;
    m_StartPlayTime = 0;
    if (!host::ReadPropertyListFile(m_SaveFile, stored) || !stored.isDictionary()) {
        m_InitialSession = true;
        m_AppProperties = host::Value::MakeDictionary();
        return;
    }
    m_InitialSession = stored.dictionaryValue().empty();
    if (const host::Value* playtime = stored.find("playtime")) {
        if (playtime->isString())
            m_StartPlayTime = std::strtoull(playtime->stringValue().c_str(), nullptr, 10);
        else if (playtime->isNumber())
            m_StartPlayTime = playtime->uint64Value();
    }
    m_AppProperties = std::move(stored);
}

bool TelemetrySession::checkUpdateState() const {
    if (m_AppProperties.dictionaryValue().empty()) return false;
    const host::Value* version = m_AppProperties.find("version");
    return TelemetryVersion::isVersionHigherThanPrevious(TelemetryGame::bundleVersion().value_or(""),
                                                         version && version->isString() ? version->stringValue() : "");
}

void TelemetrySession::saveAppProperties() {
    m_AppProperties.set("version", host::Value::String(TelemetryGame::bundleVersion().value_or("")));
    m_AppProperties.set("playtime", host::Value::String(std::to_string(m_StartPlayTime + length())));
    // Through a temporary file and a rename: a torn write would lose the
    // play time and make the next run a first one.
    host::WritePropertyListFileAtomically(m_SaveFile, m_AppProperties, host::PropertyListFormat::Binary);
}

uint64_t TelemetrySession::length() const {
    uint64_t now = WholeSeconds(TelemetryUptimeSeconds());
    return now > m_SessionStartTime ? now - m_SessionStartTime : 0;
}

void TelemetrySession::foreground(const host::Notification* notification) {
    prepareNewSession();
    std::vector<TelemetrySessionEventProtocol*> objects = m_Interested;
    for (TelemetrySessionEventProtocol* o : objects) o->sessionEventChangedToForeGround(notification);
}

void TelemetrySession::background(const host::Notification* notification) {
    if (m_RespondToBackground) {
        saveAppProperties();
        std::vector<TelemetrySessionEventProtocol*> objects = m_Interested;
        for (TelemetrySessionEventProtocol* o : objects) o->sessionEventChangedToBackGround(notification);
    }
    m_RespondToBackground = false;
}

bool TelemetrySession::registerInterest(TelemetrySessionEventProtocol* object) {
    if (!object) return false;
    prepareInstance();
    auto& list = s_Session->m_Interested;
    if (std::find(list.begin(), list.end(), object) != list.end()) return false;
    list.push_back(object);
    object->sessionEventChangedToForeGround(nullptr);
    return true;
}

bool TelemetrySession::unregisterInterest(TelemetrySessionEventProtocol* object) {
    if (!object || !s_Session) return false;
    auto& list = s_Session->m_Interested;
    auto it = std::find(list.begin(), list.end(), object);
    if (it == list.end()) return false;
    object->sessionEventChangedToBackGround(nullptr);
    list.erase(std::find(list.begin(), list.end(), object));
    if (list.empty()) s_Session.reset();
    return true;
}

std::optional<std::string> TelemetrySession::identifier() {
    if (!s_Session) return std::nullopt;
    return s_Session->m_SessionId;
}

std::optional<std::string> TelemetrySession::identifier(const std::string& suffix) {
    std::optional<std::string> id = identifier();
    if (!id) return std::nullopt;
    return *id + "-" + suffix;
}

bool TelemetrySession::initialSession() { return s_Session && s_Session->m_InitialSession; }
bool TelemetrySession::updatedSession() { return s_Session && s_Session->m_UpdatedSession; }
float TelemetrySession::sessionStartTime() { return s_Session ? float(s_Session->m_SessionStartTime) : 0.0f; }

uint64_t TelemetrySession::sessionLength() {
    if (s_Session) return s_Session->length();
    return WholeSeconds(TelemetryUptimeSeconds());
}

uint64_t TelemetrySession::totalPlayTime() { return (s_Session ? s_Session->m_StartPlayTime : 0) + sessionLength(); }

void TelemetrySession::prepareInstance() {
    if (!s_Session) s_Session.reset(new TelemetrySession());
}

void TelemetrySession::simulateChangedToForeGround() {
    if (s_Session) s_Session->foreground(nullptr);
}

void TelemetrySession::simulateChangedToBackGround() {
    if (s_Session) s_Session->background(nullptr);
}

void TelemetrySession::clearInterestedObjects() {
    if (!s_Session) return;
    s_Session->m_Interested.clear();
    s_Session.reset();
}
