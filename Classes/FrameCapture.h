#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace metal {
class Texture;
}

// Encodes captured frames as PNG files on a thread of its own, so that a
// frame waits for the encoder only when `capacity` frames are already
// queued. Finish returns once every queued file is complete.
class CaptureWriter {
public:
    explicit CaptureWriter(size_t capacity = 3);
    ~CaptureWriter();
    CaptureWriter(const CaptureWriter&) = delete;
    CaptureWriter& operator=(const CaptureWriter&) = delete;

    // Queues the frame (RGBA, shown opaque whatever its alphas) and hands
    // back in `pixels` a buffer for the next read-back: one the writer is
    // done with when it has one.
    void Write(std::string path, int width, int height, bool bottomUp, std::vector<uint8_t>& pixels);
    // Returns once every queued file is complete; Finish also ends the thread
    // (a later Write starts another).
    void Flush();
    void Finish();
    uint64_t GetWrittenCount() const { return m_Written.load(); }
    std::string GetLastError() const;

private:
    struct Job {
        std::string path;
        int width = 0, height = 0;
        bool bottomUp = false;
        std::vector<uint8_t> pixels;
    };
    void Run();

    const size_t m_Capacity;
    mutable std::mutex m_Lock;
    std::condition_variable m_Changed;
    std::deque<Job> m_Queue;
    std::vector<std::vector<uint8_t>> m_Spare;
    bool m_Busy = false;  // the thread is encoding a job taken off the queue
    bool m_Stopping = false;
    std::thread m_Thread;
    std::atomic<uint64_t> m_Written{0};
    std::string m_Error;
};

// Finishes every writer still running. The player's exit calls it before the
// process's clean-up starts, which the writer's thread must not outlive.
void FinishCaptureWriters();

// Writes every presented drawable (or those of the frames it is given) as
// <folder>/frame-%06d.png, numbered by the presented frame, from 1 (the
// display manager sets it before the displays present).
class FrameCapture {
public:
    FrameCapture();
    ~FrameCapture();
    FrameCapture(const FrameCapture&) = delete;
    FrameCapture& operator=(const FrameCapture&) = delete;

    // Creates the folder and starts listening to presents.
    bool Start(const std::string& folder);
    // Stops listening; returns once every captured file is complete.
    void Stop();
    // Returns once every file captured so far is complete, and goes on.
    void Flush() { m_Writer.Flush(); }
    bool IsStarted() const { return m_Started; }

    void SetFrameNumber(int frame) { m_Frame = frame; }
    // Only the frames of these inclusive ranges (sorted) are written; none
    // set: every frame.
    void SetFrames(std::vector<std::pair<int64_t, int64_t>> frames) { m_Frames = std::move(frames); }
    bool Captures(int64_t frame) const;
    // A Metal display has no GL present: its drawable's texture is written
    // when the drawable is handed to the frame's command buffer.
    bool CaptureTexture(const metal::Texture& texture);
    // Files complete so far (all of them after Stop).
    uint64_t GetWrittenCount() const { return m_Writer.GetWrittenCount(); }
    std::string GetLastError() const { return m_Error.empty() ? m_Writer.GetLastError() : m_Error; }

private:
    std::string FramePath() const;

    std::string m_Folder;
    bool m_Started = false;
    int m_Frame = 0;
    std::vector<std::pair<int64_t, int64_t>> m_Frames;
    std::string m_Error;
    // The read-back buffer, swapped with the writer's spare ones.
    std::vector<uint8_t> m_Pixels;
    CaptureWriter m_Writer;
};

// One captured frame: the renderbuffer read back, bottom row first, into
// `pixels` (reused: a buffer of the frame's size is neither cleared nor
// reallocated) and written to `path` by the fast PNG encoder. Needs the
// renderbuffer's context current. False with the reason.
bool CaptureRenderbufferToPNG(unsigned renderbuffer, int width, int height, const std::string& path,
                              std::vector<uint8_t>& pixels, std::string* error);
