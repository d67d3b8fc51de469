#pragma once
#include <cstdint>

// What a device drew in a frame, and an estimate of the screen buffers'
// memory. The device keeps two: the frame being drawn and a saved snapshot.
class GfxDeviceStats {
public:
    // The device counters (the five the draw counters leave to the devices).
    struct DeviceCounters {
        int32_t renderTargetSwitches = 0;
        int32_t vertexBufferUploads = 0;
        int32_t vertexBufferUploadBytes = 0;
        int32_t indexBufferUploads = 0;
        int32_t indexBufferUploadBytes = 0;
    };
    struct DrawStats {
        int32_t calls = 0;
        int32_t triangles = 0;
        int32_t primitives = 0;  // the same value as triangles here
        int32_t vertices = 0;
        int32_t batches = 0;
        int32_t batchedObjects = 0;
        int32_t batchedTriangles = 0;
        int32_t batchedVertices = 0;
    };

    GfxDeviceStats();
    virtual ~GfxDeviceStats();

    // A negative byte count or sample count keeps the current one.
    virtual void SetScreenParams(int width, int height, int drawingColorBytes, int presentedColorBytes,
                                 int depthBytes, int samples);

    // Zeroes every counter, device counters through main-thread counters.
    void ResetDrawStats();
    void ResetClientStats();
    void BeginTiming();
    // Adds the time since the last BeginTiming; a second call without a new
    // begin adds the time since that same start again.
    void EndTiming();
    void EndWorkerTiming();
    static void CopyDrawStats(GfxDeviceStats& destination, const GfxDeviceStats& source);
    static void CopyClientStats(GfxDeviceStats& destination, const GfxDeviceStats& source);

    // One device draw: a call, its primitives in both triangle counters, its
    // vertices.
    void AddDrawCall(int triangles, int vertices);
    // One batch (GfxDevice::AddBatchingStats).
    void AddBatch(int triangles, int vertices, int objects);
    void AddBatchingTime(int64_t absoluteTime) { m_BatchingTime += absoluteTime; }
    void AddDrawTime(int64_t absoluteTime) { m_DrawTime += absoluteTime; }

    DeviceCounters& GetDeviceCounters() { return m_DeviceCounters; }
    const DeviceCounters& GetDeviceCounters() const { return m_DeviceCounters; }
    const DrawStats& GetDrawStats() const { return m_Draw; }
    int64_t GetBatchingTime() const { return m_BatchingTime; }
    int64_t GetDrawTime() const { return m_DrawTime; }
    int GetScreenWidth() const { return m_ScreenWidth; }
    int GetScreenHeight() const { return m_ScreenHeight; }
    int GetScreenBytes() const { return m_ScreenBytes; }
    int GetSamples() const { return m_Samples; }
    float GetFrameTime() const { return m_FrameTime; }
    float GetWorkerTime() const { return m_WorkerTime; }
    bool IsTimingActive() const { return m_TimingActive; }

    friend bool operator==(const GfxDeviceStats& a, const GfxDeviceStats& b);

private:
    void RecalculateScreenBytes();

    DeviceCounters m_DeviceCounters;
    DrawStats m_Draw;
    int64_t m_DrawTime = 0;
    int64_t m_BatchingTime = 0;
    int64_t m_Reserved64 = 0;
    int64_t m_ClientCounters[3] = {};
    int m_ScreenWidth = 64;
    int m_ScreenHeight = 64;
    int m_PresentedColorBytes = 4;
    int m_DrawingColorBytes = 4;
    int m_DepthBytes = 4;
    int m_Samples = 0;
    int m_ScreenBytes = 0;
    double m_TimingStart = 0.0;
    float m_FrameTime = 0.f;
    float m_WorkerTime = 0.f;
    bool m_TimingActive = false;
};

// The absolute time (the host clock's units) draw and batching times count in.
int64_t GetGfxStatsAbsoluteTime();

// Seconds since start-up of the clock frame timing reads; the engine core's
// clock is installed at start-up. Null restores the built-in monotonic clock.
using GfxTimeSinceStartupFunction = double (*)();
void SetGfxDeviceStatsClock(GfxTimeSinceStartupFunction clock);
double GetGfxDeviceStatsTime();
