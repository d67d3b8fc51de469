#include "Platform/ScriptRuntime/HttpClient.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace sr {
namespace {

struct Transfer {
    std::string host;
    const HttpTrust* trust = nullptr;
};

std::string HostOf(const std::string& url) {
    size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    const size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (const size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    if (!authority.empty() && authority.front() == '[') return authority.substr(1, authority.find(']') - 1);
    return authority.substr(0, authority.find(':'));
}

int TransferIndex() {
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

// At the leaf, with OpenSSL's verdict on the chain: the check may only take it back.
int VerifyLeaf(int preverified, X509_STORE_CTX* store) {
    if (X509_STORE_CTX_get_error_depth(store) != 0) return preverified;
    auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    const auto* transfer =
        ssl ? static_cast<const Transfer*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), TransferIndex())) : nullptr;
    if (!transfer || !transfer->trust || !transfer->trust->check) return preverified;
    std::string dnsName;
    bool named = false;
    if (X509* certificate = X509_STORE_CTX_get_current_cert(store)) {
        auto* names = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(certificate, NID_subject_alt_name, nullptr, nullptr));
        for (int i = 0; names && i < sk_GENERAL_NAME_num(names) && !named; ++i) {
            const GENERAL_NAME* name = sk_GENERAL_NAME_value(names, i);
            if (name->type != GEN_DNS) continue;
            const ASN1_STRING* text = name->d.dNSName;
            dnsName.assign(reinterpret_cast<const char*>(ASN1_STRING_get0_data(text)), size_t(ASN1_STRING_length(text)));
            named = true;
        }
        GENERAL_NAMES_free(names);
    }
    const bool accepted = transfer->trust->check(transfer->host.c_str(), named ? dnsName.c_str() : nullptr,
                                                 preverified == 1);
    if (!accepted) X509_STORE_CTX_set_error(store, X509_V_ERR_APPLICATION_VERIFICATION);
    return preverified == 1 && accepted ? 1 : 0;
}

CURLcode InstallVerifyLeaf(CURL*, void* context, void* transfer) {
    auto* ctx = static_cast<SSL_CTX*>(context);
    SSL_CTX_set_ex_data(ctx, TransferIndex(), transfer);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, &VerifyLeaf);
    return CURLE_OK;
}

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

}  // namespace

HttpResult HttpSend(const std::string& url, const std::string& method, const std::string& body,
                    const HttpTrust* trust) {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    HttpResult result;
    CURL* easy = initialised ? curl_easy_init() : nullptr;
    if (!easy) {
        result.error = "The HTTP client could not start.";
        return result;
    }
    Transfer transfer{HostOf(url), trust};
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type:");  // none
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 60L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (trust) {
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
        if (!trust->ownRoot.empty()) {
            curl_blob blob{const_cast<char*>(trust->ownRoot.data()), trust->ownRoot.size(), CURL_BLOB_COPY};
            curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
            curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
        } else if (!trust->caFile.empty()) {
            curl_easy_setopt(easy, CURLOPT_CAINFO, trust->caFile.c_str());
            curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
        }
        if (!trust->pinnedKeys.empty()) curl_easy_setopt(easy, CURLOPT_PINNEDPUBLICKEY, trust->pinnedKeys.c_str());
        if (trust->check) {
            // A reused connection or a resumed session would skip the check.
            curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
            curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
            curl_easy_setopt(easy, CURLOPT_SSL_SESSIONID_CACHE, 0L);
            curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &InstallVerifyLeaf);
            curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &transfer);
        }
    }
    const CURLcode code = curl_easy_perform(easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    result.status = int32_t(status);
    if (code != CURLE_OK)
        result.error = message[0] != '\0' ? message : curl_easy_strerror(code);
    else if (status >= 400)
        result.error = "The server answered " + std::to_string(status) + ".";
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
    return result;
}

}  // namespace sr
