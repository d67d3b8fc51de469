#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Host/TrustPolicy.h"

namespace host {

// The most bytes a response body may bring when the request names no limit.
inline constexpr uint64_t kDefaultMaxResponseBytes = uint64_t(64) << 20;

// One request of the platform's URL loading: http, https or file.
struct URLRequest {
    std::string url;
    // A response announced or grown past this many body bytes fails ("the
    // response is over its limit of N bytes"); 0 takes the default.
    uint64_t maxBytes = 0;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<uint8_t> body;  // sent (as a POST) when not empty
    TrustPolicyRef trust;       // how an https server is trusted beyond the client's own verification
};

// Told what happens to a connection, on the thread that delivers its events.
class URLConnectionDelegate {
public:
    virtual ~URLConnectionDelegate() = default;
    // Once the response's headers are in: the status (0 for file URLs), the
    // header text and the content length (-1 when unknown).
    virtual void DidReceiveResponse(int status, const std::string& headers, int64_t contentLength) = 0;
    virtual void DidReceiveData(const uint8_t* bytes, size_t length) = 0;
    virtual void DidFinishLoading() = 0;
    virtual void DidFail(const std::string& error) = 0;
};

// How a connection gets its events onto the delivering thread: the task runs
// DeliverEvents. The default posts to the main run loop.
using URLEventPoster = std::function<void(std::function<void()> task)>;
void SetURLEventPoster(URLEventPoster poster);  // null restores the default

// One transfer, run by the process's single URL-loading thread (one libcurl
// multi handle). Received bytes are handed on as they arrive; nothing is
// reserved for an announced length.
class URLConnection {
public:
    URLConnection(URLRequest request, URLConnectionDelegate* delegate);
    ~URLConnection();  // cancels
    URLConnection(const URLConnection&) = delete;
    URLConnection& operator=(const URLConnection&) = delete;

    // No event is delivered after this returns.
    void Cancel();
    // Runs the delegate for every event that arrived; on the delivering thread.
    void DeliverEvents();
    // Blocks until an event is waiting (or the connection ended and all were delivered).
    void WaitForEvents();
    bool IsFinished() const;  // the last event (finish or failure) was delivered
    bool IsCancelled() const;
    // Body bytes sent so far and in all.
    void GetUploadProgress(int64_t& sent, int64_t& total) const;
    // The transfer's result code (0 once it ended well, -1 before it ended).
    int ResultCode() const;

    struct State;

private:
    std::shared_ptr<State> m_State;
};

// Connections the loading thread is running (tests).
int GetActiveURLConnectionCount();

// Waits (in real time) until every connection given to the loading thread
// has ended, but for those that cannot be had soon: one made more than the
// allowance ago, and one whose body is coming in pieces with no piece for
// the quiet time; at once when nothing is loading. A headless run on
// the virtual clock waits so before each refresh: an answer that comes
// while the frame's time passes lands on the same frame on every machine,
// however busy; a slow or silent server still lets time go on, so a request
// left unanswered still times out. A connection past its allowance is still
// waited for the grace, counted from the call (0: not at all).
void WaitForURLAnswers(std::chrono::milliseconds allowance, std::chrono::milliseconds quiet,
                       std::chrono::milliseconds grace = std::chrono::milliseconds(0));

// Starts the URL-loading thread ahead of the first connection: it loads and
// sets up libcurl in the background, so the first connection does not wait
// for that. A connection starts the thread itself when it was not started.
void StartURLLoading();

// Ends the URL-loading thread for good, waiting for it: the transfers not
// yet ended fail ("URL loading has stopped"), and a connection made
// afterwards fails at once. The engine calls it at the quit, before it lets
// go of its memory, which that thread's allocations go through.
void StopURLLoading();

// Host names every later connection resolves to a given address, as
// "HOST:PORT:ADDRESS" entries (headless runs and tests serve names on the
// loopback); empty for none.
void SetURLHostAddresses(std::vector<std::string> entries);

// Answers a request in the process instead of loading it: true with the
// body when the request's address is one the answerer serves. A headless
// run's stand-ins for outside servers answer this way; null for none.
using URLAnswerer = std::function<bool(const std::string& url, std::string& body)>;
void SetURLAnswerer(URLAnswerer answerer);

}  // namespace host
