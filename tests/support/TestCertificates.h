#pragma once
// Certificates made for a test: a CA (P-256 key, valid for one day) and the
// leaves it signs, or self-signed leaves, each with its DNS names in the
// subject alternative names. Texts are PEM.
#include <memory>
#include <string>
#include <vector>

namespace testtls {

struct KeyPair {
    std::string certificate;  // PEM
    std::string key;          // PEM (PKCS #8)
    std::string spkiPin;      // "sha256//<base64>" of the public key
};

class TestCa {
public:
    explicit TestCa(const std::string& name);
    ~TestCa();
    TestCa(const TestCa&) = delete;
    TestCa& operator=(const TestCa&) = delete;

    const KeyPair& Root() const { return m_Root; }
    // A leaf for these names, signed by this CA.
    KeyPair Issue(const std::vector<std::string>& dnsNames) const;
    // A leaf for these names that signs itself.
    static KeyPair SelfSigned(const std::vector<std::string>& dnsNames);

private:
    struct Keys;
    std::unique_ptr<Keys> m_Keys;
    KeyPair m_Root;
};

}  // namespace testtls
