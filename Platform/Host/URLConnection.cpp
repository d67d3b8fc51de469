#include "Platform/Host/URLConnection.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "Platform/Curl/CurlTrust.h"
#include "Platform/Host/RunLoop.h"

namespace host {

struct URLConnection::State {
    struct Event {
        enum Kind { kResponse, kData, kFinish, kFail } kind = kData;
        Event() = default;
        explicit Event(Kind k) : kind(k) {}
        int status = 0;
        int64_t length = -1;
        std::string text;
        std::vector<uint8_t> data;
    };

    URLRequest request;
    URLConnectionDelegate* delegate = nullptr;

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Event> events;
    bool postPending = false;
    bool cancelled = false;
    bool ended = false;     // the transfer's last event is queued
    bool finished = false;  // ... and delivered
    std::recursive_mutex delivery;

    // Loading thread only.
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string headerText;
    bool responseQueued = false;
    uint64_t received = 0;   // body bytes handed on
    bool overLimit = false;  // the body went past the request's limit
    curl_slist* resolveList = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};  // the transfer's error buffer
    std::atomic<int64_t> sent{0};
    std::atomic<int64_t> total{0};
    std::atomic<int> resultCode{-1};
    bool answered = false;  // answered in the process: never given to the loader
    std::weak_ptr<State> self;
    // For the answer waits (WaitForURLAnswers): when the connection was
    // made and when its body last grew (0 before any), steady nanoseconds.
    int64_t madeAt = 0;
    std::atomic<int64_t> lastDataAt{0};
    // The last event is queued and a delivery that will bring it posted.
    std::atomic<bool> endPosted{false};

    void Queue(Event event);
    void QueueResponse();
    // The transfer's last event: it failed, for the reason given.
    void QueueFailure(std::string reason);
    static void Deliver(const std::shared_ptr<State>& state);
};

namespace {

std::mutex s_PosterMutex;
URLEventPoster s_Poster;
std::mutex s_HostMutex;
std::vector<std::string> s_HostAddresses;
std::mutex s_AnswererMutex;
URLAnswerer s_Answerer;

int64_t SteadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Counts the events the connections queued, for the answer waits.
std::mutex s_EventMutex;
std::condition_variable s_EventQueued;
uint64_t s_EventCount = 0;

void NoteLoaderEvent() {
    {
        std::lock_guard<std::mutex> lock(s_EventMutex);
        ++s_EventCount;
    }
    s_EventQueued.notify_all();
}

// The answer of the process's answerer for the request, if it serves it.
bool AnswerInProcess(const URLRequest& request, std::string& body) {
    URLAnswerer answerer;
    {
        std::lock_guard<std::mutex> lock(s_AnswererMutex);
        answerer = s_Answerer;
    }
    return answerer && answerer(request.url, body);
}

// The policy's added check runs in the handshake, at the leaf: OpenSSL's
// verdict on the chain so far comes in, and the check can only take it back.
int VerifyLeaf(int preverified, X509_STORE_CTX* store) {
    if (X509_STORE_CTX_get_error_depth(store) != 0) return preverified;
    const auto* request = static_cast<const URLRequest*>(curltrust::LeafCheckData(store));
    if (!request || !request->trust || !request->trust->check) return preverified;
    TrustPolicy::Leaf leaf;
    leaf.host = curltrust::HostOf(request->url);
    leaf.chainVerified = preverified == 1;
    leaf.dnsNames = curltrust::DnsNames(store);
    return curltrust::LeafVerdict(store, preverified, request->trust->check(leaf));
}

void ApplyTrust(CURL* easy, const URLRequest& request) {
    curltrust::VerifyPeer(easy);
    const TrustPolicy* trust = request.trust.get();
    if (!trust) return;
    if (trust->httpsOnly) {
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    }
    curltrust::Narrow(easy, {trust->caFile, trust->ownRoot, trust->pinnedKeys,
                             trust->check ? &curltrust::InstallLeafCheck<&VerifyLeaf> : nullptr,
                             const_cast<URLRequest*>(&request)});
}

void Post(std::function<void()> task) {
    URLEventPoster poster;
    {
        std::lock_guard<std::mutex> lock(s_PosterMutex);
        poster = s_Poster;
    }
    if (poster)
        poster(std::move(task));
    else
        RunLoop::main().post(std::move(task));
}

// The one loading thread with its multi handle.
class URLLoader {
public:
    static URLLoader& Get() {
        static URLLoader loader;
        return loader;
    }

    void Add(const std::shared_ptr<URLConnection::State>& state) {
        bool added = false;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (!m_Quit) {
                m_Adds.push_back(state);
                StartThread();
                added = true;
            }
        }
        if (added) {
            Wake();
            return;
        }
        // Loading has ended: the request fails at once.
        state->QueueFailure("Could not start the request");
    }
    void Start() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        StartThread();
    }
    void Remove(const std::shared_ptr<URLConnection::State>& state) {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_Quit) return;
            m_Removes.push_back(state);
        }
        Wake();
    }
    // Under m_Mutex.
    void DropStarting(const std::shared_ptr<URLConnection::State>& state) {
        for (size_t i = 0; i < m_Starting.size(); ++i)
            if (m_Starting[i] == state) {
                m_Starting.erase(m_Starting.begin() + long(i));
                return;
            }
    }
    int ActiveCount() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return int(m_Active.size() + m_Adds.size() + m_Starting.size());
    }
    // The transfers given to the thread and not yet dropped by it.
    std::vector<std::shared_ptr<URLConnection::State>> Transfers() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::vector<std::shared_ptr<URLConnection::State>> all(m_Adds);
        all.insert(all.end(), m_Starting.begin(), m_Starting.end());
        all.insert(all.end(), m_Active.begin(), m_Active.end());
        return all;
    }
    // Ends the loading thread and lets go of its transfers and libcurl's
    // handles, on the calling thread. With failTransfers a transfer not yet
    // ended fails (so a thread waiting on it returns); later requests fail
    // to start. Once only: a second call finds nothing to do.
    void Stop(bool failTransfers) {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_Quit) return;
            m_Quit = true;
        }
        Wake();
        if (m_Thread.joinable()) m_Thread.join();
        std::vector<std::shared_ptr<URLConnection::State>> dropped;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            dropped.swap(m_Active);
            dropped.insert(dropped.end(), m_Adds.begin(), m_Adds.end());
            m_Adds.clear();
            m_Removes.clear();
            m_Starting.clear();
        }
        // A request still waiting to be added has no handles: nothing to let go.
        for (auto& state : dropped) Detach(*state);
        if (CURLM* multi = m_Multi.exchange(nullptr)) curl_multi_cleanup(multi);
        if (!failTransfers) return;
        for (auto& state : dropped) state->QueueFailure("URL loading has stopped");
    }

private:
    // OpenSSL's own clean-up at the exit must come after this loader's
    // (the loading thread's transfers and libcurl's handles use the
    // library, and the thread's own state is freed as it ends): the library
    // registers it when first set up, which is done here, before this
    // object's teardown is registered. libcurl, set up later on the loading
    // thread, would otherwise be the first. A call with no options sets
    // nothing up (it returns at once), so one is named: the digests, cheap
    // and used anyway.
    URLLoader() { OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_DIGESTS, nullptr); }
    // At the exit the event poster and the main run loop may be gone
    // already: nothing is posted.
    ~URLLoader() { Stop(false); }

    // Under the mutex.
    void StartThread() {
        if (!m_Quit && !m_Thread.joinable()) m_Thread = std::thread([this] { Run(); });
    }

    // The loading thread waits in its poll, or, without a multi handle, on
    // the condition.
    void Wake() {
        if (CURLM* multi = m_Multi.load()) curl_multi_wakeup(multi);
        m_Changed.notify_all();
    }

    static size_t OnWrite(char* data, size_t size, size_t count, void* user) {
        auto* state = static_cast<URLConnection::State*>(user);
        const size_t bytes = size * count;
        // A short write ends the transfer (as a write error, reported as the limit).
        if (bytes > MaxBytes(*state) - std::min(state->received, MaxBytes(*state))) {
            state->overLimit = true;
            return 0;
        }
        state->received += bytes;
        state->QueueResponse();
        URLConnection::State::Event event(URLConnection::State::Event::kData);
        event.data.assign(reinterpret_cast<uint8_t*>(data), reinterpret_cast<uint8_t*>(data) + bytes);
        state->Queue(std::move(event));
        return bytes;
    }
    static uint64_t MaxBytes(const URLConnection::State& state) {
        return state.request.maxBytes ? state.request.maxBytes : kDefaultMaxResponseBytes;
    }
    static std::string OverLimitText(const URLConnection::State& state) {
        return "the response is over its limit of " + std::to_string(MaxBytes(state)) + " bytes";
    }
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* state = static_cast<URLConnection::State*>(user);
        const size_t bytes = size * count;
        const std::string line(data, bytes);
        // Each response of a redirect chain starts over.
        if (line.rfind("HTTP/", 0) == 0) state->headerText.clear();
        state->headerText += line;
        return bytes;
    }
    static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow) {
        auto* state = static_cast<URLConnection::State*>(user);
        state->sent.store(int64_t(ulnow));
        if (ultotal > 0) state->total.store(int64_t(ultotal));
        return 0;
    }

    bool Attach(URLConnection::State& state) {
        CURL* easy = curl_easy_init();
        if (!easy) return false;
        state.easy = easy;
        curl_easy_setopt(easy, CURLOPT_URL, state.request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 60L);
        // A transfer that stalls for a minute has failed.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, 60L);
        // A response that announces more than the limit fails before its body.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(MaxBytes(state)));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnWrite);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &state);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &state);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &state);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &state);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, state.errorText);
        ApplyTrust(easy, state.request);
        {
            std::lock_guard<std::mutex> lock(s_HostMutex);
            for (const std::string& entry : s_HostAddresses)
                state.resolveList = curl_slist_append(state.resolveList, entry.c_str());
        }
        if (state.resolveList) curl_easy_setopt(easy, CURLOPT_RESOLVE, state.resolveList);
        for (const auto& [name, value] : state.request.headers)
            state.headerList = curl_slist_append(state.headerList, (name + ": " + value).c_str());
        if (state.headerList) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, state.headerList);
        if (!state.request.body.empty()) {
            state.total.store(int64_t(state.request.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(state.request.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, state.request.body.data());
        }
        return curl_multi_add_handle(m_Multi, easy) == CURLM_OK;
    }
    void Detach(URLConnection::State& state) {
        if (state.easy) {
            curl_multi_remove_handle(m_Multi, state.easy);
            curl_easy_cleanup(state.easy);
            state.easy = nullptr;
        }
        if (state.headerList) curl_slist_free_all(state.headerList);
        state.headerList = nullptr;
        if (state.resolveList) curl_slist_free_all(state.resolveList);
        state.resolveList = nullptr;
    }

    // libcurl is loaded (on its first call) and set up here, on the loading
    // thread, not by the first request's caller.
    void Run() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        m_Multi.store(curl_multi_init());
        // The requests added before the handle existed could not wake its
        // poll: its first poll returns at once, as it does for a later add.
        if (CURLM* multi = m_Multi.load()) curl_multi_wakeup(multi);
        for (;;) {
            std::vector<std::shared_ptr<URLConnection::State>> adds, removes;
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                if (m_Quit) return;
                adds.swap(m_Adds);
                removes.swap(m_Removes);
                // Counted as active, and waited for, until attached or dropped.
                m_Starting = adds;
            }
            for (auto& state : removes) {
                for (size_t i = 0; i < m_Active.size(); ++i) {
                    if (m_Active[i] == state) {
                        Detach(*state);
                        std::lock_guard<std::mutex> lock(m_Mutex);
                        m_Active.erase(m_Active.begin() + long(i));
                        break;
                    }
                }
                // Still waiting to be added: drop it there.
                for (size_t i = 0; i < adds.size(); ++i) {
                    if (adds[i] != state) continue;
                    adds.erase(adds.begin() + long(i--));
                    std::lock_guard<std::mutex> lock(m_Mutex);
                    DropStarting(state);
                }
            }
            for (auto& state : adds) {
                if (Attach(*state)) {
                    std::lock_guard<std::mutex> lock(m_Mutex);
                    m_Active.push_back(state);
                    DropStarting(state);
                } else {
                    Detach(*state);
                    // Its failure is posted before it stops being waited for.
                    state->QueueFailure("Could not start the request");
                    std::lock_guard<std::mutex> lock(m_Mutex);
                    DropStarting(state);
                }
            }
            int running = 0;
            curl_multi_perform(m_Multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(m_Multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                URLConnection::State* raw = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
                const CURLcode result = msg->data.result;
                for (size_t i = 0; i < m_Active.size(); ++i) {
                    if (m_Active[i].get() != raw) continue;
                    std::shared_ptr<URLConnection::State> state = m_Active[i];
                    state->resultCode.store(int(result));
                    if (result == CURLE_OK) {
                        state->QueueResponse();
                        state->Queue(URLConnection::State::Event(URLConnection::State::Event::kFinish));
                    } else if (state->overLimit || result == CURLE_FILESIZE_EXCEEDED) {
                        state->QueueFailure(OverLimitText(*state));
                    } else if (const char* refused = curltrust::RefusedCertificateText(msg->easy_handle, result,
                                                                                       state->errorText)) {
                        state->QueueFailure(refused);
                    } else {
                        state->QueueFailure(curl_easy_strerror(result));
                    }
                    Detach(*state);
                    std::lock_guard<std::mutex> lock(m_Mutex);
                    m_Active.erase(m_Active.begin() + long(i));
                    break;
                }
            }
            if (m_Multi.load()) {
                curl_multi_poll(m_Multi, nullptr, 0, 1000, nullptr);
            } else {
                // No libcurl: every request fails to start.
                std::unique_lock<std::mutex> lock(m_Mutex);
                m_Changed.wait_for(lock, std::chrono::seconds(1),
                                   [this] { return m_Quit || !m_Adds.empty() || !m_Removes.empty(); });
            }
        }
    }

    // Made by the loading thread before it first looks for work.
    std::atomic<CURLM*> m_Multi{nullptr};
    std::condition_variable m_Changed;
    std::mutex m_Mutex;
    // m_Active is the loading thread's; it changes under the mutex, which
    // the count also takes.
    std::vector<std::shared_ptr<URLConnection::State>> m_Adds, m_Removes, m_Active;
    // Taken from m_Adds by the loading thread and not yet attached or dropped.
    std::vector<std::shared_ptr<URLConnection::State>> m_Starting;
    bool m_Quit = false;
    std::thread m_Thread;
};

}  // namespace

void SetURLEventPoster(URLEventPoster poster) {
    std::lock_guard<std::mutex> lock(s_PosterMutex);
    s_Poster = std::move(poster);
}

void URLConnection::State::QueueResponse() {
    if (responseQueued) return;
    responseQueued = true;
    Event event(Event::kResponse);
    long status = 0;
    curl_off_t length = -1;
    if (easy) {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    }
    event.status = int(status);
    event.length = int64_t(length);
    event.text = headerText;
    Queue(std::move(event));
}

void URLConnection::State::QueueFailure(std::string reason) {
    Event event(Event::kFail);
    event.text = std::move(reason);
    Queue(std::move(event));
}

void URLConnection::State::Queue(Event event) {
    bool post = false;
    const bool last = event.kind == Event::kFinish || event.kind == Event::kFail;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (cancelled) return;
        if (last) ended = true;
        if (event.kind == Event::kData) lastDataAt.store(SteadyNanoseconds());
        // Neighbouring data events become one.
        if (event.kind == Event::kData && !events.empty() && events.back().kind == Event::kData)
            events.back().data.insert(events.back().data.end(), event.data.begin(), event.data.end());
        else
            events.push_back(std::move(event));
        if (!postPending) {
            postPending = true;
            post = true;
        }
    }
    changed.notify_all();
    if (post) {
        std::weak_ptr<State> weak = self;
        Post([weak] {
            if (std::shared_ptr<State> state = weak.lock()) Deliver(state);
        });
    }
    if (last) endPosted.store(true);
    NoteLoaderEvent();
}

void URLConnection::State::Deliver(const std::shared_ptr<State>& state) {
    std::lock_guard<std::recursive_mutex> deliveryLock(state->delivery);
    for (;;) {
        Event event;
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            state->postPending = false;
            if (state->cancelled || state->events.empty()) return;
            event = std::move(state->events.front());
            state->events.pop_front();
            if (state->ended && state->events.empty()) state->finished = true;
        }
        state->changed.notify_all();
        URLConnectionDelegate* delegate = state->delegate;
        switch (event.kind) {
            case Event::kResponse:
                delegate->DidReceiveResponse(event.status, event.text, event.length);
                break;
            case Event::kData:
                delegate->DidReceiveData(event.data.data(), event.data.size());
                break;
            case Event::kFinish:
                delegate->DidFinishLoading();
                break;
            case Event::kFail:
                delegate->DidFail(event.text);
                break;
        }
    }
}

URLConnection::URLConnection(URLRequest request, URLConnectionDelegate* delegate)
    : m_State(std::make_shared<State>()) {
    m_State->request = std::move(request);
    m_State->delegate = delegate;
    m_State->self = m_State;
    m_State->madeAt = SteadyNanoseconds();
    std::string body;
    if (AnswerInProcess(m_State->request, body)) {
        m_State->answered = true;
        // Delivered as a file's answer is: no status, the body, the end.
        State::Event response(State::Event::kResponse);
        response.length = int64_t(body.size());
        m_State->Queue(std::move(response));
        State::Event data(State::Event::kData);
        data.data.assign(body.begin(), body.end());
        m_State->Queue(std::move(data));
        m_State->resultCode.store(0);
        m_State->Queue(State::Event(State::Event::kFinish));
        return;
    }
    URLLoader::Get().Add(m_State);
}

URLConnection::~URLConnection() { Cancel(); }

void URLConnection::Cancel() {
    {
        // Waits for a delivery running on another thread.
        std::lock_guard<std::recursive_mutex> deliveryLock(m_State->delivery);
        std::lock_guard<std::mutex> lock(m_State->mutex);
        if (m_State->cancelled) return;
        m_State->cancelled = true;
        m_State->events.clear();
    }
    m_State->changed.notify_all();
    if (!m_State->answered) URLLoader::Get().Remove(m_State);
}

void URLConnection::DeliverEvents() { State::Deliver(m_State); }

void URLConnection::WaitForEvents() {
    std::unique_lock<std::mutex> lock(m_State->mutex);
    m_State->changed.wait(lock, [&] {
        return m_State->cancelled || !m_State->events.empty() || m_State->finished;
    });
}

bool URLConnection::IsFinished() const {
    std::lock_guard<std::mutex> lock(m_State->mutex);
    return m_State->finished;
}

bool URLConnection::IsCancelled() const {
    std::lock_guard<std::mutex> lock(m_State->mutex);
    return m_State->cancelled;
}

void URLConnection::GetUploadProgress(int64_t& sent, int64_t& total) const {
    sent = m_State->sent.load();
    total = m_State->total.load();
}

int URLConnection::ResultCode() const { return m_State->resultCode.load(); }

int GetActiveURLConnectionCount() { return URLLoader::Get().ActiveCount(); }

void WaitForURLAnswers(std::chrono::milliseconds allowance, std::chrono::milliseconds quiet,
                       std::chrono::milliseconds grace) {
    const int64_t allowed = std::chrono::duration_cast<std::chrono::nanoseconds>(allowance).count();
    const int64_t quietFor = std::chrono::duration_cast<std::chrono::nanoseconds>(quiet).count();
    const int64_t called = SteadyNanoseconds();
    const int64_t graceEnd = called + std::chrono::duration_cast<std::chrono::nanoseconds>(grace).count();
    for (;;) {
        uint64_t seen;
        {
            std::lock_guard<std::mutex> lock(s_EventMutex);
            seen = s_EventCount;
        }
        // The earliest moment a transfer still waited for stops being so.
        int64_t until = 0;
        const int64_t now = SteadyNanoseconds();
        for (const std::shared_ptr<URLConnection::State>& state : URLLoader::Get().Transfers()) {
            if (state->endPosted.load()) continue;
            {
                std::lock_guard<std::mutex> lock(state->mutex);
                if (state->cancelled) continue;
            }
            int64_t end = state->madeAt + allowed;
            if (end <= now) end = graceEnd;
            // A body coming in pieces is the network's pace: it is waited
            // for only while its pieces come close together.
            if (const int64_t data = state->lastDataAt.load(); data != 0) end = std::min(end, data + quietFor);
            if (end <= now) continue;
            until = until == 0 ? end : std::min(until, end);
        }
        if (until == 0) return;
        std::unique_lock<std::mutex> lock(s_EventMutex);
        s_EventQueued.wait_for(lock, std::chrono::nanoseconds(until - now), [&] { return s_EventCount != seen; });
    }
}

void StartURLLoading() { URLLoader::Get().Start(); }

void StopURLLoading() { URLLoader::Get().Stop(true); }

void SetURLAnswerer(URLAnswerer answerer) {
    std::lock_guard<std::mutex> lock(s_AnswererMutex);
    s_Answerer = std::move(answerer);
}

void SetURLHostAddresses(std::vector<std::string> entries) {
    std::lock_guard<std::mutex> lock(s_HostMutex);
    s_HostAddresses = std::move(entries);
}

}  // namespace host
