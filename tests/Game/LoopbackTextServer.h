#pragma once
// Serves texts by path on 127.0.0.1 and records what it was asked for.
#include <httplib.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gametest {

class TextServer {
public:
    TextServer() {
        server.set_keep_alive_max_count(1);
        server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard<std::mutex> lock(mutex);
            ++asked;
            paths.push_back(request.target);
            const auto found = texts.find(request.path);
            if (found == texts.end()) {
                response.status = 404;
                return;
            }
            response.set_content(found->second, "text/plain");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    ~TextServer() {
        server.stop();
        thread.join();
    }
    void Serve(const std::string& path, const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex);
        texts[path] = text;
    }
    void Drop(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        texts.erase(path);
    }
    int Asked() {
        std::lock_guard<std::mutex> lock(mutex);
        return asked;
    }
    // Each request's path and query, in order.
    std::vector<std::string> Paths() {
        std::lock_guard<std::mutex> lock(mutex);
        return paths;
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

private:
    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::map<std::string, std::string> texts;
    std::vector<std::string> paths;
    int asked = 0;
};

}  // namespace gametest
