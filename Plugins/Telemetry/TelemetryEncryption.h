#pragma once

#include <optional>
#include <string>

#include "Plugins/Telemetry/TelemetryCodecs.h"

// AES with PKCS#7 padding in ECB mode, keys as Base64 text (16, 24 or 32
// bytes). In ECB the vector takes no part; it is accepted and ignored.
class TelemetryEncryption {
public:
    static std::optional<TelemetryBytes> encryptDataWithAes(const TelemetryBytes& data, const std::string& key,
                                                            const std::string& iv = std::string());
    static std::optional<TelemetryBytes> decryptDataWithAes(const TelemetryBytes& data, const std::string& key,
                                                            const std::string& iv = std::string());
    // Base64 of 16 cryptographically random bytes.
    static std::string generateAesKey();
    static std::string generateAesIv() { return generateAesKey(); }
};
