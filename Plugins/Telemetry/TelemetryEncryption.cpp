#include "Plugins/Telemetry/TelemetryEncryption.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

std::optional<TelemetryBytes> RunAes(const TelemetryBytes& data, const std::string& keyText, bool encrypt) {
    std::optional<TelemetryBytes> key = TelemetryBase64::decode(keyText);
    if (!key) return std::nullopt;
    const EVP_CIPHER* cipher = key->size() == 16   ? EVP_aes_128_ecb()
                               : key->size() == 24 ? EVP_aes_192_ecb()
                               : key->size() == 32 ? EVP_aes_256_ecb()
                                                   : nullptr;
    if (!cipher) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key->data(), nullptr, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    TelemetryBytes out(data.size() + 16);
    int written = 0, tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, data.data(), static_cast<int>(data.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1)
        return std::nullopt;
    out.resize(static_cast<size_t>(written + tail));
    return out;
}

}  // namespace

std::optional<TelemetryBytes> TelemetryEncryption::encryptDataWithAes(const TelemetryBytes& data,
                                                                      const std::string& key, const std::string&) {
    return RunAes(data, key, true);
}

std::optional<TelemetryBytes> TelemetryEncryption::decryptDataWithAes(const TelemetryBytes& data,
                                                                      const std::string& key, const std::string&) {
    return RunAes(data, key, false);
}

std::string TelemetryEncryption::generateAesKey() {
    uint8_t bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) return std::string();
    return TelemetryBase64::encode(bytes, sizeof bytes);
}
