#include "Classes/Orvan/URLConnectionExtended.h"

#include <utility>

OperationQueue::OperationQueue() : m_Thread([this] { Run(); }) {}

OperationQueue::~OperationQueue() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Quit = true;
    }
    m_Changed.notify_all();
    m_Thread.join();
}

void OperationQueue::addOperation(std::function<void()> operation) {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Operations.push_back(std::move(operation));
    }
    m_Changed.notify_all();
}

void OperationQueue::waitUntilAllOperationsAreFinished() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Changed.wait(lock, [this] { return m_Operations.empty() && !m_Running; });
}

void OperationQueue::Run() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;) {
        m_Changed.wait(lock, [this] { return m_Quit || !m_Operations.empty(); });
        if (m_Operations.empty()) return;  // quitting with nothing left
        std::function<void()> operation = std::move(m_Operations.front());
        m_Operations.pop_front();
        m_Running = true;
        lock.unlock();
        operation();
        lock.lock();
        m_Running = false;
        m_Changed.notify_all();
    }
}

namespace {

class CollectingDelegate final : public host::URLConnectionDelegate {
public:
    CollectingDelegate(URLResponse& response, std::vector<uint8_t>& data, std::string& error)
        : m_Response(response), m_Data(data), m_Error(error) {}
    void DidReceiveResponse(int status, const std::string& headers, int64_t contentLength) override {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Response.status = status;
        m_Response.headers = headers;
        m_Response.expectedLength = contentLength;
    }
    void DidReceiveData(const uint8_t* bytes, size_t length) override {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Data.insert(m_Data.end(), bytes, bytes + length);
    }
    void DidFinishLoading() override {}
    void DidFail(const std::string& error) override {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Error = error.empty() ? "unknown error" : error;
    }

private:
    std::mutex m_Mutex;
    URLResponse& m_Response;
    std::vector<uint8_t>& m_Data;
    std::string& m_Error;
};

}  // namespace

void SendSynchronousRequest(const host::URLRequest& request, URLResponse& response, std::vector<uint8_t>& data,
                            std::string& error) {
    response = URLResponse();
    data.clear();
    error.clear();
    CollectingDelegate delegate(response, data, error);
    host::URLConnection connection(request, &delegate);
    // The events are delivered here, on the calling thread, until the last.
    while (!connection.IsFinished() && !connection.IsCancelled()) {
        connection.WaitForEvents();
        connection.DeliverEvents();
    }
}

void customSendAsynchronousRequest(
    host::URLRequest request, OperationQueue& queue,
    std::function<void(const URLResponse&, const std::vector<uint8_t>&, const std::string&)> handler) {
    queue.addOperation([request = std::move(request), handler = std::move(handler)] {
        URLResponse response;
        std::vector<uint8_t> data;
        std::string error;
        SendSynchronousRequest(request, response, data, error);
        if (handler) handler(response, data, error);
    });
}

host::Value HeaderMapToDictionary(const std::map<std::string, std::string>& headers) {
    host::Value::Dictionary entries;
    entries.reserve(headers.size());
    for (const auto& [name, value] : headers) entries.emplace_back(name, host::Value::String(value));
    return host::Value::MakeDictionary(std::move(entries));
}
