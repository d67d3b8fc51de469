#include "Runtime/Core/Threads/CommandStreamBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Misc/PlatformServices.h"
#include "Runtime/Core/Threads/Thread.h"

namespace {

double Now() { return double(GetMonotonicNanoseconds()) * 1e-9; }

void Refuse(const char* text) { ErrorString(text); }

// The waiting flag is cleared by whoever signals, so each wait is matched by
// at most one signal. A look comes first: the exchange takes the flag's line
// from the other thread even when it fails, and the other side reads the
// flags after each publication.
bool TakeWaiting(std::atomic<int>& waiting) {
    if (waiting.load(std::memory_order_seq_cst) == 0) return false;
    int expected = 1;
    return waiting.compare_exchange_strong(expected, 0, std::memory_order_seq_cst);
}

// Watches the other side's published record for a short while; true when it
// changed.
bool SpinUntilChanged(const CommandStreamBuffer::StreamSideState& side, int32_t position, int32_t lap) {
    constexpr int kSpins = 4000;
    for (int i = 0; i < kSpins; ++i) {
        if (side.committedPosition.load(std::memory_order_acquire) != position ||
            side.committedLap.load(std::memory_order_acquire) != lap)
            return true;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    return false;
}

}  // namespace

void CommandStreamBuffer::ClearSides() {
    for (StreamSideState* side : {m_Reader, m_Writer}) {
        side->position = 0;
        side->end = 0;
        side->lap = 0;
        side->committedPosition.store(0);
        side->committedLap.store(0);
    }
}

void CommandStreamBuffer::Create(int mode, int size) {
    Destroy();
    m_Mode = mode;
    if (size > 0)
        m_Buffer = static_cast<uint8_t*>(MallocWithLabel(size_t(size), 16, kMemUtility, 0, __FILE__, __LINE__));
    m_Size = m_Buffer ? size : 0;
    ClearSides();
    m_Writer->end = m_Size;
}

void CommandStreamBuffer::CreateInMemory(int mode, int blockSize, void* block) {
    Destroy();
    if (!block || blockSize < kSideStatesSize) {
        Refuse("CommandStreamBuffer: the memory block cannot hold the stream");
        return;
    }
    m_Mode = mode;
    uint8_t* bytes = static_cast<uint8_t*>(block);
    m_Reader = ::new (bytes) StreamSideState();
    m_Writer = ::new (bytes + sizeof(StreamSideState)) StreamSideState();
    m_Buffer = bytes + kSideStatesSize;
    m_Size = blockSize - kSideStatesSize;
    ClearSides();
    m_Writer->end = m_Size;
}

void CommandStreamBuffer::CreateReadOnly(const void* bytes, int length) {
    Destroy();
    m_Mode = kModeReadOnly;
    m_Buffer = static_cast<uint8_t*>(const_cast<void*>(bytes));
    m_Size = length;
    m_Reader->end = length;
}

void CommandStreamBuffer::Destroy() {
    if (OwnsBuffer() && m_Buffer) FreeWithLabel(m_Buffer, kMemUtility);
    ClearSides();
    m_Reader = &m_OwnStates[0].state;
    m_Writer = &m_OwnStates[1].state;
    ClearSides();
    m_Mode = kModeReadOnly;
    m_Buffer = nullptr;
    m_Size = 0;
    m_MinimumGrowth = 8192;
    m_WriterWaiting.store(0);
    m_ReaderWaiting.store(0);
    m_OwnStates[1].processor.store(-1);
}

void CommandStreamBuffer::Reset() {
    ClearSides();
    m_Writer->end = m_Size;
}

void CommandStreamBuffer::Publish(StreamSideState& own, std::atomic<int>& otherWaiting, Semaphore& otherSemaphore) {
    if (own.lap == own.committedLap.load(std::memory_order_relaxed)) {
        // Only this side writes its own record: the bytes before the
        // position are visible to whoever sees the position.
        own.committedPosition.store(own.position, std::memory_order_release);
    } else {
        // Position and lap must be seen together.
        MutexLock lock(m_Mutex);
        own.committedPosition.store(own.position, std::memory_order_release);
        own.committedLap.store(own.lap, std::memory_order_release);
    }
    if (m_Mode != kModeThreaded) return;
    // The other side sets its waiting flag and then looks at this side's
    // position again, and this side stores the position and then looks at
    // the flag: one of the two sees the other.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (otherWaiting.load(std::memory_order_relaxed) != 0 && TakeWaiting(otherWaiting)) otherSemaphore.Signal();
}

void CommandStreamBuffer::WriteSubmitData() {
    if (m_Mode == kModeThreaded)
        m_OwnStates[1].processor.store(Thread::GetCurrentProcessor(), std::memory_order_relaxed);
    Publish(*m_Writer, m_ReaderWaiting, m_ReaderSemaphore);
}

void CommandStreamBuffer::LeaveWriterProcessor() {
    // Woken by the writer, or waking it, the system likes to put one thread
    // next to the other: on a busy machine the two then share one
    // processor, and the writer runs half the time for as long as the
    // reader has work. The reader moves away; the writer keeps its place.
    const int writerProcessor = m_OwnStates[1].processor.load(std::memory_order_relaxed);
    if (writerProcessor >= 0 && Thread::GetCurrentProcessor() == writerProcessor)
        Thread::LeaveProcessor(writerProcessor);
}

void CommandStreamBuffer::ReadReleaseData() { Publish(*m_Reader, m_WriterWaiting, m_WriterSemaphore); }

void* CommandStreamBuffer::HandleWriteOverflow(int32_t start, int32_t finish) {
    if (m_Mode == kModeGrowable) {
        const int32_t grown = std::max(m_Size + std::max(finish - start, m_MinimumGrowth), finish);
        void* buffer = ReallocWithLabel(m_Buffer, size_t(grown), 16, kMemUtility, 0, __FILE__, __LINE__);
        if (!buffer) return nullptr;
        m_Buffer = static_cast<uint8_t*>(buffer);
        m_Size = grown;
        m_Writer->end = grown;
        m_Writer->position = finish;
        return m_Buffer + start;
    }
    if (m_Mode == kModeReadOnly) {
        Refuse("CommandStreamBuffer: writing into a read-only stream");
        return nullptr;
    }
    if (finish - start > m_Size) {
        Refuse("CommandStreamBuffer: a reservation larger than the stream");
        return nullptr;
    }
    StreamSideState& writer = *m_Writer;
    const StreamSideState& reader = *m_Reader;
    if (m_Mode == kModeInMemory) {
        // Nothing synchronises this form: it can neither wrap nor wait.
        const int32_t end = writer.lap == reader.committedLap.load() ? m_Size : reader.committedPosition.load();
        if (finish > m_Size || end < finish) {
            Refuse("CommandStreamBuffer: a stream over caller memory cannot wrap or wait");
            return nullptr;
        }
        writer.end = end;
        writer.position = finish;
        return m_Buffer + start;
    }

    m_Mutex.Lock();
    if (finish > m_Size) {
        finish -= start;
        start = 0;
        writer.position = 0;
        ++writer.lap;
    }
    for (;;) {
        const int32_t readerPosition = reader.committedPosition.load();
        const int32_t readerLap = reader.committedLap.load();
        if (writer.lap == readerLap)
            writer.end = m_Size;
        else if (writer.lap == readerLap + 1)
            writer.end = readerPosition;
        else
            writer.end = 0;
        if (writer.end >= finish) break;
        m_WriterWaiting.store(1);
        m_Mutex.Unlock();
        if ((reader.committedPosition.load() != readerPosition || reader.committedLap.load() != readerLap) &&
            TakeWaiting(m_WriterWaiting))
            m_WriterSemaphore.Signal();
        if (TakeWaiting(m_ReaderWaiting)) m_ReaderSemaphore.Signal();
        const double began = Now();
        m_WriterSemaphore.WaitForSignal();
        m_WriterWaitTime += Now() - began;
        m_Mutex.Lock();
    }
    m_Mutex.Unlock();
    writer.position = finish;
    return m_Buffer + start;
}

const void* CommandStreamBuffer::HandleReadOverflow(int32_t start, int32_t finish) {
    StreamSideState& reader = *m_Reader;
    const StreamSideState& writer = *m_Writer;
    if (m_Mode == kModeReadOnly || m_Mode == kModeGrowable || m_Mode == kModeInMemory) {
        // One thread, or no synchronisation: what is not there now never comes.
        const int32_t end = reader.lap == writer.committedLap.load() ? writer.committedPosition.load() : 0;
        if (m_Mode == kModeReadOnly || finish > m_Size || end < finish) {
            Refuse("CommandStreamBuffer: reading past the data of the stream");
            return nullptr;
        }
        reader.end = end;
        reader.position = finish;
        return m_Buffer + start;
    }
    if (finish - start > m_Size) {
        Refuse("CommandStreamBuffer: a reservation larger than the stream");
        return nullptr;
    }
    LeaveWriterProcessor();
    if (finish <= m_Size) {
        // The writer has published more on this lap: no lock needed. The
        // writer stores its position before its lap, so a position of its
        // next lap seen with the old lap lies behind this reader and fails
        // the test.
        const int32_t writerPosition = writer.committedPosition.load(std::memory_order_acquire);
        if (writer.committedLap.load(std::memory_order_acquire) == reader.lap && writerPosition >= finish) {
            reader.end = writerPosition;
            reader.position = finish;
            return m_Buffer + start;
        }
    }

    m_Mutex.Lock();
    if (finish > m_Size) {
        finish -= start;
        start = 0;
        reader.position = 0;
        ++reader.lap;
    }
    for (;;) {
        const int32_t writerPosition = writer.committedPosition.load();
        const int32_t writerLap = writer.committedLap.load();
        if (reader.lap == writerLap)
            reader.end = writerPosition;
        else if (writerLap == reader.lap + 1)
            reader.end = m_Size;
        else
            reader.end = 0;
        if (reader.end >= finish) break;
        m_Mutex.Unlock();
        if (TakeWaiting(m_WriterWaiting)) m_WriterSemaphore.Signal();
        // The writer usually publishes again within microseconds: look a
        // while before sleeping, so that a steady writer never has to wake
        // this side.
        if (SpinUntilChanged(writer, writerPosition, writerLap)) {
            m_Mutex.Lock();
            continue;
        }
        m_Mutex.Lock();
        m_ReaderWaiting.store(1);
        m_Mutex.Unlock();
        if ((writer.committedPosition.load() != writerPosition || writer.committedLap.load() != writerLap) &&
            TakeWaiting(m_ReaderWaiting))
            m_ReaderSemaphore.Signal();
        if (TakeWaiting(m_WriterWaiting)) m_WriterSemaphore.Signal();
        const double began = Now();
        m_ReaderSemaphore.WaitForSignal();
        m_ReaderWaitTime += Now() - began;
        LeaveWriterProcessor();
        m_Mutex.Lock();
    }
    m_Mutex.Unlock();
    reader.position = finish;
    return m_Buffer + start;
}

void CommandStreamBuffer::WriteStreamingData(const void* source, int length, int alignment, int chunkSize) {
    if (chunkSize <= 0) chunkSize = std::max(length, 1);
    WriteValueType<int32_t>(length, 4);
    const uint8_t* src = static_cast<const uint8_t*>(source);
    for (int offset = 0; offset < length; offset += chunkSize) {
        const int n = std::min(chunkSize, length - offset);
        if (void* dst = GetWriteDataPointer(Align(n, alignment), alignment)) std::memcpy(dst, src + offset, size_t(n));
        WriteValueType<int32_t>(kStreamingMarker, 4);
        WriteSubmitData();
    }
    WriteSubmitData();
}

void CommandStreamBuffer::ReadStreamingData(void* destination, int length, int alignment, int chunkSize) {
    if (chunkSize <= 0) chunkSize = std::max(length, 1);
    GetReadDataPointer(4, 4);
    uint8_t* dst = static_cast<uint8_t*>(destination);
    for (int offset = 0; offset < length; offset += chunkSize) {
        const int n = std::min(chunkSize, length - offset);
        const void* src = GetReadDataPointer(Align(n, alignment), alignment);
        if (src && dst) std::memcpy(dst + offset, src, size_t(n));
        GetReadDataPointer(4, 4);
        ReadReleaseData();
    }
}
