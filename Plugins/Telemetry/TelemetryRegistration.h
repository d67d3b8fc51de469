#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

class TelemetryEvent;
struct TelemetryDebugChannel;

// Who reports (KWTRegistration): the registered game id, the key identifier
// every envelope names the user by, and whether tracking is limited.
class TelemetryRegistration {
public:
    // Out: the identifier (empty on entry) and the tracking-limited flag
    // (false on entry); true when it could give an identifier.
    using IdentifierBlock = std::function<bool(std::string& identifier, bool& trackingLimited)>;

    static TelemetryRegistration& instance();
    // A valid ten-digit id stores the id and the callback and refreshes the
    // identifiers; an invalid one clears both (last error 1).
    static bool registerGameId(const std::string& gameId, IdentifierBlock block);
    // A custom envelope key (see TelemetryEvent::setCustomEventData).
    static bool registerKey(const std::string& key, const std::string& value);
    static void clearRegistrationProperties();

    void getKeyIdentifiers();
    const std::optional<std::string>& gameId() const { return m_GameId; }
    const std::string& keyIdentifier() const { return m_KeyIdentifier; }
    bool trackingLimited() const { return m_TrackingLimited; }
    TelemetryDebugChannel* debugChannel() const { return m_DebugChannel; }

    ~TelemetryRegistration();

private:
    TelemetryRegistration();

    std::optional<std::string> m_GameId;
    IdentifierBlock m_Block;
    std::string m_KeyIdentifier;
    bool m_TrackingLimited = false;
    std::unique_ptr<TelemetryEvent> m_EventInstance;
    TelemetryDebugChannel* m_DebugChannel = nullptr;
};
