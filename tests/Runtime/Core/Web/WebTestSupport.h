#pragma once
// Builders of web streams, a scratch folder, an HTTP server on 127.0.0.1 and
// a frame driver that delivers URL events on the test's thread.
#include <httplib.h>
#include <lzma.h>
#include <sys/stat.h>

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Host/HostSystem.h"
#include "Platform/Host/URLConnection.h"
#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Misc/Screenshot.h"
#include "Runtime/Core/Web/PreloadManager.h"
#include "Runtime/Core/Web/WebStream.h"

namespace webtest {

using Bytes = std::vector<uint8_t>;

inline void PutU32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}
inline void PutString(Bytes& out, const std::string& s) {
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
}
inline Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }
inline std::string Str(const EngineString& s) { return std::string(s.data(), s.size()); }
inline std::string Str(const char* s) { return s ? std::string(s) : std::string(); }

struct ContainedFile {
    std::string name;
    Bytes data;
};

// The uncompressed body: directory (count, then name, offset, size per file) and the files.
inline Bytes MakeBody(const std::vector<ContainedFile>& files) {
    Bytes directory;
    PutU32(directory, uint32_t(files.size()));
    size_t dirSize = 4;
    for (const ContainedFile& f : files) dirSize += f.name.size() + 1 + 8;
    uint32_t offset = uint32_t(dirSize);
    for (const ContainedFile& f : files) {
        PutString(directory, f.name);
        PutU32(directory, offset);
        PutU32(directory, uint32_t(f.data.size()));
        offset += uint32_t(f.data.size());
    }
    for (const ContainedFile& f : files) directory.insert(directory.end(), f.data.begin(), f.data.end());
    return directory;
}

// A raw LZMA1 body behind the 13-byte header that carries the real size.
inline Bytes CompressLzma(const Bytes& body, uint32_t dictionarySize = 1 << 16, bool endMarker = false) {
    lzma_options_lzma options;
    lzma_lzma_preset(&options, 1);
    options.dict_size = dictionarySize;
    options.ext_flags = endMarker ? LZMA_LZMA1EXT_ALLOW_EOPM : 0;
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    lzma_stream strm = LZMA_STREAM_INIT;
    if (lzma_raw_encoder(&strm, filters) != LZMA_OK) return {};
    Bytes coded(body.size() + body.size() / 2 + 4096);
    strm.next_in = body.data();
    strm.avail_in = body.size();
    strm.next_out = coded.data();
    strm.avail_out = coded.size();
    lzma_ret ret;
    do ret = lzma_code(&strm, LZMA_FINISH);
    while (ret == LZMA_OK);
    coded.resize(coded.size() - strm.avail_out);
    lzma_end(&strm);
    Bytes out;
    out.push_back(uint8_t((options.pb * 5 + options.lp) * 9 + options.lc));
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(dictionarySize >> (8 * i)));
    const uint64_t size = body.size();
    for (int i = 0; i < 8; ++i) out.push_back(uint8_t(size >> (8 * i)));
    out.insert(out.end(), coded.begin(), coded.end());
    return out;
}

struct StreamOptions {
    bool compressed = true;
    uint32_t version = 2;
    uint32_t readyLevelCount = 1;
    std::vector<uint32_t> levelEnds;  // empty: one level ending at the body's end
    int64_t completeSizeAdjust = 0;   // added to the true complete size
    uint32_t dictionarySize = 1 << 16;
    bool endMarker = false;

    StreamOptions& Stored() { compressed = false; return *this; }
    StreamOptions& Version(uint32_t v) { version = v; return *this; }
    StreamOptions& Ready(uint32_t n) { readyLevelCount = n; return *this; }
    StreamOptions& Levels(std::vector<uint32_t> ends) { levelEnds = std::move(ends); return *this; }
    StreamOptions& CompleteSizeAdjust(int64_t d) { completeSizeAdjust = d; return *this; }
    StreamOptions& Dictionary(uint32_t size, bool marker) { dictionarySize = size; endMarker = marker; return *this; }
};

// A whole web stream: header, then the LZMA or stored body.
inline Bytes MakeWebStream(const std::vector<ContainedFile>& files, const StreamOptions& o = {}) {
    const Bytes body = MakeBody(files);
    const Bytes payload = o.compressed ? CompressLzma(body, o.dictionarySize, o.endMarker) : body;
    std::vector<uint32_t> levels = o.levelEnds;
    if (levels.empty()) levels.push_back(uint32_t(body.size()));
    Bytes header;
    PutString(header, o.compressed ? "OrvanWeb" : "OrvanRaw");
    PutU32(header, o.version);
    PutString(header, "first");
    PutString(header, "4.7.2f1");
    PutU32(header, 0);
    const size_t headerSizeAt = header.size();
    PutU32(header, 0);
    PutU32(header, o.readyLevelCount);
    PutU32(header, uint32_t(levels.size()));
    for (uint32_t end : levels) {
        PutU32(header, 0);
        PutU32(header, end);
    }
    const size_t completeAt = header.size();
    if (o.version >= 2) PutU32(header, 0);
    if (o.version >= 3) PutU32(header, 0);
    const uint32_t headerSize = uint32_t(header.size());
    for (int i = 0; i < 4; ++i) header[headerSizeAt + size_t(i)] = uint8_t(headerSize >> (24 - 8 * i));
    if (o.version >= 2) {
        const uint32_t complete = uint32_t(int64_t(headerSize + payload.size()) + o.completeSizeAdjust);
        for (int i = 0; i < 4; ++i) header[completeAt + size_t(i)] = uint8_t(complete >> (24 - 8 * i));
    }
    header.insert(header.end(), payload.begin(), payload.end());
    return header;
}

inline Bytes Pattern(size_t size, uint32_t seed) {
    Bytes out(size);
    uint32_t x = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        out[i] = uint8_t((x >> 16) % 7 + 'a');  // compressible, not constant
    }
    return out;
}

// A fresh folder under $ORVAN_TEST_TMP, removed afterwards.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* tag) {
        const char* base = std::getenv("ORVAN_TEST_TMP");
        std::string root = base && *base ? base : "/tmp";
        std::filesystem::create_directories(root);
        std::string pattern = root + "/" + tag + "-XXXXXX";
        if (mkdtemp(pattern.data())) m_Path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!m_Path.empty()) std::filesystem::remove_all(m_Path, ignored);
    }
    const std::string& Path() const { return m_Path; }
    std::string operator/(const std::string& rest) const { return m_Path + "/" + rest; }

private:
    std::string m_Path;
};

inline void WriteFile(const std::string& path, const Bytes& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}
inline Bytes ReadFile(const std::string& path) {
    Bytes out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.insert(out.end(), buffer, buffer + n);
    std::fclose(f);
    return out;
}

// An HTTP server on 127.0.0.1 with an ephemeral port: scripted replies by
// path, every request recorded.
class TestServer {
public:
    struct Request {
        std::string path;
        std::string method;
        std::multimap<std::string, std::string> headers;
        std::string body;
    };

    TestServer() {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            Reply reply;
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                Request r{req.path, req.method, {}, req.body};
                for (const auto& [k, v] : req.headers) r.headers.emplace(k, v);
                m_Requests.push_back(r);
                auto it = m_Replies.find(req.path);
                if (it == m_Replies.end()) {
                    res.status = 404;
                    return;
                }
                reply = it->second;
            }
            res.status = reply.status;
            if (reply.truncateTo >= 0) {
                // Announces the whole length, sends only part, then closes.
                const std::string body = reply.body;
                const size_t cut = size_t(reply.truncateTo);
                res.set_content_provider(body.size(), "application/octet-stream",
                                         [body, cut](size_t offset, size_t, httplib::DataSink& sink) {
                                             if (offset >= cut) return false;
                                             sink.write(body.data() + offset, cut - offset);
                                             return true;
                                         });
            } else if (reply.chunked) {
                const std::string body = reply.body;
                res.set_chunked_content_provider("application/octet-stream",
                                                 [body](size_t offset, httplib::DataSink& sink) {
                                                     if (offset < body.size()) {
                                                         sink.write(body.data() + offset,
                                                                    std::min<size_t>(4096, body.size() - offset));
                                                     } else {
                                                         sink.done();
                                                     }
                                                     return true;
                                                 });
            } else {
                res.set_content(reply.body, "application/octet-stream");
            }
        };
        // One request per connection, so stopping never waits for an idle one.
        m_Server.set_keep_alive_max_count(1);
        m_Server.Get(".*", handler);
        m_Server.Post(".*", handler);
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        while (!m_Server.is_running()) std::this_thread::yield();
    }
    ~TestServer() {
        m_Server.stop();
        if (m_Thread.joinable()) m_Thread.join();
    }

    struct Reply {
        int status = 200;
        std::string body;
        int64_t truncateTo = -1;
        bool chunked = false;
    };
    void Set(const std::string& path, const Bytes& body, int status = 200) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Replies[path] = Reply{status, std::string(body.begin(), body.end()), -1, false};
    }
    void SetReply(const std::string& path, const Reply& reply) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Replies[path] = reply;
    }
    std::vector<Request> Requests() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Requests;
    }
    std::string URL(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }

private:
    httplib::Server m_Server;
    int m_Port = 0;
    std::thread m_Thread;
    std::mutex m_Mutex;
    std::map<std::string, Reply> m_Replies;
    std::vector<Request> m_Requests;
};

// Stands in for the main thread's run loop: URL events are queued here and
// run by Frame(), which then does what the player loop and the present hook
// do for downloads and screenshots.
class FrameDriver {
public:
    FrameDriver() {
        host::SetURLEventPoster([this](std::function<void()> task) {
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                m_Tasks.push_back(std::move(task));
            }
            m_Wake.notify_all();
        });
    }
    ~FrameDriver() { host::SetURLEventPoster(nullptr); }

    // One frame: the delivered events, the web streams, the finished loads and the present.
    void Frame() {
        std::deque<std::function<void()>> tasks;
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            // Lets the other threads move on; no result depends on how long.
            m_Wake.wait_for(lock, std::chrono::milliseconds(20), [&] { return !m_Tasks.empty(); });
            tasks.swap(m_Tasks);
        }
        for (auto& task : tasks) task();
        UpdateAllWebStreams();
        GetPreloadManager().Pump();
        if (IsScreenshotPending()) TakePendingScreenshot();
        ++m_Frames;
    }
    // Frames until the condition holds; false when it never did.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    int Frames() const { return m_Frames; }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<std::function<void()>> m_Tasks;
    int m_Frames = 0;
};

// Points the Library folder (and so the disk cache) at a scratch folder.
class ScopedHome {
public:
    explicit ScopedHome(const std::string& home) : m_Old(host::GetHomeFolder()) { host::SetHomeFolder(home); }
    ~ScopedHome() { host::SetHomeFolder(m_Old); }

private:
    std::string m_Old;
};

}  // namespace webtest
