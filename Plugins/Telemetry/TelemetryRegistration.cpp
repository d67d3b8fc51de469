#include "Plugins/Telemetry/TelemetryRegistration.h"

#include "Plugins/Telemetry/TelemetryError.h"
#include "Plugins/Telemetry/TelemetryEvent.h"
#include "Plugins/Telemetry/TelemetryLogging.h"
#include "Plugins/Telemetry/TelemetryQueries.h"

namespace {

std::unique_ptr<TelemetryRegistration> s_Instance;

}  // namespace

TelemetryRegistration::TelemetryRegistration()
    : m_KeyIdentifier(TelemetryDevice::getIdfv()), m_DebugChannel(TelemetryLogging::createLogChannel("General", true)) {}

TelemetryRegistration::~TelemetryRegistration() = default;

TelemetryRegistration& TelemetryRegistration::instance() {
    if (!s_Instance) s_Instance.reset(new TelemetryRegistration());
    return *s_Instance;
}

bool TelemetryRegistration::registerGameId(const std::string& gameId, IdentifierBlock block) {
    TelemetryRegistration& self = instance();
    if (!TelemetryGame::validateGameId(gameId, self.m_DebugChannel)) {
        self.m_GameId.reset();
        self.m_Block = nullptr;
        TelemetryError::setLastError(kTelemetryErrorInvalidArgument);
        return false;
    }
    self.m_Block = std::move(block);
    self.m_GameId = gameId;
    self.getKeyIdentifiers();
    return true;
}

void TelemetryRegistration::getKeyIdentifiers() {
    std::string fallback = TelemetryDevice::getIdfv();
    if (m_Block) {
        std::string identifier;
        bool limited = false;
        if (m_Block(identifier, limited) && !identifier.empty()) {
            m_KeyIdentifier = identifier;
            m_TrackingLimited = limited;
            return;
        }
    }
    m_KeyIdentifier = fallback;
    m_TrackingLimited = false;
}

bool TelemetryRegistration::registerKey(const std::string& key, const std::string& value) {
    TelemetryRegistration& self = instance();
    if (!self.m_EventInstance) self.m_EventInstance = std::make_unique<TelemetryEvent>();
    return self.m_EventInstance->setCustomEventData(key, value);
}

void TelemetryRegistration::clearRegistrationProperties() { s_Instance.reset(); }
