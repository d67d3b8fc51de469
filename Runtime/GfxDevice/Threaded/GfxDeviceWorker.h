#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "Runtime/Core/Threads/CommandStreamBuffer.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDevice;
class GfxThreadableDevice;
class GfxDeviceClient;
class Thread;
class ThreadedDisplayList;
struct GfxWorkerReplay;
struct GfxWorkerOwnReplay;

// Owns the real device of a device client and, when threaded, the thread
// "OrvanGfxDeviceWorker" that reads the client's command queue and calls
// each command's operation on the real device. Without a thread it only
// makes the real device. Signals the client through two semaphores (the
// present one and the done one) and counts the CPU fences it replayed.
class GfxDeviceWorker {
public:
    GfxDeviceWorker(GfxDeviceClient& client, CommandStreamBuffer& queue);
    ~GfxDeviceWorker();
    GfxDeviceWorker(const GfxDeviceWorker&) = delete;
    GfxDeviceWorker& operator=(const GfxDeviceWorker&) = delete;

    // Takes a real device made on the calling thread (null: none could be
    // made); then StartThread starts the thread, which takes it over.
    GfxDevice* Adopt(GfxDevice* real);
    void StartThread();
    GfxDevice* GetRealDevice() const { return m_Real; }
    Thread* GetThread() const { return m_Thread; }

    // How far ahead of the reads the queue is fetched.
    static constexpr int kReadPrefetchDistance = 2048;
    // Reads and executes one command of the stream.
    void RunCommand(CommandStreamBuffer& stream) {
        // The queue's lines come from the writer's cache: asking for them a
        // few kilobytes early overlaps the transfers. Only published bytes
        // are asked for, so that no line the writer is filling is taken
        // from it.
        const CommandStreamBuffer::StreamSideState& reader = stream.GetReaderState();
        if (reader.position + kReadPrefetchDistance < reader.end)
            __builtin_prefetch(stream.GetBuffer() + reader.position + kReadPrefetchDistance, 0, 3);
        const uint32_t code = stream.ReadValueType<uint32_t>(4);
        const uint32_t slot = code - kFirstCode;
        const ReplayFunction replay = slot < kReplayTableSize ? kReplayTable[slot] : nullptr;
        if (!(replay && replay(*this, stream))) [[unlikely]]
            return StopOnUnknownCode(code);
        m_LastCommand = code;
        if (ShouldRelease(stream)) stream.ReadReleaseData();
    }
    // The thread's loop: commands until the quit command or an unknown code.
    void RunUntilStopped() {
        int untilPlacementCheck = kPlacementCheckCommands;
        while (!m_Quit && !m_Stopped) {
            if (m_CurrentStream == &m_Queue) AwaitQueuedCommand();
            RunCommand(*m_CurrentStream);
            if (--untilPlacementCheck == 0) [[unlikely]] {
                untilPlacementCheck = kPlacementCheckCommands;
                m_Queue.LeaveWriterProcessor();
            }
        }
    }
    // A worker behind the writer seldom looks at it: this often it checks
    // that the system has not put it on the main thread's processor.
    static constexpr int kPlacementCheckCommands = 4096;
    // Replays a display list on the calling thread (pass-through).
    void CallDisplayList(ThreadedDisplayList& list);
    // Display lists call display lists up to this depth; a deeper call is
    // refused with an error and not replayed.
    static constexpr int kMaxListDepth = 4;
    int GetListDepth() const { return m_ListDepth; }
    // The stream the next command is read from: the queue, or the innermost
    // list being replayed.
    CommandStreamBuffer& GetCurrentStream() { return *m_CurrentStream; }

    void SignalSemaphore() { m_PresentSemaphore.Signal(); }
    void WaitSemaphore() { m_PresentSemaphore.WaitForSignal(); }
    void SignalDone() { m_DoneSemaphore.Signal(); }
    void WaitDone() { m_DoneSemaphore.WaitForSignal(); }
    // Sleeps in 1 ms steps until the fence has been replayed.
    void WaitOnFence(uint32_t fence);
    uint32_t GetReplayedFenceCount() const { return m_FenceCount.load(std::memory_order_relaxed); }
    // The real device's statistics as of the last synchronisation.
    void GetStats(GfxDeviceStats& out);
    uint32_t GetLastCommand() const { return m_LastCommand; }
    // How often the present semaphore was posted after a present.
    int GetPresentSignalCount() const { return m_PresentSignals.load(std::memory_order_relaxed); }

private:
    friend struct GfxWorkerReplay;
    friend struct GfxWorkerOwnReplay;
    static void* ThreadMain(void* self);
    // The replay of each code that has one, by code from kFirstCode: made
    // from the device list, or the worker's own.
    using ReplayFunction = bool (*)(GfxDeviceWorker&, CommandStreamBuffer&);
    static constexpr uint32_t kFirstCode = 10000;
    static constexpr size_t kReplayTableSize = 200;
    static const std::array<ReplayFunction, kReplayTableSize> kReplayTable;
    GfxThreadableDevice& Threadable() const;
    [[gnu::cold]] void StopOnUnknownCode(uint32_t code);
    bool ShouldRelease(const CommandStreamBuffer& stream) const {
        // Releasing publishes the read position: doing it after every
        // command would make both threads trade the stream's state on every
        // command. The room read is given back whenever a quarter of the
        // stream is held, which keeps every in-place run (at most half the
        // stream) within reach, and before the reader would wait for data
        // (so neither side waits on the other). A writer waiting for room
        // gets it in pieces of a sixteenth: woken for every command's worth,
        // it would sleep again at once.
        if (stream.GetMode() != CommandStreamBuffer::kModeThreaded) return true;
        const CommandStreamBuffer::StreamSideState& reader = stream.GetReaderState();
        // The reader's own limit is what it last saw of the writer, so
        // reaching it means the next read would look at the writer again
        // (and maybe wait); the writer's record is not touched on every
        // command.
        if (reader.position >= reader.end) return true;
        if (reader.lap != reader.committedLap.load(std::memory_order_relaxed)) return true;
        const int32_t held = reader.position - reader.committedPosition.load(std::memory_order_relaxed);
        const int32_t size = stream.GetCurrentSize();
        if (held > size / 4) return true;
        return held > size / 16 && stream.IsWriterWaiting();
    }
    // Before a read that would look at the writer: while the writer has
    // published nothing new, gives the processor away for a short while
    // instead of spinning on it, so that a writer waiting for the same
    // processor runs first. The read itself then waits (spinning briefly,
    // then sleeping) when the writer still has nothing.
    void AwaitQueuedCommand() {
        const CommandStreamBuffer::StreamSideState& reader = m_Queue.GetReaderState();
        if (reader.position < reader.end) return;
        AwaitQueuedCommandSlow();
    }
    void AwaitQueuedCommandSlow();
    bool InList() const { return m_ListDepth > 0; }
    // Makes the list the stream of the next level; false (and the call's
    // reference released) when that would be too deep.
    bool PushList(ThreadedDisplayList* list);
    void PopList();

    GfxDeviceClient& m_Client;
    CommandStreamBuffer& m_Queue;
    CommandStreamBuffer* m_CurrentStream = &m_Queue;
    CommandStreamBuffer m_ListViews[kMaxListDepth];
    ThreadedDisplayList* m_ListStack[kMaxListDepth] = {};
    int m_ListDepth = 0;
    Thread* m_Thread = nullptr;
    GfxDevice* m_Real = nullptr;
    std::vector<uint8_t> m_BulkScratch;
    Semaphore m_PresentSemaphore;
    Semaphore m_DoneSemaphore;
    std::atomic<uint32_t> m_FenceCount{0};
    std::atomic<int> m_PresentSignals{0};
    uint32_t m_LastCommand = 0;
    Mutex m_StatsLock;
    GfxDeviceStats m_StatsCopy;
    bool m_OwnsDevice = false;
    bool m_Quit = false;
    bool m_Stopped = false;  // an unknown code ended the replay
};
