#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"

#include <array>
#include <cstring>
#include <tuple>
#include <tuple>
#include <thread>
#include <utility>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/GfxDevice/Threaded/ClientCommands.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandStream.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"

namespace P = GfxCommandPayload;
using gfxstream::ReadPayload;

namespace {

// The payload of a hand-written command, as its function type gives it.
template <class Sig>
auto ReadArgs(CommandStreamBuffer& stream, std::vector<uint8_t>& scratch, bool listStream) {
    return ReadPayload(stream, typename gfxstream::Signature<Sig>::PlainKinds{}, scratch, listStream);
}

// Calls with all values but the last, which is the address of the result.
template <class Ret, class Tuple, class Call, size_t... I>
void CallAndStore(Tuple& values, Call&& call, std::index_sequence<I...>) {
    Ret* result = std::get<sizeof...(I)>(values);
    Ret value = call(std::get<I>(values)...);
    if (result) *result = value;
}

RenderSurfaceHandle RealOr(const ClientRenderSurface* surface, RenderSurfaceBase* fallback) {
    return RenderSurfaceHandle(surface && surface->real ? surface->real : fallback);
}

}  // namespace

GfxDeviceWorker::GfxDeviceWorker(GfxDeviceClient& client, CommandStreamBuffer& queue)
    : m_Client(client), m_Queue(queue) {}

GfxDeviceWorker::~GfxDeviceWorker() {
    const bool hadThread = m_Thread != nullptr;
    if (m_Thread) {
        m_Thread->WaitForExit(false);
        ORVAN_DELETE(m_Thread, kMemThread);
        m_Thread = nullptr;
    }
    if (m_Real) {
        // The worker gave the device up when it quit; destroy it here.
        if (hadThread) m_Real->AcquireThreadOwnership();
        SetGfxDeviceThread();
        SetUnderlyingGfxDevice(nullptr);
        DestroyGfxDevice(m_Real);
        m_Real = nullptr;
    }
}

GfxThreadableDevice& GfxDeviceWorker::Threadable() const { return *static_cast<GfxThreadableDevice*>(m_Real); }

GfxDevice* GfxDeviceWorker::Adopt(GfxDevice* real) {
    m_Real = real;
    if (m_Real) SetUnderlyingGfxDevice(m_Real);
    return m_Real;
}

void GfxDeviceWorker::StartThread() {
    m_Thread = ORVAN_NEW(Thread, kMemThread);
    m_Thread->SetName("OrvanGfxDeviceWorker");
    // The creating thread gives the device up; the worker takes it.
    m_Real->ReleaseThreadOwnership();
    m_Thread->Run(&GfxDeviceWorker::ThreadMain, this);
    m_Thread->SetPriority(2);
}

void* GfxDeviceWorker::ThreadMain(void* self) {
    auto* worker = static_cast<GfxDeviceWorker*>(self);
    worker->m_Real->AcquireThreadOwnership();
    worker->m_OwnsDevice = true;
    SetGfxDeviceThread();
    static_cast<GfxThreadableDevice*>(worker->m_Real)->SetRunsOnWorkerThread(true);
    worker->RunUntilStopped();
    if (worker->m_OwnsDevice) worker->m_Real->ReleaseThreadOwnership();
    if (worker->m_Quit) worker->SignalDone();
    return nullptr;
}

void GfxDeviceWorker::AwaitQueuedCommandSlow() {
    // Each round is a few hundred nanoseconds when nobody else wants the
    // processor; the writer publishes every few microseconds while it
    // writes.
    constexpr int kRounds = 64;
    const CommandStreamBuffer::StreamSideState& reader = m_Queue.GetReaderState();
    const CommandStreamBuffer::StreamSideState& writer = m_Queue.GetWriterState();
    for (int round = 0; round < kRounds; ++round) {
        if (writer.committedLap.load(std::memory_order_acquire) != reader.lap ||
            writer.committedPosition.load(std::memory_order_acquire) > reader.position || m_Queue.IsWriterWaiting())
            return;
        std::this_thread::yield();
    }
}

void GfxDeviceWorker::WaitOnFence(uint32_t fence) {
    while (int32_t(fence - m_FenceCount.load(std::memory_order_relaxed)) > 0) Thread::Sleep(0.001);
}

void GfxDeviceWorker::GetStats(GfxDeviceStats& out) {
    MutexLock lock(m_StatsLock);
    GfxDeviceStats::CopyDrawStats(out, m_StatsCopy);
}

void GfxDeviceWorker::StopOnUnknownCode(uint32_t code) {
    // Nothing in the stream marks where a command ends, so the rest cannot
    // be decoded: stop, and let the client fail its waits.
    ErrorString(Format("Gfx command not handled: %d (Last command: %d)", int(code), int(m_LastCommand)));
    m_Stopped = true;
    m_Client.MarkFailed();
    SignalDone();
    SignalSemaphore();
}

void GfxDeviceWorker::CallDisplayList(ThreadedDisplayList& list) {
    list.AddRef();
    const int depth = m_ListDepth;
    if (!PushList(&list)) return;
    while (m_ListDepth > depth && !m_Stopped) RunCommand(*m_CurrentStream);
}

bool GfxDeviceWorker::PushList(ThreadedDisplayList* list) {
    if (m_ListDepth >= kMaxListDepth) {
        ErrorString(Format("Display list call refused: display lists nest at most %d levels deep", kMaxListDepth));
        list->Release();
        return false;
    }
    m_ListStack[m_ListDepth] = list;
    m_ListViews[m_ListDepth].CreateReadOnly(list->GetData(), list->GetSize());
    m_CurrentStream = &m_ListViews[m_ListDepth];
    ++m_ListDepth;
    return true;
}

void GfxDeviceWorker::PopList() {
    --m_ListDepth;
    ThreadedDisplayList* list = m_ListStack[m_ListDepth];
    m_ListStack[m_ListDepth] = nullptr;
    m_ListViews[m_ListDepth].Destroy();
    m_CurrentStream = m_ListDepth > 0 ? &m_ListViews[m_ListDepth - 1] : &m_Queue;
    list->Release();
}

// The commands made from the list, one function each: read the row's
// arguments, call the operation on the real device (and store the result of
// a synchronous one). The worker finds them, and its own replays below, by
// code in one table.
#define ORVAN_GFX_WORKER_ROW(tag, client, impl, ret, name, params, args, cv, code, W, R) \
    ORVAN_GFX_WORKER_##client(tag, ret, name, params, args, code)
#define ORVAN_GFX_WORKER_Hand(...)
#define ORVAN_GFX_WORKER_Base(...)
#define ORVAN_GFX_WORKER_Gen(tag, ret, name, params, args, code) ORVAN_GFX_WORKER_GEN_##tag(ret, name, params, args, code)
#define ORVAN_GFX_WORKER_GEN_Local(...)
#define ORVAN_GFX_WORKER_GEN_Owned(...)
#define ORVAN_GFX_WORKER_GEN_Nop(...)
#define ORVAN_GFX_WORKER_KINDS(name, params, args)                                                           \
    auto probe = [](ORVAN_GFX_UNPAREN params) {                                                              \
        return gfxstream::KindsOf<GfxDeviceSignature::name>(ORVAN_GFX_UNPAREN args);                         \
    };                                                                                                       \
    using Kinds = typename gfxstream::Signature<GfxDeviceSignature::name>::template Probe<decltype(probe)>;
#define ORVAN_GFX_WORKER_GEN_Async(ret, name, params, args, code)                                   \
    static bool name(GfxDeviceWorker& worker, CommandStreamBuffer& stream) {                        \
        GfxDevice& real = *worker.m_Real;                                                           \
        ORVAN_GFX_WORKER_KINDS(name, params, args)                                                  \
        auto values = ReadPayload(stream, Kinds{}, worker.m_BulkScratch, worker.InList());          \
        std::apply([&](auto&&... v) { real.name(v...); }, values);                                  \
        return true;                                                                                \
    }
#define ORVAN_GFX_WORKER_GEN_Sync(ret, name, params, args, code)                                                  \
    static bool name(GfxDeviceWorker& worker, CommandStreamBuffer& stream) {                                      \
        GfxDevice& real = *worker.m_Real;                                                                         \
        ORVAN_GFX_WORKER_KINDS(name, params, args)                                                                \
        if constexpr (std::is_void_v<ret>) {                                                                      \
            auto values = ReadPayload(stream, Kinds{}, worker.m_BulkScratch, worker.InList());                    \
            std::apply([&](auto&&... v) { real.name(v...); }, values);                                            \
        } else {                                                                                                  \
            using WithResult = typename gfxstream::Append<Kinds, gfxstream::ResultKind<ret>>::type;              \
            auto values = ReadPayload(stream, WithResult{}, worker.m_BulkScratch, worker.InList());               \
            CallAndStore<ret>(values, [&](auto&&... v) -> ret { return real.name(v...); },                       \
                              std::make_index_sequence<std::tuple_size_v<decltype(values)> - 1>());               \
        }                                                                                                         \
        std::atomic_thread_fence(std::memory_order_release);                                                     \
        worker.SignalDone();                                                                                      \
        return true;                                                                                              \
    }

struct GfxWorkerReplay {
#define ORVAN_GFX_WORKER_CODE_FITS(name, number) &&(number) >= GfxDeviceWorker::kFirstCode && \
    (number) < GfxDeviceWorker::kFirstCode + GfxDeviceWorker::kReplayTableSize
    static_assert(true ORVAN_GFX_COMMAND_CODES(ORVAN_GFX_WORKER_CODE_FITS), "a code lies outside the replay table");
#undef ORVAN_GFX_WORKER_CODE_FITS

    ORVAN_GFX_DEVICE_FUNCTIONS(ORVAN_GFX_WORKER_ROW)
};

// The commands the worker replays by hand, one function each named by its
// code (ORVAN_GFX_OWN_REPLAY_CODES lists them): state objects, surfaces,
// frames, display lists and buffers, whose client writes them by hand.
#define ORVAN_GFX_OWN_REPLAY(code)                                                                       \
    static bool code([[maybe_unused]] GfxDeviceWorker& worker, [[maybe_unused]] CommandStreamBuffer& stream, \
                     [[maybe_unused]] GfxThreadableDevice& real, [[maybe_unused]] std::vector<uint8_t>& scratch)

struct GfxWorkerOwnReplay {
    // The table's entry of a replay: the real device and the scratch buffer handed in.
    template <bool (*Replay)(GfxDeviceWorker&, CommandStreamBuffer&, GfxThreadableDevice&, std::vector<uint8_t>&)>
    static bool Entry(GfxDeviceWorker& worker, CommandStreamBuffer& stream) {
        return Replay(worker, stream, worker.Threadable(), worker.m_BulkScratch);
    }

    // The draw of a threaded buffer, the most frequent of the worker's own.
    ORVAN_GFX_OWN_REPLAY(VBODraw) {
        auto [cell, channels, firstIndexByte, indexCount, topology, firstVertex, vertexCount] =
            ReadArgs<P::VBODraw>(stream, scratch, worker.InList());
        cell->load(std::memory_order_relaxed)
            ->DrawVBO(channels, firstIndexByte, indexCount, topology, firstVertex, vertexCount);
        return true;
    }

    // --- State objects and state
    ORVAN_GFX_OWN_REPLAY(CreateBlendState) {
        auto [entry] = ReadArgs<P::CreateBlendState>(stream, scratch, worker.InList());
        entry->real = real.CreateBlendState(entry->sourceState);
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(CreateDepthState) {
        auto [entry] = ReadArgs<P::CreateDepthState>(stream, scratch, worker.InList());
        entry->real = real.CreateDepthState(entry->sourceState);
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(CreateStencilState) {
        auto [entry] = ReadArgs<P::CreateStencilState>(stream, scratch, worker.InList());
        entry->real = real.CreateStencilState(entry->sourceState);
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(CreateRasterState) {
        auto [entry] = ReadArgs<P::CreateRasterState>(stream, scratch, worker.InList());
        entry->real = real.CreateRasterState(entry->sourceState);
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(SetBlendState) {
        auto [entry, alphaRef] = ReadArgs<P::SetBlendState>(stream, scratch, worker.InList());
        real.SetBlendState(entry ? entry->real : nullptr, alphaRef);
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(SetDepthState) {
        auto [entry] = ReadArgs<P::SetDepthState>(stream, scratch, worker.InList());
        real.SetDepthState(entry ? entry->real : nullptr);
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(SetStencilState) {
        auto [entry, stencilRef] = ReadArgs<P::SetStencilState>(stream, scratch, worker.InList());
        real.SetStencilState(entry ? entry->real : nullptr, stencilRef);
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(SetRasterState) {
        auto [entry] = ReadArgs<P::SetRasterState>(stream, scratch, worker.InList());
        real.SetRasterState(entry ? entry->real : nullptr);
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(SetInvertProjectionMatrix) {
        auto [enable] = ReadArgs<P::SetInvertProjectionMatrix>(stream, scratch, worker.InList());
        real.SetInvertProjectionMatrix(enable);
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(SetLight) {
        auto [light, data] = ReadArgs<P::SetLight>(stream, scratch, worker.InList());
        real.SetLight(light, data);
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(SetMaterialProperties) {
        // The second run may land in the scratch buffer too: copy the
        // first out before reading it.
        const GfxBulkArg records = gfxstream::ReadBulk(stream, scratch, worker.InList());
        std::vector<MaterialPropertyBlock::Property> properties(
            records.size / sizeof(MaterialPropertyBlock::Property));
        if (!properties.empty()) std::memcpy(properties.data(), records.data, records.size);
        const GfxBulkArg values = gfxstream::ReadBulk(stream, scratch, worker.InList());
        MaterialPropertyBlock block(properties.data(), properties.size(), static_cast<const float*>(values.data),
                                    values.size / sizeof(float));
        real.SetMaterialProperties(block);
        return true;
    }

    // --- Programs and combiners
    ORVAN_GFX_OWN_REPLAY(CreateGpuProgram) {
        auto [source, output, result] = ReadArgs<P::CreateGpuProgram>(stream, scratch, worker.InList());
        *result = real.CreateGpuProgram(std::string(source ? source : ""), *output);
        std::atomic_thread_fence(std::memory_order_release);
        worker.SignalDone();
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(SetShadersMainThread) {
        const P::ProgramTable table = stream.ReadValueType<P::ProgramTable>(8);
        std::vector<uint8_t> values[kShaderTypeCount];
        const uint8_t* buffers[kShaderTypeCount] = {};
        for (int stage = 0; stage < kShaderTypeCount; ++stage) {
            if (table.valueSizes[stage] <= 0) continue;
            const GfxBulkArg bytes = gfxstream::ReadBulk(stream, scratch, worker.InList());
            values[stage].assign(static_cast<const uint8_t*>(bytes.data),
                                 static_cast<const uint8_t*>(bytes.data) + bytes.size);
            buffers[stage] = values[stage].data();
        }
        real.SetShadersThreadable(table.programs, table.params, buffers);
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(PrepareProgramFogVariant) {
        auto [program, fogMode] = ReadArgs<P::PrepareProgramFogVariant>(stream, scratch, worker.InList());
        real.PrepareProgramFogVariant(*program, fogMode);
        std::atomic_thread_fence(std::memory_order_release);
        worker.SignalDone();
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(CreateTextureCombiners) {
        auto [combiners] = ReadArgs<P::Combiners>(stream, scratch, worker.InList());
        combiners->real = real.CreateTextureCombiners(combiners->count, combiners->stages, nullptr);
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(DeleteTextureCombiners) {
        auto [combiners] = ReadArgs<P::Combiners>(stream, scratch, worker.InList());
        if (combiners->real.object) real.DeleteTextureCombiners(combiners->real);
        FreeWithLabel(combiners->stages, kMemGfxDevice);
        ORVAN_DELETE(combiners, kMemGfxDevice);
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(SetTextureCombiners) {
        auto [combiners] = ReadArgs<P::Combiners>(stream, scratch, worker.InList());
        if (combiners->real.object) real.SetTextureCombiners(combiners->real, nullptr);
        return true;
    }

    // --- Render surfaces
    ORVAN_GFX_OWN_REPLAY(CreateRenderColorSurface) {
        auto [surface, texture, width, height, samples, depth, dim, format, flags] =
            ReadArgs<P::CreateColorSurface>(stream, scratch, worker.InList());
        surface->real = real.CreateRenderColorSurface(texture, width, height, samples, depth, TextureDimension(dim),
                                                      RenderTextureFormat(format), flags)
                            .object;
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(CreateRenderDepthSurface) {
        auto [surface, texture, width, height, samples, depth, dim, format, flags] =
            ReadArgs<P::CreateColorSurface>(stream, scratch, worker.InList());
        (void)depth;
        surface->real = real.CreateRenderDepthSurface(texture, width, height, samples, TextureDimension(dim),
                                                      DepthBufferFormat(format), flags)
                            .object;
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(DestroyRenderSurface) {
        auto [surface] = ReadArgs<P::Surface>(stream, scratch, worker.InList());
        RenderSurfaceHandle handle(surface->real);
        if (handle.object) real.DestroyRenderSurface(handle);
        ORVAN_DELETE(surface, kMemGfxDevice);
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(DiscardContents) {
        auto [surface] = ReadArgs<P::Surface>(stream, scratch, worker.InList());
        RenderSurfaceHandle handle(surface->real);
        real.DiscardContents(handle);
        return true;
    }
    static bool SetRenderTargetsOf(GfxDeviceWorker& worker, CommandStreamBuffer& stream, GfxThreadableDevice& real,
                                   std::vector<uint8_t>& scratch, bool withFlags) {
        // With flags, the record and the flags are one padded record.
        P::TargetRecord record;
        uint32_t flags = 0;
        if (withFlags)
            std::tie(record, flags) = ReadArgs<P::SetRenderTargetsWithFlags>(stream, scratch, worker.InList());
        else
            record = stream.ReadValueType<P::TargetRecord>(8);
        RenderSurfaceBase* backColor = real.GetBackBufferColorSurface().object;
        RenderSurfaceHandle colors[4];
        for (int i = 0; i < record.count && i < 4; ++i) colors[i] = RealOr(record.colors[i], backColor);
        const RenderSurfaceHandle depth = RealOr(record.depth, real.GetBackBufferDepthSurface().object);
        if (withFlags)
            real.SetRenderTargetsWithFlags(record.count, colors, depth, record.mipLevel, CubemapFace(record.face),
                                           flags);
        else
            real.SetRenderTargets(record.count, colors, depth, record.mipLevel, CubemapFace(record.face));
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(SetRenderTargets) { return SetRenderTargetsOf(worker, stream, real, scratch, false); }
    ORVAN_GFX_OWN_REPLAY(SetRenderTargetsWithFlags) {
        return SetRenderTargetsOf(worker, stream, real, scratch, true);
    }
    ORVAN_GFX_OWN_REPLAY(ResolveColorSurface) {
        auto [source, destination] = ReadArgs<P::TwoSurfaces>(stream, scratch, worker.InList());
        real.ResolveColorSurface(RealOr(source, nullptr), RealOr(destination, nullptr));
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(ResolveDepthIntoTexture) {
        auto [color, depth] = ReadArgs<P::TwoSurfaces>(stream, scratch, worker.InList());
        real.ResolveDepthIntoTexture(RealOr(color, nullptr), RealOr(depth, nullptr));
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(SetSurfaceFlags) {
        auto [surface, flags, keepFlags] = ReadArgs<P::SetSurfaceFlags>(stream, scratch, worker.InList());
        real.SetSurfaceFlags(RealOr(surface, nullptr), flags, keepFlags);
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(GrabIntoRenderTexture) {
        auto [surface, x, y, width, height] = ReadArgs<P::GrabIntoRenderTexture>(stream, scratch, worker.InList());
        real.GrabIntoRenderTexture(RealOr(surface, nullptr), x, y, width, height);
        return true;
    }

    // --- Frames, fences, ownership
    ORVAN_GFX_OWN_REPLAY(BeginFrame) {
    real.BeginFrame(); return true;
    }
    ORVAN_GFX_OWN_REPLAY(EndFrame) {
    real.EndFrame(); return true;
    }
    ORVAN_GFX_OWN_REPLAY(PresentFrame) {
        auto [signal, hasTarget, presentCount, target] = ReadArgs<P::PresentFrame>(stream, scratch, worker.InList());
        if (hasTarget)
            real.PresentFrameToTarget(target);
        else
            real.PresentFrame();
        if (signal) {
            worker.m_PresentSignals.fetch_add(1, std::memory_order_relaxed);
            worker.SignalSemaphore();
        }
        (void)presentCount;
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(InsertCPUFence) {
        stream.ReadReleaseData();
        worker.m_FenceCount.fetch_add(1, std::memory_order_relaxed);
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(AcquireThreadOwnership) {
        real.ReleaseThreadOwnership();
        worker.m_OwnsDevice = false;
        worker.SignalDone();
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(ReleaseThreadOwnership) {
        real.AcquireThreadOwnership();
        SetGfxDeviceThread();
        worker.m_OwnsDevice = true;
        worker.SignalDone();
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(Quit) {
        // Done is signalled once the thread has given the device up.
        worker.m_Quit = true;
        return true;
    }

    // --- Statistics
    ORVAN_GFX_OWN_REPLAY(ResetFrameStats) {
    real.ResetFrameStats(); return true;
    }
    ORVAN_GFX_OWN_REPLAY(BeginFrameStats) {
    real.BeginFrameStats(); return true;
    }
    ORVAN_GFX_OWN_REPLAY(EndFrameStats) {
    real.EndFrameStats(); return true;
    }
    ORVAN_GFX_OWN_REPLAY(GetFrameStats) {
    real.GetFrameStats(); return true;
    }
    ORVAN_GFX_OWN_REPLAY(RestoreFrameStats) {
    real.RestoreFrameStats(); return true;
    }
    ORVAN_GFX_OWN_REPLAY(SyncFrameStats) {
        MutexLock lock(worker.m_StatsLock);
        GfxDeviceStats::CopyDrawStats(worker.m_StatsCopy, real.GetFrameStatsCurrent());
        return true;
    }

    // --- Display lists
    ORVAN_GFX_OWN_REPLAY(CallDisplayList) {
        auto* list = stream.ReadValueType<ThreadedDisplayList*>(8);
        if (!list) return false;
        list->ReadPatchValues(stream);
        // A call inside a list holds its own reference; a call from the
        // queue brings the one the client added.
        if (worker.InList()) list->AddRef();
        // The queue's room read so far is given back before the list runs.
        if (&stream == &worker.m_Queue) stream.ReadReleaseData();
        worker.PushList(list);
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(EndDisplayList) {
        if (!worker.InList()) return false;
        worker.PopList();
        return true;
    }

    // --- Buffers
    ORVAN_GFX_OWN_REPLAY(VBOCreate) {
        auto [cell] = ReadArgs<P::Cell>(stream, scratch, worker.InList());
        cell->store(real.CreateVBO(), std::memory_order_release);
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(VBODelete) {
        auto [cell] = ReadArgs<P::Cell>(stream, scratch, worker.InList());
        real.DeleteVBO(cell->load(std::memory_order_relaxed));
        ORVAN_DELETE(cell, kMemGfxDevice);
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(VBOUpdateVertexData) {
        auto [cell, description, bytes] = ReadArgs<P::VBOUpdateVertexData>(stream, scratch, worker.InList());
        VertexUploadData data = description;
        data.m_Data = static_cast<uint8_t*>(const_cast<void*>(bytes.data));
        cell->load(std::memory_order_relaxed)->UpdateVertexData(data);
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(VBOUpdateIndexData) {
        auto [cell, count, topologyMask, indices] = ReadArgs<P::VBOUpdateIndexData>(stream, scratch, worker.InList());
        IndexUploadData data;
        data.indices = static_cast<const uint16_t*>(indices.data);
        data.count = count;
        data.topologyMask = topologyMask;
        cell->load(std::memory_order_relaxed)->UpdateIndexData(data);
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(VBODrawCustomIndexed) {
        auto [cell, channels, indexCount, topology, rangeBegin, rangeEnd, drawVertexCount, indices] =
            ReadArgs<P::VBODrawCustomIndexed>(stream, scratch, worker.InList());
        cell->load(std::memory_order_relaxed)
            ->DrawCustomIndexed(channels, static_cast<const uint16_t*>(indices.data), indexCount, topology,
                                rangeBegin, rangeEnd, drawVertexCount);
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(VBORecreate) {
        auto [cell] = ReadArgs<P::Cell>(stream, scratch, worker.InList());
        cell->load(std::memory_order_relaxed)->Recreate();
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(VBOUnmapVertexStream) {
        auto [cell, streamIndex, bytes] = ReadArgs<P::VBOUnmapVertexStream>(stream, scratch, worker.InList());
        VBO* vbo = cell->load(std::memory_order_relaxed);
        // On a lost device the bytes are consumed and the buffer is left.
        if (!real.IsValidState()) return true;
        VertexStreamData mapped;
        if (!vbo->MapVertexStream(mapped, streamIndex)) {
            ErrorString("Failed to map vertex stream!");
            return true;
        }
        const size_t room = size_t(mapped.stride) * mapped.vertexCount;
        std::memcpy(mapped.buffer, bytes.data, bytes.size < room ? bytes.size : room);
        vbo->UnmapVertexStream(streamIndex);
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(VBOSetVertexStreamMode) {
        auto [cell, streamIndex, mode] = ReadArgs<P::VBOSetVertexStreamMode>(stream, scratch, worker.InList());
        cell->load(std::memory_order_relaxed)->SetVertexStreamMode(streamIndex, uint8_t(mode));
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(VBOSetIndicesDynamic) {
        auto [cell, dynamic] = ReadArgs<P::VBOSetIndicesDynamic>(stream, scratch, worker.InList());
        cell->load(std::memory_order_relaxed)->SetIndicesDynamic(dynamic);
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(EndStaticBatching) {
        auto [cell, matrix, transformType] = ReadArgs<P::EndStaticBatching>(stream, scratch, worker.InList());
        real.EndStaticBatching(*cell->load(std::memory_order_relaxed), matrix, transformType);
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(DynamicVBOChunk) {
        // The record, then the vertices and the indices straight into the
        // real device's chunk (nowhere when no chunk can be had).
        using Record = gfxstream::KindList<gfxstream::ValueKind<uint32_t>, gfxstream::ValueKind<uint32_t>,
                                           gfxstream::ValueKind<uint32_t>, gfxstream::ValueKind<uint32_t>,
                                           gfxstream::ValueKind<int>>;
        auto [mask, stride, vertexCount, indexCount, topology] = ReadPayload(stream, Record{}, scratch, worker.InList());
        DynamicVBO& dynamic = real.GetDynamicVBO();
        void* vertices = nullptr;
        void* indices = nullptr;
        const bool chunk = dynamic.GetChunk(mask, vertexCount, indexCount, topology, &vertices,
                                            indexCount > 0 ? &indices : nullptr);
        const GfxBulkArg vertexBytes = gfxstream::ReadBulk(stream, scratch, worker.InList());
        if (chunk && vertices) std::memcpy(vertices, vertexBytes.data, vertexBytes.size);
        const GfxBulkArg indexBytes = gfxstream::ReadBulk(stream, scratch, worker.InList());
        if (chunk && indices) std::memcpy(indices, indexBytes.data, indexBytes.size);
        if (chunk) dynamic.ReleaseChunk(vertexCount, indexCount);
        (void)stride;
        return true;
    }
    ORVAN_GFX_OWN_REPLAY(DynamicVBODrawChunk) {
        auto [channels] = ReadArgs<P::DynamicVBODrawChunk>(stream, scratch, worker.InList());
        real.GetDynamicVBO().DrawChunk(channels);
        return true;
    }
};
#undef ORVAN_GFX_OWN_REPLAY

#define ORVAN_GFX_OWN_REPLAY_CODES(X) \
    X(VBODraw) \
    X(CreateBlendState) \
    X(CreateDepthState) \
    X(CreateStencilState) \
    X(CreateRasterState) \
    X(SetBlendState) \
    X(SetDepthState) \
    X(SetStencilState) \
    X(SetRasterState) \
    X(SetInvertProjectionMatrix) \
    X(SetLight) \
    X(SetMaterialProperties) \
    X(CreateGpuProgram) \
    X(SetShadersMainThread) \
    X(PrepareProgramFogVariant) \
    X(CreateTextureCombiners) \
    X(DeleteTextureCombiners) \
    X(SetTextureCombiners) \
    X(CreateRenderColorSurface) \
    X(CreateRenderDepthSurface) \
    X(DestroyRenderSurface) \
    X(DiscardContents) \
    X(SetRenderTargets) \
    X(SetRenderTargetsWithFlags) \
    X(ResolveColorSurface) \
    X(ResolveDepthIntoTexture) \
    X(SetSurfaceFlags) \
    X(GrabIntoRenderTexture) \
    X(BeginFrame) \
    X(EndFrame) \
    X(PresentFrame) \
    X(InsertCPUFence) \
    X(AcquireThreadOwnership) \
    X(ReleaseThreadOwnership) \
    X(Quit) \
    X(ResetFrameStats) \
    X(BeginFrameStats) \
    X(EndFrameStats) \
    X(GetFrameStats) \
    X(RestoreFrameStats) \
    X(SyncFrameStats) \
    X(CallDisplayList) \
    X(EndDisplayList) \
    X(VBOCreate) \
    X(VBODelete) \
    X(VBOUpdateVertexData) \
    X(VBOUpdateIndexData) \
    X(VBODrawCustomIndexed) \
    X(VBORecreate) \
    X(VBOUnmapVertexStream) \
    X(VBOSetVertexStreamMode) \
    X(VBOSetIndicesDynamic) \
    X(EndStaticBatching) \
    X(DynamicVBOChunk) \
    X(DynamicVBODrawChunk)

#define ORVAN_GFX_WORKER_SLOT(tag, client, impl, ret, name, params, args, cv, code, W, R) \
    ORVAN_GFX_WORKER_SLOT_##client(tag, name, code)
#define ORVAN_GFX_WORKER_SLOT_Hand(...)
#define ORVAN_GFX_WORKER_SLOT_Base(...)
#define ORVAN_GFX_WORKER_SLOT_Gen(tag, name, code) ORVAN_GFX_WORKER_SLOT_GEN_##tag(name, code)
#define ORVAN_GFX_WORKER_SLOT_GEN_Local(...)
#define ORVAN_GFX_WORKER_SLOT_GEN_Owned(...)
#define ORVAN_GFX_WORKER_SLOT_GEN_Nop(...)
#define ORVAN_GFX_WORKER_SLOT_GEN_Async(name, code) \
    table[uint32_t(GfxCommandCode::code) - kFirstCode] = &GfxWorkerReplay::name;
#define ORVAN_GFX_WORKER_SLOT_GEN_Sync(name, code) ORVAN_GFX_WORKER_SLOT_GEN_Async(name, code)
#define ORVAN_GFX_OWN_SLOT(code) \
    table[uint32_t(GfxCommandCode::code) - kFirstCode] = &GfxWorkerOwnReplay::Entry<&GfxWorkerOwnReplay::code>;

constinit const std::array<GfxDeviceWorker::ReplayFunction, GfxDeviceWorker::kReplayTableSize>
    GfxDeviceWorker::kReplayTable =
    [] {
        std::array<ReplayFunction, kReplayTableSize> table{};
        ORVAN_GFX_DEVICE_FUNCTIONS(ORVAN_GFX_WORKER_SLOT)
        ORVAN_GFX_OWN_REPLAY_CODES(ORVAN_GFX_OWN_SLOT)
        return table;
    }();
