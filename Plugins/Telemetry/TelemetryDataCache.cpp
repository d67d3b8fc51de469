#include "Plugins/Telemetry/TelemetryDataCache.h"

#include <pthread.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "Platform/Host/PropertyList.h"
#include "Plugins/Telemetry/TelemetryCodecs.h"
#include "Plugins/Telemetry/TelemetryError.h"
#include "Plugins/Telemetry/TelemetryLogging.h"
#include "Plugins/Telemetry/TelemetryPath.h"
#include "Plugins/Telemetry/TelemetryQueries.h"

namespace fs = std::filesystem;

namespace {

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The temporary file a write of "active.data" makes before its rename.
bool IsCurrentDataTemporary(const std::string& name) {
    const std::string prefix = std::string(TelemetryDataCache::kCurrentFile) + ".tmp.";
    return name.compare(0, prefix.size(), prefix) == 0;
}

bool NotInitialised(TelemetryDebugChannel* channel, const char* message) {
    TelemetryLogToChannel(channel, message);
    TelemetryError::setLastError(kTelemetryErrorNotInitialised);
    return false;
}

}  // namespace

// The events' envelope is written again at every event, often several in one
// frame (a run's start logs three), and each write waits for the disk's
// sync: that wait is a writer thread's, not the main thread's. A thread runs
// only while envelopes wait to be written and then ends; before the process
// forks, the writes under way end (the child has none of their threads).
// The thread frees what it holds through the engine's allocators as it
// ends, after it has said it is idle, so it is joined, never left to end by
// itself: by the next hand-over, a wait, a drop and the writer's end. The
// exit's wait for the envelope is its last join, before the engine's
// memory goes.
class TelemetryDataCache::CurrentDataWriter {
public:
    CurrentDataWriter() : m_State(std::make_shared<State>()) { Writers().add(m_State); }
    ~CurrentDataWriter() {
        wait();  // the pending envelope is written first
        Writers().remove(m_State);
    }

    void hand(std::string path, std::string bytes) {
        {
            std::lock_guard<std::mutex> lock(m_State->mutex);
            m_State->pending = Job{std::move(path), std::move(bytes)};
            if (m_State->running) {
                m_State->changed.notify_all();
                return;
            }
            m_State->running = true;
        }
        // The thread of the writes before has written its last envelope.
        join();
        m_Thread = std::thread(&State::run, m_State);
    }
    // The pending envelope is dropped; a write under way ends first.
    void drop() {
        {
            std::unique_lock<std::mutex> lock(m_State->mutex);
            m_State->pending.reset();
            m_State->changed.wait(lock, [this] { return !m_State->running; });
        }
        join();
    }
    void wait() {
        m_State->waitIdle();
        join();
    }

private:
    void join() {
        if (m_Thread.joinable()) m_Thread.join();
    }

    struct Job {
        std::string path, bytes;
    };
    // Shared with the thread, which may still be leaving when the cache is gone.
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        std::optional<Job> pending;
        bool running = false;

        static void run(std::shared_ptr<State> self) {
            pthread_setname_np(pthread_self(), kWriterThreadName);
            std::unique_lock<std::mutex> lock(self->mutex);
            while (self->pending) {
                Job job = std::move(*self->pending);
                self->pending.reset();
                lock.unlock();
                host::WriteFileAtomically(job.path, job.bytes);
                lock.lock();
            }
            self->running = false;
            self->changed.notify_all();
        }
        void waitIdle() {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [this] { return !running; });
        }
    };
    // The live writers, drained before a fork.
    class WriterList {
    public:
        WriterList() { pthread_atfork(&WriterList::beforeFork, nullptr, nullptr); }
        void add(const std::shared_ptr<State>& state) {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_States.push_back(state);
        }
        void remove(const std::shared_ptr<State>& state) {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_States.erase(std::remove(m_States.begin(), m_States.end(), state), m_States.end());
        }

    private:
        static void beforeFork() {
            WriterList& list = Writers();
            std::lock_guard<std::mutex> lock(list.m_Mutex);
            for (const std::shared_ptr<State>& state : list.m_States) state->waitIdle();
        }
        std::mutex m_Mutex;
        std::vector<std::shared_ptr<State>> m_States;
    };
    static WriterList& Writers() {
        static WriterList* list = new WriterList;  // never destroyed: a fork may come at the exit
        return *list;
    }

    std::shared_ptr<State> m_State;
    std::thread m_Thread;  // the writes' thread, joined before the next one starts
};

TelemetryDataCache::TelemetryDataCache(TelemetryDebugChannel* channel) : m_DebugChannel(channel) {
    m_SaveDirectory = getCacheFolder();
    std::error_code ec;
    fs::create_directories(m_SaveDirectory, ec);
}

TelemetryDataCache::~TelemetryDataCache() {
    m_CurrentWriter.reset();
    m_CacheList.clear();
}

void TelemetryDataCache::waitForCurrentDataWrite() {
    if (m_CurrentWriter) m_CurrentWriter->wait();
}

std::string TelemetryDataCache::getCacheFolder() {
    TelemetryPath::relocateLegacyFile("kwtmetricscache", "Metrics", "Cache");
    return TelemetryPath::persistentSavePathForComponent("Metrics") + "/Cache";
}

void TelemetryDataCache::initialiseCacheList() {
    // A write of the current envelope cut short by the process's end leaves
    // its temporary file: the renamed file before it is the one that counts.
    std::error_code ec;
    for (fs::directory_iterator it(m_SaveDirectory, ec), end; !ec && it != end; it.increment(ec))
        if (IsCurrentDataTemporary(it->path().filename().string())) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    manageCachedFiles(0);
    m_CacheList = getCachedFileList();
}

std::vector<std::string> TelemetryDataCache::getCachedFileList() const {
    // The writer's temporary file is no cache file.
    if (m_CurrentWriter) m_CurrentWriter->wait();
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(m_SaveDirectory, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name == ".DS_Store" || name == kCurrentFile || name == kPingFile) continue;
        if (IsCurrentDataTemporary(name)) continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
    return names;
}

void TelemetryDataCache::manageCachedFiles(uint32_t adding) {
    std::vector<std::string> names = getCachedFileList();
    if (names.size() < size_t(m_CacheFileMaximum)) return;
    int64_t excess = int64_t(adding) + int64_t(names.size()) - m_CacheFileMaximum;
    for (int64_t i = 0; i < excess; ++i) {
        std::error_code ec;
        fs::remove(getCachedFilePath(names[i]), ec);
        dropFromList(names[i]);
    }
}

std::string TelemetryDataCache::cacheData(const std::string& envelope) {
    auto ms = static_cast<unsigned long>(std::floor(TelemetryWallClockSeconds() * 1000.0));
    auto crc = static_cast<unsigned long>(TelemetryCrc::generateFromString(envelope));
    std::string name = std::to_string(ms) + "." + std::to_string(crc);
    {
        // In place: the name's checksum catches a torn write.
        std::ofstream out(getCachedFilePath(name), std::ios::binary | std::ios::trunc);
        out << envelope;
    }
    manageCachedFiles(0);
    m_CacheList = getCachedFileList();
    return name;
}

bool TelemetryDataCache::verifyCachedFile(const std::string& path) const {
    std::string name = fs::path(path).filename().string();
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot + 1 == name.size()) return false;
    unsigned long long expected = std::strtoull(name.c_str() + dot + 1, nullptr, 0);
    if (expected == 0) return false;
    std::optional<std::string> content = ReadWholeFile(path);
    return content && TelemetryCrc::generateFromString(*content) == expected;
}

void TelemetryDataCache::dropFromList(const std::string& name) {
    auto it = std::find(m_CacheList.begin(), m_CacheList.end(), name);
    if (it != m_CacheList.end()) m_CacheList.erase(it);
}

std::optional<std::string> TelemetryDataCache::getMostRecentCachedFile(bool remove) {
    while (!m_CacheList.empty()) {
        std::string name = m_CacheList.back();
        std::string path = getCachedFilePath(name);
        if (remove) m_CacheList.pop_back();
        std::error_code ec;
        if (!fs::exists(path, ec)) {
            dropFromList(name);
            continue;
        }
        if (verifyCachedFile(path)) return path;
        TelemetryLogToChannel(m_DebugChannel, "Discarding cache file %@ as it's content cannot be verified", name);
        fs::remove(path, ec);
        dropFromList(name);
    }
    return std::nullopt;
}

std::optional<std::string> TelemetryDataCache::peekCachedData(std::string* name) {
    if (m_CacheList.empty()) return std::nullopt;
    std::optional<std::string> path = getMostRecentCachedFile(false);
    if (!path) return std::nullopt;
    if (name) *name = fs::path(*path).filename().string();
    return ReadWholeFile(*path);
}

void TelemetryDataCache::popCachedData() {
    if (m_CacheList.empty()) return;
    if (std::optional<std::string> path = getMostRecentCachedFile(true)) {
        std::error_code ec;
        fs::remove(*path, ec);
    }
}

void TelemetryDataCache::removeCachedFile(const std::string& name) {
    std::error_code ec;
    fs::remove(getCachedFilePath(name), ec);
    dropFromList(name);
}

std::optional<host::Value> TelemetryDataCache::readDataFile(const std::string& name) {
    if (name == kCurrentFile) waitForCurrentDataWrite();
    std::string path = getCachedFilePath(name);
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes || bytes->empty()) return std::nullopt;
    host::Value value;
    if (!host::ParsePropertyList(bytes->data(), bytes->size(), value)) return std::nullopt;
    std::error_code ec;
    fs::remove(path, ec);  // reading consumes the file
    return value;
}

void TelemetryDataCache::saveStringDataFile(const std::string& text, const std::string& name) {
    if (text.empty()) return;
    // A temporary file and a rename: a torn write would lose the envelope.
    std::string bytes = host::SerializePropertyList(host::Value::String(text), host::PropertyListFormat::Binary);
    if (!m_CurrentWriter) m_CurrentWriter = std::make_unique<CurrentDataWriter>();
    m_CurrentWriter->hand(getCachedFilePath(name), std::move(bytes));
}

void TelemetryDataCache::saveArrayDataFile(host::Value::Array& list, const std::string& name, bool clear) {
    if (list.empty()) return;
    if (std::optional<host::Value> old = readDataFile(name); old && old->isArray())
        list.insert(list.end(), old->arrayValue().begin(), old->arrayValue().end());
    host::WritePropertyListFileAtomically(getCachedFilePath(name), host::Value::MakeArray(list),
                                          host::PropertyListFormat::Binary);
    if (clear) list.clear();
}

bool TelemetryDataCache::saveCurrentData(const std::string* envelope) {
    if (!envelope)
        return NotInitialised(m_DebugChannel, "Attempting to save the current metrics data when it has not been initialised");
    saveStringDataFile(*envelope, kCurrentFile);
    return true;
}

bool TelemetryDataCache::getCurrentData(std::optional<std::string>* out) {
    if (!out)
        return NotInitialised(m_DebugChannel, "Attempting to get the current metrics data when it has not been initialised");
    if (std::optional<host::Value> v = readDataFile(kCurrentFile); v && v->isString()) *out = v->stringValue();
    return true;
}

void TelemetryDataCache::clearCurrentData() {
    if (m_CurrentWriter) m_CurrentWriter->drop();
    std::error_code ec;
    fs::remove(getCachedFilePath(kCurrentFile), ec);
}

bool TelemetryDataCache::savePingData(host::Value::Array* records) {
    if (!records) return NotInitialised(m_DebugChannel, "Attempting to load the ping data when it has not been initialised");
    saveArrayDataFile(*records, kPingFile, false);
    return true;
}

bool TelemetryDataCache::getPingData(host::Value::Array* records) {
    if (!records) return NotInitialised(m_DebugChannel, "Attempting to load the ping data when it has not been initialised");
    if (std::optional<host::Value> v = readDataFile(kPingFile); v && v->isArray())
        records->insert(records->end(), v->arrayValue().begin(), v->arrayValue().end());
    return true;
}

void TelemetryDataCache::clearPingData() {
    std::error_code ec;
    fs::remove(getCachedFilePath(kPingFile), ec);
}
