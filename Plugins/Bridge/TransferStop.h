#pragma once
// The exit's stop for the plug-ins' own transfers (push, cloud copies,
// pictures, telemetry): once the exit has given the uploads their time, it
// stops every transfer still running and joins its thread before the
// engine takes down what the thread touches. A stopped transfer gives up
// at its next progress tick (libcurl ticks about once a second even while
// the peer says nothing), and one started after the stop gives up at once;
// either ends as a failed transfer (CURLE_ABORTED_BY_CALLBACK), which each
// plug-in already handles as an unreachable server (the copy kept for the
// next launch, the envelope left in the cache).
#include <curl/curl.h>

#include <atomic>

namespace plugins {

inline std::atomic<bool>& TransfersStoppedFlag() {
    static std::atomic<bool> stopped{false};
    return stopped;
}

inline bool TransfersStopped() { return TransfersStoppedFlag().load(std::memory_order_acquire); }

// The exit's stop; AllowTransfers undoes it (tests, which go on after an exit).
inline void StopTransfers() { TransfersStoppedFlag().store(true, std::memory_order_release); }
inline void AllowTransfers() { TransfersStoppedFlag().store(false, std::memory_order_release); }

inline int AbortOnceStopped(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return TransfersStopped() ? 1 : 0; }

// Lets the exit's stop end this transfer.
inline void EndWithTheExit(CURL* curl) {
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &AbortOnceStopped);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, nullptr);
}

}  // namespace plugins
