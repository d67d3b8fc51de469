#pragma once
// What the platform's two libcurl clients (the URL loading thread and the
// script runtime's blocking client) share in trusting an https server: the
// host of an address, the leaf's DNS names for an added check, the
// transfer options that narrow what the client's own verification accepts,
// and the texts a refused certificate is reported with.
// Header only: each client links libcurl and OpenSSL itself.
#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <cstring>
#include <string>
#include <vector>

namespace curltrust {

// The host part of an address ("" when it has none).
inline std::string HostOf(const std::string& url) {
    size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    const size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (const size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    if (!authority.empty() && authority.front() == '[') return authority.substr(1, authority.find(']') - 1);
    return authority.substr(0, authority.find(':'));
}

// The DNS names of the certificate the store is looking at.
inline std::vector<std::string> DnsNames(X509_STORE_CTX* store) {
    std::vector<std::string> dnsNames;
    X509* certificate = X509_STORE_CTX_get_current_cert(store);
    if (!certificate) return dnsNames;
    auto* names = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(certificate, NID_subject_alt_name, nullptr, nullptr));
    for (int i = 0; names && i < sk_GENERAL_NAME_num(names); ++i) {
        const GENERAL_NAME* name = sk_GENERAL_NAME_value(names, i);
        if (name->type != GEN_DNS) continue;
        const ASN1_STRING* text = name->d.dNSName;
        dnsNames.emplace_back(reinterpret_cast<const char*>(ASN1_STRING_get0_data(text)),
                              size_t(ASN1_STRING_length(text)));
    }
    GENERAL_NAMES_free(names);
    return dnsNames;
}

// The slot of an SSL context that carries a transfer's data to its leaf check.
inline int LeafCheckIndex() {
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

// The data InstallLeafCheck left on the handshake's context (null without one).
inline void* LeafCheckData(X509_STORE_CTX* store) {
    auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    return ssl ? SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), LeafCheckIndex()) : nullptr;
}

// Installs Verify as the handshake's check, with the transfer's data.
template <int (*Verify)(int, X509_STORE_CTX*)>
CURLcode InstallLeafCheck(CURL*, void* context, void* data) {
    auto* ctx = static_cast<SSL_CTX*>(context);
    SSL_CTX_set_ex_data(ctx, LeafCheckIndex(), data);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, Verify);
    return CURLE_OK;
}

// The leaf's verdict once the added check answered: a refusal of a chain
// OpenSSL accepted is recorded as the check's (which refuses a trusted leaf
// only for its name), a chain OpenSSL refused keeps OpenSSL's reason.
inline int LeafVerdict(X509_STORE_CTX* store, int preverified, bool accepted) {
    if (preverified == 1 && !accepted) X509_STORE_CTX_set_error(store, X509_V_ERR_APPLICATION_VERIFICATION);
    return preverified == 1 && accepted ? 1 : 0;
}

// What a request reports when the server's certificate was refused, one text
// for each way a certificate fails: it was not there, it names another
// server, or its chain does not reach a trusted root (a pinned key missing
// counts as that).
inline constexpr const char* kCertificateMissingText = "The server presented no certificate.";
inline constexpr const char* kCertificateNameText = "The server's certificate does not match the server's name.";
inline constexpr const char* kCertificateChainText = "The server's certificate chain is not trusted.";

// The text of a transfer that ended with the code, or null when it was no
// refused certificate. The detail is the transfer's error buffer.
inline const char* RefusedCertificateText(CURL* easy, CURLcode code, const char* detail) {
    switch (code) {
    case CURLE_PEER_FAILED_VERIFICATION:
        break;
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
        return kCertificateChainText;
    default:
        return nullptr;
    }
    long verified = X509_V_OK;
    if (curl_easy_getinfo(easy, CURLINFO_SSL_VERIFYRESULT, &verified) != CURLE_OK) verified = X509_V_OK;
    switch (verified) {
    case X509_V_OK:
    case X509_V_ERR_UNSPECIFIED:
        // The chain held: libcurl's own check after the handshake refused
        // the name (recorded as unspecified), or there was no certificate.
        return detail != nullptr && std::strstr(detail, "peer certificate") != nullptr ? kCertificateMissingText
                                                                                     : kCertificateNameText;
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_APPLICATION_VERIFICATION:
        return kCertificateNameText;
    default:
        return kCertificateChainText;
    }
}

struct Narrowing {
    const std::string& caFile;
    const std::string& ownRoot;
    const std::string& pinnedKeys;
    curl_ssl_ctx_callback leafCheck = nullptr;  // with its data, when the trust has an added check
    void* leafCheckData = nullptr;
};

// The peer's chain and name are verified whatever the trust; a trust only
// narrows what is accepted.
inline void VerifyPeer(CURL* easy) {
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
}

inline void Narrow(CURL* easy, const Narrowing& trust) {
    if (!trust.ownRoot.empty()) {
        curl_blob blob{const_cast<char*>(trust.ownRoot.data()), trust.ownRoot.size(), CURL_BLOB_COPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    } else if (!trust.caFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, trust.caFile.c_str());
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }
    if (!trust.pinnedKeys.empty()) curl_easy_setopt(easy, CURLOPT_PINNEDPUBLICKEY, trust.pinnedKeys.c_str());
    if (trust.leafCheck) {
        // A reused connection or a resumed session would skip the check.
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_SESSIONID_CACHE, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, trust.leafCheck);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, trust.leafCheckData);
    }
}

}  // namespace curltrust
