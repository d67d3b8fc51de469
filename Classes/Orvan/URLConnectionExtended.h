#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Host/URLConnection.h"
#include "Platform/Host/Value.h"

// The platform's operation queue: operations run one after another, in the
// order they were added, on a thread of the queue's own.
class OperationQueue {
public:
    OperationQueue();
    ~OperationQueue();  // waits for the operations added before
    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

    void addOperation(std::function<void()> operation);
    void waitUntilAllOperationsAreFinished();

private:
    void Run();

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::deque<std::function<void()>> m_Operations;
    bool m_Running = false;
    bool m_Quit = false;
    std::thread m_Thread;
};

struct URLResponse {
    int status = 0;               // 0 for file URLs and when nothing answered
    std::string headers;          // the response's header text
    int64_t expectedLength = -1;  // -1 when unknown
};

// The request performed on the calling thread: the response, the received
// bytes and the error text (empty on success), as the platform gives them.
void SendSynchronousRequest(const host::URLRequest& request, URLResponse& response, std::vector<uint8_t>& data,
                            std::string& error);

// Adds an operation to the queue that performs the request synchronously on
// the queue's thread, then calls the handler there with the response, the
// data and the error, in that order. Request and handler are kept by the
// operation until it has run.
void customSendAsynchronousRequest(
    host::URLRequest request, OperationQueue& queue,
    std::function<void(const URLResponse&, const std::vector<uint8_t>&, const std::string& error)> handler);

// A new platform dictionary with every header: the name as key, the value as
// object.
host::Value HeaderMapToDictionary(const std::map<std::string, std::string>& headers);
