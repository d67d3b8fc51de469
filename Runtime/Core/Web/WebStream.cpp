#include "Runtime/Core/Web/WebStream.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Web/FileStreamDiskCache.h"

namespace {

constexpr const char* kHeaderError = "Invalid Orvan Web File (Can't parse header).";
constexpr size_t kMaxPooledBlocks = 4;

// The list of live streams: a sentinel whose links form a ring.
struct StreamList {
    Mutex mutex;
    WebStream* head = nullptr;  // first listed stream, null when none
    int count = 0;
};

StreamList& GetList() {
    static StreamList list;
    return list;
}

struct BlockPool {
    Mutex mutex;
    DynamicArray<uint8_t*> free{kMemManager};
};

BlockPool& GetPool() {
    static BlockPool pool;
    return pool;
}

}  // namespace

WebStream::WebStream(std::string_view cacheURL, int cacheVersion, uint32_t expectedCrc)
    : m_CacheURL(cacheURL.data(), cacheURL.size()), m_CacheVersion(cacheVersion), m_ExpectedCrc(expectedCrc) {
    m_HasCacheURL.store(!m_CacheURL.empty());
    m_Thread.SetName("OrvanWebStream");
    m_Thread.Run(&WebStream::WebStreamThread, this);
    StreamList& list = GetList();
    MutexLock lock(list.mutex);
    // Appended at the end: the ring's last element is head->m_Prev.
    if (!list.head) {
        list.head = this;
        m_Prev = m_Next = this;
    } else {
        WebStream* last = list.head->m_Prev;
        m_Prev = last;
        m_Next = list.head;
        last->m_Next = this;
        list.head->m_Prev = this;
    }
    ++list.count;
}

WebStream::~WebStream() {
    m_StopRequested.store(true, std::memory_order_release);
    m_Thread.WaitForExit(true);
    if (m_Reader) ORVAN_DELETE(m_Reader, kMemFile);
    m_Reader = nullptr;
    for (const Chunk& chunk : m_Queue) ReleaseBlock(chunk.block);
    m_Queue.clear();
    StreamList& list = GetList();
    MutexLock lock(list.mutex);
    Unlink();
}

void WebStream::Unlink() {
    if (!m_Next) return;
    StreamList& list = GetList();
    if (m_Next == this) {
        list.head = nullptr;
    } else {
        m_Prev->m_Next = m_Next;
        m_Next->m_Prev = m_Prev;
        if (list.head == this) list.head = m_Next;
    }
    m_Prev = m_Next = nullptr;
    --list.count;
}

bool WebStream::IsListed() const {
    MutexLock lock(GetList().mutex);
    return m_Next != nullptr;
}

void WebStream::Retain() {
    MutexLock lock(GetList().mutex);
    ++m_ReferenceCount;
}

void WebStream::Release() {
    StreamList& list = GetList();
    {
        MutexLock lock(list.mutex);
        if (m_ReferenceCount-- > 1) return;
        // Unlinked under the mutex, destroyed after it: the destruction joins a
        // thread that may be waiting for the mutex to make its reader.
        Unlink();
    }
    ORVAN_DELETE(this, kMemFile);
}

int WebStream::GetReferenceCount() const {
    MutexLock lock(GetList().mutex);
    return m_ReferenceCount;
}

EngineString WebStream::GetError() const {
    MutexLock lock(m_ErrorMutex);
    return m_Error;
}

void WebStream::Fail(const EngineString& error) {
    {
        MutexLock lock(m_ErrorMutex);
        m_Error = error;
    }
    m_Failed.store(true, std::memory_order_release);
}

FileStream* WebStream::GetFileStream() const {
    MutexLock lock(GetList().mutex);
    return m_Reader;
}

bool WebStream::IsReady() const {
    if (IsFailed()) return true;
    if (m_ExpectedCrc == 0 || IsFinished()) return m_Ready.load(std::memory_order_acquire);
    return false;
}

// --- Blocks ---

uint8_t* WebStream::AcquireBlock() {
    while (m_BlocksInFlight.fetch_add(1, std::memory_order_seq_cst) + 1 > kMaxBlocksInFlight) {
        m_BlocksInFlight.fetch_sub(1, std::memory_order_seq_cst);
        // A stream that will never take blocks again must not hold the feeder.
        if (IsFailed() || m_StopRequested.load(std::memory_order_acquire)) return nullptr;
        Thread::Sleep(kPollInterval);
    }
    BlockPool& pool = GetPool();
    {
        MutexLock lock(pool.mutex);
        if (!pool.free.empty()) {
            uint8_t* block = pool.free.back();
            pool.free.pop_back();
            return block;
        }
    }
    uint8_t* block = static_cast<uint8_t*>(
        MallocWithLabel(kChunkSize, 16, kMemFile, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
    if (!block) m_BlocksInFlight.fetch_sub(1, std::memory_order_seq_cst);
    return block;
}

void WebStream::ReleaseBlock(uint8_t* block) {
    m_BlocksInFlight.fetch_sub(1, std::memory_order_seq_cst);
    BlockPool& pool = GetPool();
    MutexLock lock(pool.mutex);
    if (pool.free.size() < kMaxPooledBlocks)
        pool.free.push_back(block);
    else
        FreeWithLabel(block, kMemFile);
}

int WebStream::GetPooledBlockCount() {
    BlockPool& pool = GetPool();
    MutexLock lock(pool.mutex);
    return int(pool.free.size());
}

// --- Feeding (main thread) ---

void WebStream::FeedData(const uint8_t* bytes, size_t length, bool downloadComplete) {
    while (length > 0) {
        Chunk chunk{0, nullptr};
        m_QueueMutex.Lock();
        if (m_Queue.empty() || m_Queue.back().length == kChunkSize) {
            m_QueueMutex.Unlock();
            chunk.block = AcquireBlock();
            if (!chunk.block) break;
        } else {
            chunk = m_Queue.back();
            m_Queue.pop_back();
            m_QueueMutex.Unlock();
        }
        const size_t n = std::min(kChunkSize - chunk.length, length);
        std::memcpy(chunk.block + chunk.length, bytes, n);
        chunk.length += n;
        bytes += n;
        length -= n;
        MutexLock lock(m_QueueMutex);
        m_Queue.push_back(chunk);
    }
    if (downloadComplete) m_DownloadComplete.store(true, std::memory_order_release);
}

// --- The stream's thread ---

void* WebStream::WebStreamThread(void* self) {
    static_cast<WebStream*>(self)->Run();
    return nullptr;
}

void WebStream::Run() {
    while (!m_StopRequested.load(std::memory_order_acquire)) {
        const bool complete = m_DownloadComplete.load(std::memory_order_acquire);
        for (;;) {
            m_QueueMutex.Lock();
            if (m_Queue.empty()) {
                m_QueueMutex.Unlock();
                if (complete) {
                    CheckLength();
                    return;
                }
                break;
            }
            const Chunk chunk = m_Queue.front();
            // While the download runs only full blocks are decoded.
            if (!complete && chunk.length < kChunkSize) {
                m_QueueMutex.Unlock();
                break;
            }
            m_Queue.pop_front();
            m_QueueMutex.Unlock();
            const bool ok = ProcessChunk(chunk.block, chunk.length);
            ReleaseBlock(chunk.block);
            if (!ok) return;
            if (m_StopRequested.load(std::memory_order_acquire)) break;
        }
        if (m_StopRequested.load(std::memory_order_acquire)) break;
        Thread::Sleep(kPollInterval);
    }
    if (FileStream* reader = GetFileStream()) reader->Cancel();
}

bool WebStream::ProcessChunk(const uint8_t* bytes, size_t length) {
    bool headerFailed = false;
    if (!IsHeaderParsed()) {
        const WebHeaderParseResult result = ParseWebHeader(m_Header, bytes, bytes + length);
        // A stored body is complete size − header size long: a complete size
        // below the header size cannot be read.
        const bool badStoredSize = result == kWebHeaderValid && !m_Header.compressed &&
                                   m_Header.completeFileSize < m_Header.headerSize;
        if (result != kWebHeaderValid || badStoredSize) {
            Fail(kHeaderError);
            m_StopRequested.store(true, std::memory_order_release);
            headerFailed = true;
            length = 0;
        } else {
            m_HeaderParsed.store(true, std::memory_order_release);
            bytes += m_Header.headerSize;
            length -= m_Header.headerSize;
        }
    }
    bool isNew = false;
    if (!GetFileStream()) {
        CreateFileStream();
        isNew = true;
    }
    if (headerFailed) {
        m_BytesReceived += length;
        return true;
    }
    FileStream* reader = GetFileStream();
    if (!reader) {
        Fail(kWebStreamOutOfMemoryError);
        return false;
    }
    reader->Feed(bytes, length);
    if (!reader->HasError()) {
        m_BytesReceived += length;
        return true;
    }
    if (isNew && HasCacheURL()) {
        // The disk cache could not take the body: keep it in memory instead.
        reader->Cancel();
        {
            MutexLock lock(GetList().mutex);
            ORVAN_DELETE(m_Reader, kMemFile);
            m_Reader = nullptr;
            m_HasCacheURL.store(false, std::memory_order_release);
            m_CacheURL.clear();
            CreateFileStream();
            reader = m_Reader;
        }
        if (reader) {
            reader->Feed(bytes, length);
            if (!reader->HasError()) {
                m_BytesReceived += length;
                return true;
            }
        }
    }
    if (reader) {
        Fail(reader->GetError());
        reader->Cancel();
    } else {
        Fail(kWebStreamOutOfMemoryError);
    }
    return false;
}

void WebStream::CreateFileStream() {
    if (!m_Header.valid) return;
    MutexLock lock(GetList().mutex);
    const bool cached = HasCacheURL();
    FileStream* reader = nullptr;
    if (m_Header.compressed) {
        if (cached)
            reader = ORVAN_NEW(CompressedFileStreamDiskCache, kMemFile, m_CacheURL, m_CacheVersion);
        else
            reader = ORVAN_NEW(CompressedFileStreamMemory, kMemFile);
    } else {
        const uint64_t expected = uint64_t(m_Header.completeFileSize) - m_Header.headerSize;
        UncompressedFileStream* stored = nullptr;
        if (cached)
            stored = ORVAN_NEW(UncompressedFileStreamDiskCache, kMemFile, m_CacheURL, m_CacheVersion);
        else
            stored = ORVAN_NEW(UncompressedFileStream, kMemFile);
        if (stored) stored->SetExpectedSize(expected);
        reader = stored;
    }
    if (reader) reader->SetExpectedCrc(m_ExpectedCrc);
    m_Reader = reader;
}

void WebStream::CheckLength() {
    FileStream* reader = GetFileStream();
    if (IsFailed() || (reader && reader->GetProcessedSize() == reader->GetExpectedSize())) {
        FinishStream();
        return;
    }
    Fail("Bad file length.");
    m_Finished.store(true, std::memory_order_release);
    if (reader) reader->Cancel();
}

void WebStream::FinishStream() {
    if (FileStream* reader = GetFileStream()) {
        reader->Finish();
        if (reader->HasError()) Fail(reader->GetError());
    }
    m_Finished.store(true, std::memory_order_release);
}

void WebStream::WaitAndUpdate() {
    m_Thread.WaitForExit(false);
    MutexLock lock(GetList().mutex);
    UpdateProgress();
}

// --- Progress (main thread, under the list mutex) ---

void WebStream::UpdateProgress() {
    if (IsFailed() || !m_Reader || !IsHeaderParsed()) return;
    const std::vector<WebHeader::Level>& levels = m_Header.levels;
    // A stream of no levels has nothing to count: it is ready once finished.
    if (levels.empty()) {
        if (!IsFinished()) return;
        m_Ready.store(true, std::memory_order_release);
        if (m_Next) Unlink();
        return;
    }
    const uint64_t processed = m_Reader->GetProcessedSize();
    int count = m_LevelsReady;
    while (size_t(count) < levels.size() && levels[size_t(count)].end <= processed) ++count;
    if (count == m_LevelsReady) return;
    const int kind = m_Reader->GetKind();
    if (kind == kFileStreamCompressedDiskCache || kind == kFileStreamStoredDiskCache) {
        if (!IsFinished()) return;
    } else if (!m_Reader->TryParseDirectory(true)) {
        return;
    }
    m_LevelsReady = count;
    m_Ready.store(uint32_t(m_LevelsReady) >= m_Header.readyLevelCount, std::memory_order_release);
    if (size_t(m_LevelsReady) == levels.size() && m_Next) Unlink();
}

void UpdateAllWebStreams() {
    StreamList& list = GetList();
    MutexLock lock(list.mutex);
    WebStream* stream = list.head;
    if (!stream) return;
    // Streams may unlink themselves while visited: remember the next one first.
    std::vector<WebStream*> streams;
    streams.reserve(size_t(list.count));
    do {
        streams.push_back(stream);
        stream = stream->m_Next;
    } while (stream != list.head);
    for (WebStream* s : streams) s->UpdateProgress();
}

int WebStream::GetLiveStreamCount() {
    StreamList& list = GetList();
    MutexLock lock(list.mutex);
    return list.count;
}

void WebStream::StaticInitialize() {
    GetList();
    GetPool();
}

void WebStream::StaticCleanup() {
    StreamList& list = GetList();
    std::vector<WebStream*> streams;
    {
        MutexLock lock(list.mutex);
        if (WebStream* stream = list.head) {
            do {
                streams.push_back(stream);
                stream = stream->m_Next;
            } while (stream != list.head);
        }
        for (WebStream* s : streams) s->m_StopRequested.store(true, std::memory_order_release);
    }
    // Joined outside the mutex: a stream thread may be waiting for it.
    for (WebStream* s : streams) s->m_Thread.WaitForExit(true);
    {
        MutexLock lock(list.mutex);
        for (WebStream* s : streams) s->Unlink();
    }
    BlockPool& pool = GetPool();
    MutexLock lock(pool.mutex);
    for (uint8_t* block : pool.free) FreeWithLabel(block, kMemFile);
    pool.free.Clear();
}
