#include "Platform/ScriptRuntime/HttpClient.h"

#include "Platform/Curl/CurlTrust.h"

namespace sr {
namespace {

struct Transfer {
    std::string host;
    const HttpTrust* trust = nullptr;
};

// At the leaf, with OpenSSL's verdict on the chain: the check may only take it back.
int VerifyLeaf(int preverified, X509_STORE_CTX* store) {
    if (X509_STORE_CTX_get_error_depth(store) != 0) return preverified;
    const auto* transfer = static_cast<const Transfer*>(curltrust::LeafCheckData(store));
    if (!transfer || !transfer->trust || !transfer->trust->check) return preverified;
    const std::vector<std::string> dnsNames = curltrust::DnsNames(store);
    const bool accepted = transfer->trust->check(transfer->host.c_str(),
                                                 dnsNames.empty() ? nullptr : dnsNames.front().c_str(),
                                                 preverified == 1);
    return curltrust::LeafVerdict(store, preverified, accepted);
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
    Transfer transfer{curltrust::HostOf(url), trust};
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
    curltrust::VerifyPeer(easy);
    if (trust) {
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
        curltrust::Narrow(easy, {trust->caFile, trust->ownRoot, trust->pinnedKeys,
                                 trust->check ? &curltrust::InstallLeafCheck<&VerifyLeaf> : nullptr, &transfer});
    }
    const CURLcode code = curl_easy_perform(easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    result.status = int32_t(status);
    if (const char* refused = code != CURLE_OK ? curltrust::RefusedCertificateText(easy, code, message) : nullptr)
        result.error = refused;
    else if (code != CURLE_OK)
        result.error = message[0] != '\0' ? message : curl_easy_strerror(code);
    else if (status >= 400)
        result.error = "The server answered " + std::to_string(status) + ".";
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
    return result;
}

}  // namespace sr
