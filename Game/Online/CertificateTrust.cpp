#include "Game/Online/CertificateTrust.h"

#include <cctype>
#include <optional>
#include <vector>

#include "Game/Online/ServiceSettings.h"
#include "Platform/ScriptRuntime/File.h"
#include "ScriptAPI/Debug.h"

namespace Game {

namespace {

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::vector<std::string> Labels(const std::string& name) {
    std::vector<std::string> labels(1);
    for (char c : name) {
        if (c == '.')
            labels.emplace_back();
        else
            labels.back() += c;
    }
    return labels;
}

// The host part of an address ("" when it has none).
std::string HostOf(const std::string& address) {
    size_t start = address.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    const size_t end = address.find_first_of("/?#", start);
    std::string authority = address.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (const size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    return authority.substr(0, authority.find(':'));
}

std::optional<CertificateTrust::Settings>& Stored() {
    static std::optional<CertificateTrust::Settings> settings;
    return settings;
}

CertificateTrust::Settings ReadSettings() {
    const ServiceSettings file(CertificateTrust::SettingsFile);
    CertificateTrust::Settings settings;
    for (const std::string& host : file.Texts("trustedHosts")) settings.trustedHosts.insert(host);
    settings.exemptHost = file.Text("exemptHost");
    settings.caFile = file.Text("caBundle");
    settings.wildcardPrefix = file.Text("wildcardPrefix", "*.");
    for (const std::string& pin : file.Texts("ownRootPins"))
        settings.ownRootPins += (settings.ownRootPins.empty() ? "" : ";") + pin;
    const std::string rootFile = file.Text("ownRootFile");
    if (!rootFile.empty()) {
        const sr::Ref<System::String> path = sr::Str(rootFile);
        if (System::IO::File::Exists(path.get()))
            settings.ownRoot = System::IO::File::ReadAllText(path.get())->ToUtf8();
        else
            OrvanEngine::Debug::LogWarning(sr::Str("The own root certificate is missing: " + rootFile));
    }
    return settings;
}

}  // namespace

std::mutex& CertificateTrust::Lock() {
    static std::mutex lock;
    return lock;
}

const CertificateTrust::Settings& CertificateTrust::GetSettings() {
    std::lock_guard<std::mutex> guard(Lock());
    if (!Stored()) Stored() = ReadSettings();
    return *Stored();
}

void CertificateTrust::UseSettings(Settings settings) {
    std::lock_guard<std::mutex> guard(Lock());
    Stored() = std::move(settings);
}

// --- The rules ------------------------------------------------------------------------

bool CertificateTrust::ValidateServerCertificate(const std::string& host, const std::string& certificateName,
                                                 int32_t policyErrors) {
    const bool platformVerdict = policyErrors == 0;
    if (host.empty()) return platformVerdict;
    const Settings& settings = GetSettings();
    if (settings.trustedHosts.count(certificateName) == 0) return platformVerdict;
    if (!HostMatches(host, certificateName)) return false;
    // The exempt host's chain was built to its own root; every other
    // trusted host's to the platform's store.
    return platformVerdict;
}

bool CertificateTrust::HostMatches(const std::string& host, const std::string& certificateName) {
    const std::string& prefix = GetSettings().wildcardPrefix;
    if (!prefix.empty() && certificateName.rfind(prefix, 0) == 0)
        return MatchesWildcardDomain(host, certificateName.substr(prefix.size()));
    return EqualIgnoringCase(host, certificateName);
}

bool CertificateTrust::MatchesWildcardDomain(const std::string& host, const std::string& domain) {
    if (host.empty() || domain.empty()) return false;
    if (EqualIgnoringCase(host, domain)) return true;
    const std::vector<std::string> hostLabels = Labels(host), domainLabels = Labels(domain);
    const size_t a = hostLabels.size(), b = domainLabels.size();
    if (a < b || a > b + 1) return false;
    for (size_t i = 0; i < std::min(a, b); ++i)
        if (!EqualIgnoringCase(hostLabels[a - 1 - i], domainLabels[b - 1 - i])) return false;
    return true;
}

bool CertificateTrust::CheckLeaf(const char* host, const char* dnsName, bool chainVerified) {
    return ValidateServerCertificate(host != nullptr ? host : "", dnsName != nullptr ? dnsName : "",
                                     chainVerified ? 0 : 1);
}

// --- Installing and the requests ------------------------------------------------------

void CertificateTrust::Install() { ++s_InstallCount; }

void CertificateTrust::Remove() {
    if (s_InstallCount > 0) --s_InstallCount;
}

int32_t CertificateTrust::get_InstallCount() { return s_InstallCount; }

sr::Ref<OrvanEngine::WebTrust> CertificateTrust::PolicyFor(const StringRef& address) {
    const Settings& settings = GetSettings();
    auto trust = sr::New<OrvanEngine::WebTrust>();
    trust->caFile = sr::Str(settings.caFile);
    if (get_InstallCount() == 0) return trust;
    trust->check = &CertificateTrust::CheckLeaf;
    const std::string host = HostOf(address.get() != nullptr ? address->ToUtf8() : std::string());
    if (!settings.exemptHost.empty() && host == settings.exemptHost && !settings.ownRoot.empty()) {
        trust->ownRoot = sr::Str(settings.ownRoot);
        trust->pinnedKeys = sr::Str(settings.ownRootPins);
    }
    return trust;
}

sr::Ref<OrvanEngine::WWW> CertificateTrust::NewRequest(const StringRef& address, const OrvanEngine::WWW::Bytes& postData,
                                                      const OrvanEngine::WWW::HeaderTable& headers) {
    return OrvanEngine::WWW::New(address, postData, headers, PolicyFor(address));
}

bool CertificateTrust::AddRootCertificate(const StringRef&) {
    OrvanEngine::Debug::Log(sr::Str("CertificateTrust: no certificate store is written; the own root travels with each request"));
    return false;
}

}  // namespace Game
