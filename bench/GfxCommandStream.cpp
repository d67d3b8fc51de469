// One million mixed device commands (nine in ten state calls with matrices
// and rectangles that are not published, one in ten draws of a threaded
// buffer) issued through a threaded device client whose worker replays them
// on the null device, against copying the same codes and payloads into a
// flat buffer. The target figure is the main thread's cost: its real time
// to issue the commands while the worker replays them on another thread.
// Next to it: the time until the worker has replayed them through the
// default queue (the stream is five times the queue, so the main thread
// waits for a slower worker), and each side measured alone on one thread.
// The counters give each thread's CPU time per command.
#include <benchmark/benchmark.h>

#include <cstring>
#include <ctime>
#include <vector>

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Null/GfxDeviceNull.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "bench/BenchEngine.h"

namespace {

constexpr int kCommandCount = 1000000;

GfxDevice* CreateNullDevice() { return ORVAN_NEW(GfxDeviceNull, kMemGfxDevice, kGfxRendererOpenGLES20); }

float g_Matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

double CpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

void IssueMixedCommands(GfxDevice& device, VBO& vbo, int count) {
    const ChannelAssigns channels;
    for (int i = 0; i < count; ++i) {
        switch (i % 10) {
            case 9: vbo.DrawVBO(channels, 0, 6, 0, 0, 4); break;
            case 0:
            case 3:
            case 6: device.SetWorldMatrix(g_Matrix); break;
            case 1:
            case 4:
            case 7: device.SetViewport(RectInt{0, 0, i & 255, 64}); break;
            default: device.SetScissorRect(RectInt{i & 15, 0, 32, 32}); break;
        }
    }
}

// The threaded client over a queue of the given size; with `drain` the
// time runs until the worker has replayed the last command (a stream larger
// than the queue then waits for the worker), without it only while the main
// thread issues them (the queue holds them all; the worker replays them
// meanwhile, and its drain after the last one is not counted).
void BM_ThreadedClientMixedCommands(benchmark::State& state) {
    const int queueSize = int(state.range(0));
    const bool drain = state.range(1) != 0;
    RegisterGfxDeviceCreator(kGfxRendererOpenGLES20, &CreateNullDevice);
    GfxDevice* device = CreateGfxDeviceClient(kGfxRendererOpenGLES20, kGfxClientThreaded, queueSize);
    VBO* vbo = device->CreateVBO();
    // The flat copy writes into memory it touched before: so does the
    // client, after two rounds that lap its queue.
    for (int round = 0; round < 2; ++round) IssueMixedCommands(*device, *vbo, kCommandCount);
    device->FinishRendering();
    const CommandStreamBuffer& queue = static_cast<GfxDeviceClient*>(device)->GetCommandQueue();
    const double writerWaitBefore = queue.GetWriterWaitTime();
    const double processStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double mainStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    for (auto _ : state) {
        IssueMixedCommands(*device, *vbo, kCommandCount);
        if (!drain) state.PauseTiming();
        device->FinishRendering();
        if (!drain) state.ResumeTiming();
    }
    // Nothing else runs in the process meanwhile: the rest is the worker's.
    const double main = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainStart;
    const double worker = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart - main;
    const double commands = double(state.iterations()) * kCommandCount;
    state.counters["main_cpu_ns"] = benchmark::Counter(main * 1e9 / commands);
    state.counters["main_wait_ns"] = benchmark::Counter((queue.GetWriterWaitTime() - writerWaitBefore) * 1e9 / commands);
    state.counters["worker_cpu_ns"] = benchmark::Counter(worker * 1e9 / commands);
    device->DeleteVBO(vbo);
    ORVAN_DELETE(device, kMemGfxDevice);
    RegisterGfxDeviceCreator(kGfxRendererOpenGLES20, nullptr);
    state.SetItemsProcessed(state.iterations() * kCommandCount);
}
BENCHMARK(BM_ThreadedClientMixedCommands)
    ->ArgNames({"queue", "drain"})
    ->Args({64 << 20, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The two halves of the threaded client's work apart, on one thread and
// without the other thread's cache traffic: the client appending the
// commands into a queue that holds them all, and the worker replaying them.
// A tenth of the commands at a time, so that they stay in the caches as in
// the threaded queue.
void BM_ClientSideAlone(benchmark::State& state) {
    constexpr int kBatch = kCommandCount / 10;
    const bool replay = state.range(0) != 0;
    RegisterGfxDeviceCreator(kGfxRendererOpenGLES20, &CreateNullDevice);
    auto* client = static_cast<GfxDeviceClient*>(
        CreateGfxDeviceClient(kGfxRendererOpenGLES20, kGfxClientThreaded | kGfxClientNoWorkerThread, 8 << 20));
    VBO* vbo = client->CreateVBO();
    GfxDeviceWorker& worker = *client->GetWorker();
    auto replayAll = [&] {
        CommandStreamBuffer& queue = client->GetCommandQueue();
        while (queue.GetReaderState().position < queue.GetWriterState().committedPosition.load())
            worker.RunCommand(queue);
        queue.Reset();
    };
    for (auto _ : state) {
        for (int batch = 0; batch < kCommandCount / kBatch; ++batch) {
            if (replay) state.PauseTiming();
            IssueMixedCommands(*client, *vbo, kBatch);
            client->SubmitCommands();
            if (replay)
                state.ResumeTiming();
            else
                state.PauseTiming();
            replayAll();
            if (!replay) state.ResumeTiming();
        }
    }
    client->DeleteVBO(vbo);
    client->SubmitCommands();
    replayAll();
    ORVAN_DELETE(client, kMemGfxDevice);
    RegisterGfxDeviceCreator(kGfxRendererOpenGLES20, nullptr);
    state.SetItemsProcessed(state.iterations() * kCommandCount);
}
BENCHMARK(BM_ClientSideAlone)->ArgName("replay")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same codes and payloads copied into a flat buffer.
void BM_FlatCopyOfTheSameCommands(benchmark::State& state) {
    std::vector<uint8_t> buffer(size_t(kCommandCount) * 80);
    const uint8_t draw[72] = {};
    for (auto _ : state) {
        uint8_t* p = buffer.data();
        for (int i = 0; i < kCommandCount; ++i) {
            uint32_t code;
            switch (i % 10) {
                case 9:
                    code = 10102;
                    std::memcpy(p, &code, 4);
                    std::memcpy(p + 8, draw, sizeof(draw));
                    p += 8 + sizeof(draw);
                    break;
                case 0:
                case 3:
                case 6:
                    code = 10017;
                    std::memcpy(p, &code, 4);
                    std::memcpy(p + 4, g_Matrix, 64);
                    p += 68;
                    break;
                default: {
                    code = i % 10 == 1 || i % 10 == 4 || i % 10 == 7 ? 10025 : 10026;
                    const RectInt rect{i & 15, 0, i & 255, 64};
                    std::memcpy(p, &code, 4);
                    std::memcpy(p + 4, &rect, sizeof(rect));
                    p += 4 + sizeof(rect);
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCommandCount);
}
BENCHMARK(BM_FlatCopyOfTheSameCommands)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Target: the first at most 3.
    return Bench::RunWithRatios(
        argc, argv,
        {
            {"threaded client, main thread / flat copy", "BM_ThreadedClientMixedCommands/queue:67108864/drain:0/real_time",
             "BM_FlatCopyOfTheSameCommands/real_time"},
            {"threaded client until replayed / flat copy", "BM_ThreadedClientMixedCommands/queue:0/drain:1/real_time",
             "BM_FlatCopyOfTheSameCommands/real_time"},
            {"client side alone / flat copy", "BM_ClientSideAlone/replay:0/real_time",
             "BM_FlatCopyOfTheSameCommands/real_time"},
            {"worker replay alone / flat copy", "BM_ClientSideAlone/replay:1/real_time",
             "BM_FlatCopyOfTheSameCommands/real_time"},
        });
}
