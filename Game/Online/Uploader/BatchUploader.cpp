#include "Game/Online/Uploader/BatchUploader.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "Game/Online/CertificateTrust.h"
#include "Game/Online/ServiceSettings.h"
#include "Game/Online/WebRequest.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Platform/ScriptRuntime/Thread.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "ScriptAPI/Debug.h"

namespace Game::Uploader {

namespace {

// The fixed texts of a line; pairs 1 and 9 carry the same one.
constexpr std::string_view kProduct = "runner";
constexpr std::array<std::string_view, 13> kKeys = {"app",   "stream", "device", "kind",   "group", "platform", "name",
                                                    "detail", "title", "build",  "locale", "format", "tag"};

std::mutex s_UrlMutex;
std::string s_UrlOverride;

bool IsKept(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("-_.~!*'()").find(char(c)) != std::string_view::npos;
}

std::string Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsKept(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Logged from any thread.
void Warn(const std::string& text) {
    sr::ScriptScope scope;
    OrvanEngine::Debug::LogWarning(sr::Str(text));
}

}  // namespace

BatchSender::BatchSender(std::string identity) : m_Identity(std::move(identity)) {}

std::string BatchSender::FormatField(std::string_view key, std::string_view value, bool last) {
    std::string pair = Escape(key);
    pair += '=';
    pair += Escape(value);
    if (!last) pair += '&';
    return pair;
}

std::string BatchSender::FormatLine(const IUploadRecord& record, const std::string& identity) {
    const std::optional<std::string>& tag = record.GetTag();
    const std::optional<std::string> detail = record.GetDetail();
    if (!tag || !detail) return {};
    const std::array<std::string, 13> values = {std::string(kProduct), std::string(UploadSettings::GetChannel()),
                                                identity,               record.GetKind(),
                                                record.GetGroup(),      "linux",
                                                record.GetName(),       *detail,
                                                std::string(kProduct), "1",
                                                "en",                   std::string(UploadSettings::GetFormat()),
                                                *tag};
    std::string line;
    for (size_t i = 0; i < values.size(); ++i) line += FormatField(kKeys[i], values[i], i + 1 == values.size());
    return line;
}

BatchRequest BatchSender::BuildRequest(const std::vector<RecordRef>& records, const std::string& identity,
                                       int32_t maxCount) {
    BatchRequest request{CollectionUrl(), std::string(Method), {}};
    const size_t count = std::min(records.size(), size_t(std::max(maxCount, 0)));
    size_t total = 0;
    for (size_t i = 0; i < count; ++i) {
        if (!records[i]) continue;
        const std::string line = FormatLine(*records[i], identity);
        if (line.empty()) {
            Warn("An upload record without its tag or detail is left out.");
            continue;
        }
        if (line.size() > kMaxLineBytes || total + line.size() > kMaxBodyBytes) continue;
        request.body += line;
        request.body += '\n';
        total += line.size();
    }
    return request;
}

std::string BatchSender::CollectionUrl() {
    std::string url;
    {
        std::lock_guard<std::mutex> lock(s_UrlMutex);
        url = s_UrlOverride;
    }
    if (url.empty()) {
        char* given = analyticsCollectionUrl();  // the deployment's, when it names one
        if (given) url = given;
        std::free(given);
    }
    if (url.empty()) {
        sr::ScriptScope scope;
        url = ServiceSettings(SettingsFile).Text(UrlKey);
    }
    return IsAllowedCollectionUrl(url) ? url : std::string();
}

bool BatchSender::IsAllowedCollectionUrl(std::string_view url) {
    if (url.rfind("https://", 0) == 0) return url.size() > 8;
    // Plain http only to this machine's own loopback (the game server a
    // run starts beside the player): nothing else leaves it in the clear.
    for (const std::string_view host : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/",
                                        "http://[::1]:", "http://[::1]/"})
        if (url.rfind(host, 0) == 0) return true;
    return false;
}

void BatchSender::UseCollectionUrl(std::string url) {
    std::lock_guard<std::mutex> lock(s_UrlMutex);
    s_UrlOverride = std::move(url);
}

sr::HttpResult BatchSender::PostBatch(const std::vector<RecordRef>& records, const NotifyCallback& onDone) const {
    const BatchRequest request = BuildRequest(records, m_Identity, MaxBatchSize());
    if (request.url.empty()) throw sr::Error<System::InvalidOperationException>("No collection URL is set.");
    // The policy is the trusted run's, taken now, and travels with this request.
    sr::HttpTrust trust;
    {
        sr::ScriptScope scope;
        const sr::Ref<OrvanEngine::WebTrust> policy = CertificateTrust::PolicyFor(sr::Str(request.url));
        if (policy->caFile.get() != nullptr) trust.caFile = policy->caFile->ToUtf8();
        // A collection on the game server trusts the root the deployment
        // names for that server, as the game's other requests to it do.
        if (const sr::Ref<OrvanEngine::WebTrust> server = WebRequest::GameServerTrust(sr::Str(request.url));
            server != nullptr && server->caFile.get() != nullptr && server->caFile->get_Length() > 0)
            trust.caFile = server->caFile->ToUtf8();
        if (policy->ownRoot.get() != nullptr) trust.ownRoot = policy->ownRoot->ToUtf8();
        if (policy->pinnedKeys.get() != nullptr) trust.pinnedKeys = policy->pinnedKeys->ToUtf8();
        trust.check = policy->check;
    }
    // Plain http goes only to this machine's loopback: no certificate to
    // check there (a trust would take https only).
    const bool loopback = request.url.rfind("http://", 0) == 0;
    sr::HttpResult result = sr::HttpSend(request.url, request.method, request.body, loopback ? nullptr : &trust);
    if (result.Succeeded() && onDone) onDone();
    return result;
}

void BatchSender::Send(const std::vector<RecordRef>& records, const ErrorCallback& onError,
                       const NotifyCallback& onDone) {
    if (records.empty()) return;
    const sr::HttpResult result = CertificateTrust::RunTrusted<sr::HttpResult>(
        [&] { return PostBatch(records, onDone); },
        [](const sr::ScriptError& error) { Warn(std::string("A batch upload failed: ") + error.what()); });
    if (!result.Succeeded() && onError) onError(result.error);
}

std::unique_ptr<BatchSender> BatchSenderFactory::Create(std::string identity) {
    return std::make_unique<BatchSender>(std::move(identity));
}

std::mutex& BatchUploader::Lock() {
    static std::mutex lock;  // one for every uploader
    return lock;
}

BatchUploader::BatchUploader(int32_t periodMs, std::string identity, std::string headTag, ErrorCallback onError,
                             NotifyCallback onNotify)
    : m_HeadTag(std::move(headTag)), m_OnError(std::move(onError)), m_OnNotify(std::move(onNotify)),
      m_Sender(BatchSenderFactory::Create(std::move(identity))) {
    if (!m_OnError || !m_OnNotify) Warn("The uploader was given no error or notify callback.");
    if (BatchSender::CollectionUrl().empty()) {
        Warn("The uploader has no collection URL (https, or http to this machine) and does not start.");
        return;
    }
    m_Timer = std::make_unique<sr::ThreadPoolTimer>([this] { Tick(); }, kFirstTick,
                                                    std::chrono::milliseconds(periodMs));
}

BatchUploader::~BatchUploader() { m_Timer.reset(); }

bool BatchUploader::Enqueue(RecordRef record) {
    if (!record) return false;
    if (FeatureRestrictions::IsFeatureBlocked(int32_t(FeatureId::Adverts))) return false;
    std::lock_guard<std::mutex> lock(Lock());
    if (m_Waiting.size() >= kMaxWaiting) m_Waiting.pop_front();
    m_Waiting.push_back(std::move(record));
    return true;
}

void BatchUploader::Tick() {
    std::vector<RecordRef> batch;
    {
        std::lock_guard<std::mutex> lock(Lock());
        if (m_Waiting.empty()) return;  // nothing to say: no request
        auto head = std::make_shared<BatchHeadRecord>();
        head->SetTag(m_HeadTag);
        batch.push_back(std::move(head));
        while (!m_Waiting.empty() && batch.size() < size_t(m_Sender->MaxBatchSize())) {
            batch.push_back(std::move(m_Waiting.front()));
            m_Waiting.pop_front();
        }
    }
    if (m_OnNotify) m_OnNotify();
    bool failed = false;
    m_Sender->Send(
        batch,
        [&](const std::string& webError) {
            failed = true;
            if (m_OnError) m_OnError(webError);
        },
        m_OnNotify);
    if (!failed)
        for (const RecordRef& record : batch) record->Delivered();
}

size_t BatchUploader::GetWaitingCount() const {
    std::lock_guard<std::mutex> lock(Lock());
    return m_Waiting.size();
}

std::vector<std::string> BatchUploader::GetWaitingNames() const {
    std::lock_guard<std::mutex> lock(Lock());
    std::vector<std::string> names;
    for (const RecordRef& record : m_Waiting) names.push_back(record->GetName());
    return names;
}

}  // namespace Game::Uploader
