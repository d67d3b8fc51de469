#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Thread.h"

// One named disk cache: the folder of entries under the cache root, the
// index of the entries by last use (oldest first) and the bytes they hold.
class Cache {
public:
    static constexpr int32_t kDefaultExpirationDelay = 12960000;  // 150 days
    static constexpr int64_t kUninitializedExpiration = 2147483647;

    struct Record {
        EngineString path;
        uint64_t size = 0;
        int64_t time = 0;
    };

    Cache() = default;
    ~Cache();
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;

    // With buildIndex, the index is built on a thread of its own and the cache
    // is ready once it is done.
    void Init(std::string_view name, bool buildIndex);
    void SetName(std::string_view name);
    const EngineString& GetName() const { return m_Name; }
    EngineString GetFolder() const;
    // An empty entry name gives the cache folder; with create the folder is
    // made with its parents (empty result when that fails).
    EngineString GetEntryPath(std::string_view entryName, bool create) const;

    bool IsReady() const { return m_Ready.load(std::memory_order_acquire); }
    // Blocks until the index build has ended; stop asks it to end early.
    void WaitForIndex(bool stop = false);

    void WriteCacheInfo(bool refreshExpiration);
    void AddEntry(std::string_view folder, uint64_t size);
    void TouchEntry(std::string_view folder, int64_t time);
    // Evicts least recently used entries not in use until maximum - used >= needed.
    bool MakeRoom(uint64_t needed);
    bool CleanCache();

    uint64_t GetBytesUsed() const;
    uint64_t GetMaximumBytes() const { return m_MaximumBytes.load(); }
    void SetMaximumBytes(uint64_t bytes) { m_MaximumBytes.store(bytes); }
    int64_t GetExpirationTime() const { return m_ExpirationTime.load(); }
    int32_t GetExpirationDelay() const { return m_ExpirationDelay; }
    // The index in order, for inspection.
    std::vector<Record> GetIndex() const;

private:
    static void* IndexThread(void* self);
    void BuildIndex();
    void InsertLocked(const Record& record);

    EngineString m_Name;
    std::atomic<int64_t> m_ExpirationTime{kUninitializedExpiration};
    uint64_t m_BytesUsed = 0;
    std::atomic<uint64_t> m_MaximumBytes{0};
    int32_t m_ExpirationDelay = kDefaultExpirationDelay;
    Thread m_Thread;
    mutable Mutex m_Mutex;
    std::atomic<bool> m_Ready{false};
    std::multimap<int64_t, Record> m_Index;
};
