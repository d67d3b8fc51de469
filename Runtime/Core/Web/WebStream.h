#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>

#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Web/FileStream.h"
#include "Runtime/Core/Web/WebHeader.h"

// Turns the bytes of a download that carries a web stream into contained
// files while they arrive: the bytes are queued in 131,072-byte blocks, and a
// thread of the stream's own parses the header, chooses a body reader and
// feeds it. The player loop updates every live stream once per frame.
// Reference counted; the last Release destroys it.
class WebStream {
public:
    static constexpr size_t kChunkSize = 131072;
    static constexpr int kMaxBlocksInFlight = 9;
    static constexpr double kPollInterval = 0.05;

    // An empty cache URL keeps the body in memory.
    WebStream(std::string_view cacheURL, int cacheVersion, uint32_t expectedCrc);
    WebStream(const WebStream&) = delete;
    WebStream& operator=(const WebStream&) = delete;

    void Retain();
    void Release();
    // Only through Release, once no reference is left.
    ~WebStream();

    // Main thread: queues the bytes; downloadComplete marks the last call.
    void FeedData(const uint8_t* bytes, size_t length, bool downloadComplete);
    // Failed, or enough levels complete (with a CRC to check: only once finished).
    bool IsReady() const;
    // Joins the thread (the queue processed to its end or the stream failed), then updates.
    void WaitAndUpdate();
    void SetThreadPriority(int level) { m_Thread.SetPriority(level); }
    int GetThreadPriority() const { return m_Thread.GetPriority(); }

    bool IsFailed() const { return m_Failed.load(std::memory_order_acquire); }
    bool IsFinished() const { return m_Finished.load(std::memory_order_acquire); }
    bool IsHeaderParsed() const { return m_HeaderParsed.load(std::memory_order_acquire); }
    bool IsListed() const;
    EngineString GetError() const;
    // Whether the body still goes into the disk cache (cleared when it fell back to memory).
    bool HasCacheURL() const { return m_HasCacheURL.load(std::memory_order_acquire); }
    // The header's complete file size once parsed, else 0.
    uint32_t GetCompleteFileSize() const { return IsHeaderParsed() ? m_Header.completeFileSize : 0; }
    // Valid once the header is parsed.
    const WebHeader& GetHeader() const { return m_Header; }
    int GetLevelsReady() const { return m_LevelsReady; }
    uint64_t GetBytesReceived() const { return m_BytesReceived.load(); }
    // The body reader (null until the first chunk was processed). Its entries
    // are read once the stream is ready.
    FileStream* GetFileStream() const;
    int GetAssetBundleInstanceID() const { return m_AssetBundleInstanceID.load(); }
    void SetAssetBundleInstanceID(int id) { m_AssetBundleInstanceID.store(id); }
    int GetReferenceCount() const;

    // Engine start-up and clean-up of the stream list and the block pool.
    static void StaticInitialize();
    static void StaticCleanup();
    static int GetLiveStreamCount();
    static int GetPooledBlockCount();

private:
    struct Chunk {
        size_t length;
        uint8_t* block;
    };

    static void* WebStreamThread(void* self);
    void Run();
    bool ProcessChunk(const uint8_t* bytes, size_t length);
    void CreateFileStream();
    void CheckLength();
    void FinishStream();
    void UpdateProgress();
    void Fail(const EngineString& error);
    uint8_t* AcquireBlock();
    void ReleaseBlock(uint8_t* block);
    void Unlink();

    friend void UpdateAllWebStreams();

    WebStream* m_Prev = nullptr;
    WebStream* m_Next = nullptr;
    std::atomic<int> m_BlocksInFlight{0};
    EngineString m_CacheURL;
    int m_CacheVersion = 0;
    int m_LevelsReady = 0;
    int m_ReferenceCount = 0;
    std::atomic<uint64_t> m_BytesReceived{0};
    std::atomic<int> m_AssetBundleInstanceID{0};
    uint32_t m_ExpectedCrc = 0;
    std::atomic<bool> m_Ready{false};
    std::atomic<bool> m_HeaderParsed{false};
    std::atomic<bool> m_StopRequested{false};
    std::atomic<bool> m_DownloadComplete{false};
    std::atomic<bool> m_Finished{false};
    std::atomic<bool> m_Failed{false};
    std::atomic<bool> m_HasCacheURL{false};
    mutable Mutex m_ErrorMutex;
    EngineString m_Error;
    WebHeader m_Header;
    Thread m_Thread;
    FileStream* m_Reader = nullptr;
    std::deque<Chunk> m_Queue;
    Mutex m_QueueMutex;
};

// Once per frame from the player loop: updates the progress of every live stream.
void UpdateAllWebStreams();
