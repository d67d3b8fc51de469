#include "Runtime/GfxDevice/GfxDeviceStats.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "Platform/Host/Clock.h"

namespace {

double MonotonicSecondsSinceFirstCall() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::atomic<GfxTimeSinceStartupFunction> s_Clock{nullptr};

}  // namespace

int64_t GetGfxStatsAbsoluteTime() { return int64_t(host::AbsoluteTime()); }

void SetGfxDeviceStatsClock(GfxTimeSinceStartupFunction clock) { s_Clock.store(clock); }

double GetGfxDeviceStatsTime() {
    GfxTimeSinceStartupFunction clock = s_Clock.load();
    return clock ? clock() : MonotonicSecondsSinceFirstCall();
}

GfxDeviceStats::GfxDeviceStats() {
    RecalculateScreenBytes();
    ResetDrawStats();
}

GfxDeviceStats::~GfxDeviceStats() = default;

void GfxDeviceStats::SetScreenParams(int width, int height, int drawingColorBytes, int presentedColorBytes,
                                     int depthBytes, int samples) {
    m_ScreenWidth = width;
    m_ScreenHeight = height;
    if (drawingColorBytes >= 0) m_DrawingColorBytes = drawingColorBytes;
    if (presentedColorBytes >= 0) m_PresentedColorBytes = presentedColorBytes;
    if (depthBytes >= 0) m_DepthBytes = depthBytes;
    if (samples >= 0) m_Samples = samples;
    RecalculateScreenBytes();
}

void GfxDeviceStats::RecalculateScreenBytes() {
    m_ScreenBytes = m_ScreenWidth * m_ScreenHeight *
                    (m_PresentedColorBytes + std::max(m_Samples, 1) * (m_DrawingColorBytes + m_DepthBytes));
}

void GfxDeviceStats::ResetDrawStats() {
    m_DeviceCounters = DeviceCounters();
    m_Draw = DrawStats();
    m_DrawTime = 0;
    m_BatchingTime = 0;
    m_Reserved64 = 0;
    for (int64_t& c : m_ClientCounters) c = 0;
}

void GfxDeviceStats::ResetClientStats() {
    for (int64_t& c : m_ClientCounters) c = 0;
    m_FrameTime = 0.f;
}

void GfxDeviceStats::BeginTiming() {
    m_TimingActive = true;
    m_TimingStart = GetGfxDeviceStatsTime();
}

void GfxDeviceStats::EndTiming() {
    m_TimingActive = false;
    m_FrameTime += float(GetGfxDeviceStatsTime() - m_TimingStart);
}

void GfxDeviceStats::EndWorkerTiming() {
    m_TimingActive = false;
    m_WorkerTime += float(GetGfxDeviceStatsTime() - m_TimingStart);
}

void GfxDeviceStats::CopyDrawStats(GfxDeviceStats& destination, const GfxDeviceStats& source) {
    destination.m_DeviceCounters = source.m_DeviceCounters;
    destination.m_Draw = source.m_Draw;
    destination.m_DrawTime = source.m_DrawTime;
    destination.m_BatchingTime = source.m_BatchingTime;
    destination.m_Reserved64 = source.m_Reserved64;
    destination.m_WorkerTime = source.m_WorkerTime;
}

void GfxDeviceStats::CopyClientStats(GfxDeviceStats& destination, const GfxDeviceStats& source) {
    for (int i = 0; i < 3; ++i) destination.m_ClientCounters[i] = source.m_ClientCounters[i];
    destination.m_FrameTime = source.m_FrameTime;
}

void GfxDeviceStats::AddDrawCall(int triangles, int vertices) {
    m_Draw.calls += 1;
    m_Draw.triangles += triangles;
    m_Draw.primitives += triangles;
    m_Draw.vertices += vertices;
}

void GfxDeviceStats::AddBatch(int triangles, int vertices, int objects) {
    m_Draw.batches += 1;
    m_Draw.batchedObjects += objects;
    m_Draw.batchedTriangles += triangles;
    m_Draw.batchedVertices += vertices;
}

namespace {
bool SameCounters(const GfxDeviceStats::DeviceCounters& a, const GfxDeviceStats::DeviceCounters& b) {
    return a.renderTargetSwitches == b.renderTargetSwitches && a.vertexBufferUploads == b.vertexBufferUploads &&
           a.vertexBufferUploadBytes == b.vertexBufferUploadBytes && a.indexBufferUploads == b.indexBufferUploads &&
           a.indexBufferUploadBytes == b.indexBufferUploadBytes;
}
bool SameDraw(const GfxDeviceStats::DrawStats& a, const GfxDeviceStats::DrawStats& b) {
    return a.calls == b.calls && a.triangles == b.triangles && a.primitives == b.primitives &&
           a.vertices == b.vertices && a.batches == b.batches && a.batchedObjects == b.batchedObjects &&
           a.batchedTriangles == b.batchedTriangles && a.batchedVertices == b.batchedVertices;
}
}  // namespace

bool operator==(const GfxDeviceStats& a, const GfxDeviceStats& b) {
    return SameCounters(a.m_DeviceCounters, b.m_DeviceCounters) && SameDraw(a.m_Draw, b.m_Draw) &&
           a.m_DrawTime == b.m_DrawTime && a.m_BatchingTime == b.m_BatchingTime &&
           a.m_Reserved64 == b.m_Reserved64 && a.m_ClientCounters[0] == b.m_ClientCounters[0] &&
           a.m_ClientCounters[1] == b.m_ClientCounters[1] && a.m_ClientCounters[2] == b.m_ClientCounters[2] &&
           a.m_FrameTime == b.m_FrameTime && a.m_WorkerTime == b.m_WorkerTime;
}
