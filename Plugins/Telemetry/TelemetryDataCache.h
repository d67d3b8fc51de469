#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Host/Value.h"

struct TelemetryDebugChannel;

// The SDK's files in <support>/KWTDK/Metrics/Cache (KWTMetricsDataCache):
// at most ten cache files (envelopes waiting for upload, named
// "<ms since 1970>.<checksum>"), "active.data" (the envelope of the events
// since the last flush) and "ping.data" (the unacknowledged ping events),
// both binary property lists read once. Main thread; "active.data",
// rewritten at every event, reaches the disk from a writer thread of its own.
class TelemetryDataCache {
public:
    explicit TelemetryDataCache(TelemetryDebugChannel* channel);
    // Writes the last envelope handed to saveCurrentData first.
    ~TelemetryDataCache();

    void initialiseCacheList();
    // The cache file names, oldest first.
    std::vector<std::string> getCachedFileList() const;
    std::string getCachedFilePath(const std::string& name) const { return m_SaveDirectory + "/" + name; }
    static std::string getCacheFolder();
    void manageCachedFiles(uint32_t adding);
    // Returns the new file's name.
    std::string cacheData(const std::string& envelope);
    bool verifyCachedFile(const std::string& path) const;
    // The newest cache file that verifies (unverified ones are deleted on
    // the way), its name dropped from the list when remove is set.
    std::optional<std::string> getMostRecentCachedFile(bool remove);
    // The content of the newest file that verifies, and its name.
    std::optional<std::string> peekCachedData(std::string* name = nullptr);
    void popCachedData();
    // Deletes the cache file of that name (the upload that just succeeded).
    void removeCachedFile(const std::string& name);

    // Hands the envelope to the writer thread and returns at once: the
    // file is replaced whole (a temporary file synced to the disk, then
    // renamed), and of the envelopes handed over while one is being
    // written only the newest follows it.
    bool saveCurrentData(const std::string* envelope);
    // Returns once the envelope last handed over is on the disk.
    void waitForCurrentDataWrite();
    bool getCurrentData(std::optional<std::string>* out);
    void clearCurrentData();
    bool savePingData(host::Value::Array* records);
    bool getPingData(host::Value::Array* records);
    void clearPingData();

    const std::vector<std::string>& cacheList() const { return m_CacheList; }
    const std::string& saveDirectory() const { return m_SaveDirectory; }
    int32_t cacheFileMaximum() const { return m_CacheFileMaximum; }

    static constexpr const char* kCurrentFile = "active.data";
    // The name the envelope's writer thread goes by.
    static constexpr const char* kWriterThreadName = "telemetry-write";
    static constexpr const char* kPingFile = "ping.data";

private:
    std::optional<host::Value> readDataFile(const std::string& name);
    void saveStringDataFile(const std::string& text, const std::string& name);
    void saveArrayDataFile(host::Value::Array& list, const std::string& name, bool clear);
    void dropFromList(const std::string& name);

    class CurrentDataWriter;
    std::unique_ptr<CurrentDataWriter> m_CurrentWriter;
    std::vector<std::string> m_CacheList;
    std::string m_SaveDirectory;
    TelemetryDebugChannel* m_DebugChannel;
    int32_t m_CacheFileMaximum = 10;
};
