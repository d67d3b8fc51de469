#include "tests/support/TestCertificates.h"

#include <openssl/bio.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <stdexcept>

namespace testtls {

namespace {

constexpr long kOneDay = 24 * 60 * 60;

EVP_PKEY* NewKey() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) throw std::runtime_error("no P-256 key");
    return key;
}

std::string Pem(int (*write)(BIO*, void*), void* object) {
    BIO* bio = BIO_new(BIO_s_mem());
    write(bio, object);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string text(data, size_t(size));
    BIO_free(bio);
    return text;
}

std::string CertificatePem(X509* certificate) {
    return Pem([](BIO* bio, void* x) { return PEM_write_bio_X509(bio, static_cast<X509*>(x)); }, certificate);
}

std::string KeyPem(EVP_PKEY* key) {
    return Pem([](BIO* bio, void* k) {
        return PEM_write_bio_PrivateKey(bio, static_cast<EVP_PKEY*>(k), nullptr, nullptr, 0, nullptr, nullptr);
    }, key);
}

std::string Pin(EVP_PKEY* key) {
    unsigned char* der = nullptr;
    const int length = i2d_PUBKEY(key, &der);
    unsigned char digest[32];
    unsigned int digestLength = 0;
    EVP_Digest(der, size_t(length), digest, &digestLength, EVP_sha256(), nullptr);
    OPENSSL_free(der);
    unsigned char base64[64] = {};
    EVP_EncodeBlock(base64, digest, int(digestLength));
    return "sha256//" + std::string(reinterpret_cast<char*>(base64));
}

void AddExtension(X509* certificate, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    if (!extension) throw std::runtime_error("bad extension " + value);
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

X509* NewCertificate(EVP_PKEY* key, const std::string& commonName, X509* issuer, EVP_PKEY* issuerKey,
                     const std::vector<std::string>& dnsNames, bool ca) {
    static std::atomic<long> serial{1};
    X509* certificate = X509_new();
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial++);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), kOneDay);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                               -1, 0);
    X509* signer = issuer ? issuer : certificate;
    X509_set_issuer_name(certificate, X509_get_subject_name(signer));
    AddExtension(certificate, signer, NID_basic_constraints, ca ? "critical,CA:TRUE" : "critical,CA:FALSE");
    AddExtension(certificate, signer, NID_key_usage, ca ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature");
    AddExtension(certificate, signer, NID_subject_key_identifier, "hash");
    if (issuer) AddExtension(certificate, signer, NID_authority_key_identifier, "keyid");
    if (!dnsNames.empty()) {
        std::string names;
        for (const std::string& dns : dnsNames) names += (names.empty() ? "DNS:" : ",DNS:") + dns;
        AddExtension(certificate, signer, NID_subject_alt_name, names);
        AddExtension(certificate, signer, NID_ext_key_usage, "serverAuth");
    }
    X509_sign(certificate, issuerKey ? issuerKey : key, EVP_sha256());
    return certificate;
}

KeyPair PairOf(X509* certificate, EVP_PKEY* key) { return {CertificatePem(certificate), KeyPem(key), Pin(key)}; }

}  // namespace

struct TestCa::Keys {
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    ~Keys() {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
};

TestCa::TestCa(const std::string& name) : m_Keys(std::make_unique<Keys>()) {
    m_Keys->key = NewKey();
    m_Keys->certificate = NewCertificate(m_Keys->key, name, nullptr, nullptr, {}, true);
    m_Root = PairOf(m_Keys->certificate, m_Keys->key);
}

TestCa::~TestCa() = default;

KeyPair TestCa::Issue(const std::vector<std::string>& dnsNames) const {
    EVP_PKEY* key = NewKey();
    X509* certificate = NewCertificate(key, dnsNames.empty() ? "leaf" : dnsNames[0], m_Keys->certificate, m_Keys->key,
                                       dnsNames, false);
    KeyPair pair = PairOf(certificate, key);
    X509_free(certificate);
    EVP_PKEY_free(key);
    return pair;
}

KeyPair TestCa::SelfSigned(const std::vector<std::string>& dnsNames) {
    EVP_PKEY* key = NewKey();
    X509* certificate = NewCertificate(key, dnsNames.empty() ? "self" : dnsNames[0], nullptr, nullptr, dnsNames, false);
    KeyPair pair = PairOf(certificate, key);
    X509_free(certificate);
    EVP_PKEY_free(key);
    return pair;
}

}  // namespace testtls
