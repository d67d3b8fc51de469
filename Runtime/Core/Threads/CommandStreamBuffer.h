#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Semaphore.h"

// A byte stream between one writer and one reader: a threaded ring (mode 0)
// where each side blocks only when it runs into the other, a read-only view of
// recorded bytes (1), a growable buffer filled and replayed on one thread (2),
// or a ring over caller memory (3, which has no synchronisation: it refuses
// to wrap or wait). Both sides make the same sequence of reservations.
class CommandStreamBuffer {
public:
    enum Mode : int { kModeThreaded = 0, kModeReadOnly = 1, kModeGrowable = 2, kModeInMemory = 3 };

    struct StreamSideState {
        int32_t position = 0;
        int32_t end = 0;
        int32_t lap = 0;
        std::atomic<int32_t> committedPosition{0};
        std::atomic<int32_t> committedLap{0};
    };
    static constexpr int kSideStatesSize = 40;
    static constexpr int32_t kStreamingMarker = 1234;

    CommandStreamBuffer() = default;
    ~CommandStreamBuffer() { Destroy(); }
    CommandStreamBuffer(const CommandStreamBuffer&) = delete;
    CommandStreamBuffer& operator=(const CommandStreamBuffer&) = delete;

    void Create(int mode, int size);
    void CreateInMemory(int mode, int blockSize, void* block);
    void CreateReadOnly(const void* bytes, int length);
    void Destroy();
    void Reset();

    int GetMode() const { return m_Mode; }
    int GetCurrentSize() const { return m_Mode == kModeGrowable ? m_Writer->position : m_Size; }
    uint8_t* GetBuffer() const { return m_Buffer; }
    const StreamSideState& GetWriterState() const { return *m_Writer; }
    const StreamSideState& GetReaderState() const { return *m_Reader; }
    double GetWriterWaitTime() const { return m_WriterWaitTime; }
    double GetReaderWaitTime() const { return m_ReaderWaitTime; }
    bool IsWriterWaiting() const { return m_WriterWaiting.load() != 0; }
    bool IsReaderWaiting() const { return m_ReaderWaiting.load() != 0; }

    // Room for size bytes at the alignment (a power of two); null when the
    // buffer refuses (mode 3 wrap or wait, a read past the recorded bytes).
    void* GetWriteDataPointer(int size, int alignment) {
        const int32_t start = Align(m_Writer->position, alignment);
        const int32_t finish = start + size;
        if (finish > m_Writer->end) return HandleWriteOverflow(start, finish);
        m_Writer->position = finish;
        return m_Buffer + start;
    }
    const void* GetReadDataPointer(int size, int alignment) {
        const int32_t start = Align(m_Reader->position, alignment);
        const int32_t finish = start + size;
        if (finish > m_Reader->end) return HandleReadOverflow(start, finish);
        m_Reader->position = finish;
        return m_Buffer + start;
    }
    template <class T>
    void WriteValueType(const T& value, int alignment = alignof(T)) {
        if (void* p = GetWriteDataPointer(int(sizeof(T)), alignment)) *static_cast<T*>(p) = value;
    }
    template <class T>
    T ReadValueType(int alignment = alignof(T)) {
        const void* p = GetReadDataPointer(int(sizeof(T)), alignment);
        return p ? *static_cast<const T*>(p) : T();
    }

    // Publishes what was written / gives consumed room back.
    void WriteSubmitData();
    void ReadReleaseData();
    void WriteStreamingData(const void* source, int length, int alignment, int chunkSize);
    void ReadStreamingData(void* destination, int length, int alignment, int chunkSize);

    // Threaded, on the reader's thread: when it runs on the processor the
    // writer last published from, moves it to another (the reader does so
    // itself whenever it looks at the writer's record).
    void LeaveWriterProcessor();

    void* HandleWriteOverflow(int32_t start, int32_t finish);
    const void* HandleReadOverflow(int32_t start, int32_t finish);

private:
    static int32_t Align(int32_t position, int alignment) { return (position + alignment - 1) & ~(alignment - 1); }
    void Publish(StreamSideState& own, std::atomic<int>& otherWaiting, Semaphore& otherSemaphore);
    void ClearSides();
    bool OwnsBuffer() const { return m_Mode == kModeThreaded || m_Mode == kModeGrowable; }

    int m_Mode = kModeReadOnly;
    uint8_t* m_Buffer = nullptr;
    int32_t m_Size = 0;
    int32_t m_MinimumGrowth = 8192;
    // Each side writes its own record on every reservation: the two live on
    // cache lines of their own, apart from the fields both only read.
    struct alignas(64) OwnSide {
        StreamSideState state;
        // Threaded: the processor the side last published from.
        std::atomic<int> processor{-1};
    };
    StreamSideState* m_Reader = &m_OwnStates[0].state;
    StreamSideState* m_Writer = &m_OwnStates[1].state;
    OwnSide m_OwnStates[2];
    Mutex m_Mutex;
    Semaphore m_ReaderSemaphore;
    Semaphore m_WriterSemaphore;
    std::atomic<int> m_WriterWaiting{0};
    std::atomic<int> m_ReaderWaiting{0};
    double m_ReaderWaitTime = 0;
    double m_WriterWaitTime = 0;
};

// The side records must fit the first 40 bytes of a mode-3 block.
static_assert(sizeof(CommandStreamBuffer::StreamSideState) * 2 <= CommandStreamBuffer::kSideStatesSize);
