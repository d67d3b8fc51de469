#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/Threads/CommandStreamBuffer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceArgs.h"
#include "Runtime/GfxDevice/GfxDeviceStateCache.h"
#include "Runtime/GfxDevice/Null/GfxDeviceNull.h"
#include "Runtime/GfxDevice/Threaded/ClientDeviceObjects.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandStream.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"

class GfxDeviceWorker;
class ThreadedDynamicVBO;

// What a command asks of the writer after it: nothing, publish, or publish
// and wait for the worker (the W column of the list). Publishing is batched:
// a P command publishes when the worker sleeps for want of commands, and
// otherwise the queue is published every kPublishBytes bytes, before the
// writer could wait for room, and before the client waits for the worker.
enum class GfxStreamStep : int { N = 0, P = 1, S = 2 };

#define ORVAN_GFX_COMMA_ARGS(...) __VA_OPT__(, ) __VA_ARGS__

// The client's override of a row, by its client column and tag.
#define ORVAN_GFX_CLIENT_ROW(tag, client, impl, ret, name, params, args, cv, code, W, R) \
    ORVAN_GFX_CLIENT_##client(tag, ret, name, params, args, cv, code, W)
#define ORVAN_GFX_CLIENT_Base(...)
#define ORVAN_GFX_CLIENT_Hand(tag, ret, name, params, args, cv, code, W) ret name params cv override;
#define ORVAN_GFX_CLIENT_Gen(tag, ret, name, params, args, cv, code, W) \
    ORVAN_GFX_CLIENT_GEN_##tag(ret, name, params, args, cv, code, W)
// A command: the client's own state first (the hook ClientBefore<Name>),
// then the real device directly, or the command into the current stream.
#define ORVAN_GFX_CLIENT_GEN_Async(ret, name, params, args, cv, code, W)                                    \
    ret name params cv override {                                                                          \
        ORVAN_GFX_HOOK_OR(*this, ClientBefore##name, args, void());                                        \
        if (TryAppendCommand<GfxDeviceSignature::name>(GfxCommandCode::code,                               \
                                                       GfxStreamStep::W ORVAN_GFX_COMMA_ARGS args))        \
            return;                                                                                        \
        if (!m_Serialize) return m_Real->name args;                                                        \
        WriteCommandInStream<GfxDeviceSignature::name>(GfxCommandCode::code,                               \
                                                       GfxStreamStep::W ORVAN_GFX_COMMA_ARGS args);        \
    }
// A command whose result the worker writes back; the client waits for it.
// A failed client answers the failure value at once.
#define ORVAN_GFX_CLIENT_GEN_Sync(ret, name, params, args, cv, code, W)                            \
    ret name params cv override {                                                                 \
        if (m_Failed) return GfxNullResult<ret>();                                                \
        if (!SendsToWorker()) return m_Real->name args;                                           \
        return WriteSyncCommand<GfxDeviceSignature::name, ret>(GfxCommandCode::code ORVAN_GFX_COMMA_ARGS args); \
    }
// Answered from the client's own state (the hook ClientLocal<Name>).
#define ORVAN_GFX_CLIENT_GEN_Local(ret, name, params, args, cv, code, W) \
    ret name params cv override { return ClientLocal##name args; }
// The real device called on this thread while the client owns it.
#define ORVAN_GFX_CLIENT_GEN_Owned(ret, name, params, args, cv, code, W) \
    ret name params cv override { return CallOwned([&]() -> ret { return m_Real->name args; }); }
#define ORVAN_GFX_CLIENT_GEN_Nop(ret, name, params, args, cv, code, W) \
    ret name params cv override {}

// The device the engine talks to when rendering is split between the
// calling thread and a worker thread. Threaded, every operation becomes a
// command in the queue and returns at once, and the worker replays it on
// the real device; a few wait for the worker and read a result back. In
// pass-through mode every operation goes straight to the real device on the
// calling thread. It hands out its own state objects, render surfaces and
// buffers at once, and answers every getter from its own state. It is a
// threadable device itself, so the engine binds programs and fog variants
// through the same operations as on a real device.
class GfxDeviceClient final : public GfxThreadableDevice {
public:
    // A command queue size of 0 means 8 MiB.
    GfxDeviceClient(bool threaded, int commandBufferSize);
    ~GfxDeviceClient() override;

    ORVAN_GFX_DEVICE_FUNCTIONS(ORVAN_GFX_CLIENT_ROW)
    ORVAN_GFX_THREADABLE_FUNCTIONS(ORVAN_GFX_CLIENT_ROW)

    // Makes the real device through the worker (and starts its thread when
    // threaded and startThread); false when no real device can be made.
    bool Start(GfxDeviceRenderer renderer, bool startThread);
    // The same around a real device made already on this thread; the client
    // owns it from now on.
    bool Adopt(GfxDevice* real, bool startThread);

    bool IsThreaded() const { return m_Threaded; }
    bool IsSerializing() const { return m_Serialize; }
    // An unknown code stopped the worker: every later synchronous operation
    // returns its failure value at once and IsValidState answers false.
    bool HasFailed() const { return m_Failed.load(std::memory_order_acquire); }
    void MarkFailed() { m_Failed.store(true, std::memory_order_release); }
    GfxDevice* GetRealDevice() const { return m_Real; }
    GfxDeviceWorker* GetWorker() const { return m_Worker; }
    // The queue and the current stream, with every command appended so far
    // in them (tests read positions and bytes).
    CommandStreamBuffer& GetCommandQueue() { return Direct(m_Queue); }
    CommandStreamBuffer& GetCurrentStream() { return Direct(*m_CurrentStream); }
    const GfxDeviceStateCache& GetStateCache() const { return m_Cache; }
    int GetPresentCount() const { return m_PresentCount; }
    bool IsPresentPending() const { return m_PresentPending; }

    // Publishes what was written (tests and frame ends).
    void SubmitCommands() {
        if (m_CurrentStream == &m_Queue)
            PublishQueue();
        else
            m_CurrentStream->WriteSubmitData();
    }
    // The queue is published at the latest after this many bytes.
    static constexpr int kPublishBytes = 32 * 1024;

    // --- Display lists. Between the two, every operation is recorded into
    // the list instead of being sent; the end calls the list once, so that
    // what was recorded takes effect. Recording does not nest: a second
    // begin before the end is refused (false and an error). The end gives
    // the new list (one reference for the caller), or false and null when an
    // operation that cannot be replayed (a texture upload, sparse textures,
    // compute data or programs, combiner creation) was recorded.
    bool BeginRecording();
    bool EndRecording(GfxDisplayList** outList);
    bool IsRecordingList() const { return m_RecordingDepth > 0; }
    // Calls a list of this client (ThreadedDisplayList::Call).
    void CallDisplayList(ThreadedDisplayList& list);

    // Writes a command and its payload (the row's arguments) into the
    // current stream; a command the writer waits for goes into the queue.
    template <class Sig, class... A>
    [[gnu::always_inline]] void WriteCommand(GfxCommandCode code, GfxStreamStep step, A&&... args) {
        using Kinds = decltype(gfxstream::KindsOf<Sig>(args...));
        if constexpr (gfxstream::IsFixed(Kinds{})) {
            // Most commands: a plain append into the queue's memory.
            if (step != GfxStreamStep::S && m_AppendToQueue &&
                gfxstream::AppendFixed(m_QueueBuffer, m_QueuePosition, m_QueueLimit, uint32_t(code), Kinds{},
                                       args...)) {
                if (step == GfxStreamStep::P) PublishIfWorkerWaits();
                return;
            }
        }
        WriteCommandInStream<Sig>(code, step, std::forward<A>(args)...);
    }
    // The plain append of a generated operation's command, when it is
    // serialized into the queue: true when done.
    template <class Sig, class... A>
    [[gnu::always_inline]] bool TryAppendCommand(GfxCommandCode code, GfxStreamStep step, A&&... args) {
        using Kinds = decltype(gfxstream::KindsOf<Sig>(args...));
        if constexpr (gfxstream::IsFixed(Kinds{})) {
            if (step != GfxStreamStep::S && m_SerializeToQueue &&
                gfxstream::AppendFixed(m_QueueBuffer, m_QueuePosition, m_QueueLimit, uint32_t(code), Kinds{},
                                       args...)) {
                if (step == GfxStreamStep::P) PublishIfWorkerWaits();
                return true;
            }
        }
        return false;
    }
    // A code alone (commands without arguments of a row).
    [[gnu::always_inline]] void WriteCode(GfxCommandCode code, GfxStreamStep step) {
        if (step != GfxStreamStep::S && m_AppendToQueue &&
            gfxstream::AppendFixed(m_QueueBuffer, m_QueuePosition, m_QueueLimit, uint32_t(code),
                                   gfxstream::KindList<>{})) {
            if (step == GfxStreamStep::P) PublishIfWorkerWaits();
            return;
        }
        WriteCommandInStream<void()>(code, step);
    }
    // The creation or destruction of an object of the client: straight into
    // the queue, also while recording, so that it happens once.
    template <class Sig, class... A>
    void WriteObjectCommand(GfxCommandCode code, GfxStreamStep step, A&&... args) {
        CommandStreamBuffer* current = m_CurrentStream;
        m_CurrentStream = &m_Queue;
        WriteCommand<Sig>(code, step, std::forward<A>(args)...);
        m_CurrentStream = current;
    }
    // Whether commands reach the real device through the worker (threaded
    // and not owned by this thread), recording or not.
    bool SendsToWorker() const { return m_Threaded && m_OwnershipCount == 0; }
    template <class T>
    void WriteValue(const T& value) {
        Direct(*m_CurrentStream).WriteValueType<T>(value);
    }

private:
    // The rest of WriteCommand: commands with runs or strings, commands
    // recorded into a list or waited for, and commands that meet the end of
    // the room the queue granted.
    template <class Sig, class... A>
    [[gnu::noinline]] void WriteCommandInStream(GfxCommandCode code, GfxStreamStep step, A&&... args) {
        if (HasFailed()) return;
        CommandStreamBuffer& stream = StreamFor(code, step);
        using Kinds = decltype(gfxstream::KindsOf<Sig>(args...));
        if constexpr (gfxstream::IsFixed(Kinds{})) {
            if (&stream == &m_Queue && MakeRoom(gfxstream::FixedCommandRoom(Kinds{})) &&
                gfxstream::AppendFixed(m_QueueBuffer, m_QueuePosition, m_QueueLimit, uint32_t(code), Kinds{},
                                       args...))
                return FinishQueueCommand(step);
        }
        Direct(stream).WriteValueType<uint32_t>(uint32_t(code), 4);
        gfxstream::WritePayload(stream, Kinds{}, &stream == &m_RecordStream, args...);
        FinishCommand(stream, step);
    }
    template <class Sig, class Ret, class... A>
    Ret WriteSyncCommand(GfxCommandCode code, A&&... args) {
        if (HasFailed()) return Ret();
        CommandStreamBuffer& stream = Direct(StreamFor(code, GfxStreamStep::S));
        stream.WriteValueType<uint32_t>(uint32_t(code), 4);
        if constexpr (std::is_void_v<Ret>) {
            gfxstream::WritePayload(stream, gfxstream::KindsOf<Sig>(args...), false, args...);
            FinishCommand(stream, GfxStreamStep::S);
        } else {
            Ret result{};
            Ret* slot = &result;
            using Kinds = typename gfxstream::Append<decltype(gfxstream::KindsOf<Sig>(args...)),
                                                     gfxstream::ResultKind<Ret>>::type;
            gfxstream::WritePayload(stream, Kinds{}, false, args..., slot);
            FinishCommand(stream, GfxStreamStep::S);
            return result;
        }
    }
    // The stream a command goes into: the current one, or the queue for a
    // command the writer waits for (a recorded list could not answer it).
    // Notes the operations a list cannot replay.
    CommandStreamBuffer& StreamFor(GfxCommandCode code, GfxStreamStep step) {
        if (m_RecordingDepth > 0) NoteRecorded(code);
        return step == GfxStreamStep::S ? m_Queue : *m_CurrentStream;
    }
    void NoteRecorded(GfxCommandCode code);
    void FinishCommand(CommandStreamBuffer& stream, GfxStreamStep step);

    // --- The main thread's end of the queue. Commands of a fixed size are
    // written straight into the queue's memory between m_QueuePosition and
    // m_QueueLimit (room the queue granted, and at most kPublishBytes past
    // the last publication), so that a command touches nothing the worker
    // reads. The cursor starts where the next code goes (4-aligned) and
    // every fixed command keeps it so. The queue's own writer record learns
    // the position when it is synchronised: before any other use of the
    // queue, and when published. Neither the append nor its publication
    // looks at the failure flag: once the worker has stopped, what lands in
    // the granted room is never read, and the first command past it finds
    // the flag.
    // Hands the appended bytes to the queue's writer record (nothing, not
    // even the code's padding, when nothing was appended).
    void SyncQueue() {
        if (m_QueuePosition == m_QueueStart) return;
        m_Queue.GetWriteDataPointer(m_QueuePosition - m_Queue.GetWriterState().position, 1);
        m_QueueStart = m_QueuePosition;
    }
    // The stream for a direct use: the queue is synchronised first, and
    // the cursor is set aside (an empty room at 0) until it is read back
    // from the queue's writer record.
    CommandStreamBuffer& Direct(CommandStreamBuffer& stream) {
        if (&stream == &m_Queue) {
            SyncQueue();
            m_QueuePosition = 0;
            m_QueueStart = 0;
            m_QueueLimit = 0;
        }
        return stream;
    }
    // Publishes every command appended so far.
    void PublishQueue();
    // Takes the position and room from the queue's writer record.
    void RefreshQueueCursor();
    // A fixed command did not fit before the limit: reads the cursor back,
    // publishing when kPublishBytes are pending. True when `room` bytes are
    // free now; false when the room the queue granted is used up: then
    // everything is published and the command goes through the queue's own
    // reservations, which wrap and wait.
    bool MakeRoom(int room);
    void FinishQueueCommand(GfxStreamStep step) {
        if (step == GfxStreamStep::N) return;
        if (step == GfxStreamStep::S) return SubmitAndWait();
        PublishIfWorkerWaits();
    }
    // A worker asleep for want of commands gets them now.
    void PublishIfWorkerWaits() {
        if (m_Queue.IsReaderWaiting()) PublishQueue();
    }
    // Writes the code and reserves the fixed record of a command whose
    // values were resolved from shader properties; the patches (offsets in
    // the record) join the recording's.
    void WriteResolvedCommand(GfxCommandCode code, const void* record, int size, int alignment,
                              const DisplayListPatchInfo& patches);
    // Where the record of the next command, at the alignment, starts in the
    // current stream.
    int NextRecordOffset(int alignment) const;
    // Publishes and waits for the worker's done signal (nothing once the
    // worker has stopped).
    void SubmitAndWait();
    template <class F>
    auto CallOwned(F&& call) -> decltype(call()) {
        AcquireThreadOwnership();
        if constexpr (std::is_void_v<decltype(call())>) {
            call();
            ReleaseThreadOwnership();
        } else {
            auto result = call();
            ReleaseThreadOwnership();
            return result;
        }
    }
    void UpdateSerialize() {
        m_Serialize = (m_Threaded && m_OwnershipCount == 0) || m_RecordingDepth > 0;
        m_AppendToQueue = m_Threaded && m_RecordingDepth == 0;
        m_SerializeToQueue = m_Serialize && m_AppendToQueue;
    }

    // --- State kept on this side (hooks of the generated operations)
    void ClientBeforeSetMaxBufferedFrames(int frames) { GfxDevice::SetMaxBufferedFrames(frames); }
    void ClientBeforeClear(uint32_t flags, const float*, float, int);
    void ClientBeforeSetSRGBWrite(bool enable) { m_Cache.sRGBWrite = enable; }
    bool ClientLocalGetSRGBWrite() { return m_Cache.sRGBWrite; }
    void ClientBeforeSetWireframe(bool enable) { m_Cache.wireframe = enable; }
    bool ClientLocalGetWireframe() const { return m_Cache.wireframe; }
    // Shader values are prepared on this side from these built-ins, as the lights' are.
    void ClientBeforeSetAmbient(const float* ambient) {
        m_BuiltinParamValues.SetVectorParam(kShaderVecLightModelAmbient,
                                            Vector4f(ambient[0], ambient[1], ambient[2], ambient[3]));
    }
    void ClientBeforeSetWorldMatrix(const float* matrix) { m_Cache.SetWorldMatrix(matrix); }
    void ClientBeforeSetViewMatrix(const float* matrix) { m_Cache.SetViewMatrix(m_BuiltinParamValues, matrix); }
    void ClientBeforeSetProjectionMatrix(const Matrix4x4f& matrix) {
        m_Cache.SetProjectionMatrix(m_BuiltinParamValues, matrix, UsesOpenGLTextureCoords(), GetInvertProjectionMatrix());
    }
    void ClientLocalGetWorldViewMatrix(Matrix4x4f& out) { m_Cache.GetWorldViewMatrix(m_BuiltinParamValues, out); }
    void ClientLocalGetWorldMatrix(Matrix4x4f& out) const { out = m_Cache.GetWorldMatrix(); }
    void ClientLocalGetViewMatrix(Matrix4x4f& out) const { out = m_BuiltinParamValues.GetMatrixParam(kShaderMatView); }
    void ClientLocalGetDeviceProjectionMatrix(Matrix4x4f& out) const { out = m_Cache.GetProjectionAsSet(); }
    void ClientLocalGetProjectionMatrix(Matrix4x4f& out) const {
        out = m_BuiltinParamValues.GetMatrixParam(kShaderMatProj);
    }
    void ClientBeforeSetInverseScale(float scale) { GfxDevice::SetInverseScale(scale); }
    void ClientBeforeSetViewport(const RectInt& rect) { m_Cache.viewport = gfxstream::LoadByWords(rect); }
    RectInt ClientLocalGetViewport() const { return m_Cache.viewport; }
    void ClientBeforeSetScissorRect(const RectInt& rect) { m_Cache.SetScissorRect(gfxstream::LoadByWords(rect)); }
    void ClientBeforeDisableScissor() { m_Cache.DisableScissor(); }
    bool ClientLocalIsScissorEnabled() const { return m_Cache.IsScissorEnabled(); }
    RectInt ClientLocalGetScissorRect() const { return m_Cache.scissor; }
    void ClientBeforeSetTextureTransform(int unit, TextureDimension, int texGen, bool, const float*) {
        m_Cache.SetTextureUnitGeneration(unit, texGen);
    }
    bool ClientLocalIsShaderActive(ShaderType stage) const { return m_Cache.IsShaderActive(stage); }
    void ClientBeforeDisableLights(int first) { GfxDeviceStateCache::DisableLights(m_BuiltinParamValues, first); }
    void ClientBeforeEnableFog(const GfxFogParams& fog) {
        m_Cache.fog = fog;
        if (m_RecordingDepth > 0) m_RecordSlot.fogOffset = NextRecordOffset(alignof(GfxFogParams));
    }
    void ClientBeforeDisableFog() {
        m_Cache.fog.fogMode = kFogDisabled;
        if (m_RecordingDepth > 0) m_RecordSlot.fogOffset = ClientRecordSlot::kFogDisabled;
    }
    bool ClientLocalUnitNeedsTextureMatrix(int unit) const { return m_Cache.UnitNeedsTextureMatrix(unit); }
    bool ClientLocalUnitNeedsTexGen(int unit) const { return m_Cache.UnitNeedsTexGen(unit); }
    bool ClientLocalAnyUnitNeedsTextureMatrix() const { return m_Cache.AnyUnitNeedsTextureMatrix(); }
    bool ClientLocalAnyUnitNeedsTexGen() const { return m_Cache.AnyUnitNeedsTexGen(); }
    uint32_t ClientLocalGetNextCPUFence() { return m_Threaded ? m_LastCPUFence + 1 : 0; }

    // The entry of a state description, made on first use (and its real
    // object at once when not serializing, else through the command).
    template <class Entry, class Description, class Create>
    Entry* StateEntry(std::map<std::string, Entry*>& cache, const Description& description, GfxCommandCode code,
                      Create createReal);
    ClientRenderSurface* NewSurface(TextureID texture, int width, int height, int samples, int dimension, bool color);
    RenderSurfaceHandle CreateSurface(bool color, TextureID texture, int width, int height, int samples, int depth,
                                      TextureDimension dim, int format, uint32_t createFlags);
    void SetTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                    CubemapFace face, uint32_t flags, bool withFlags);
    void PresentFrameCommon(void* target);
    bool IsTiming() const { return m_Timing; }
    // The active targets are drawn to (BeforeDrawCall while timing).
    void MarkTargetsDrawn();

    bool m_Threaded = false;
    bool m_Serialize = false;
    // Commands of a fixed size are appended to the queue directly (threaded,
    // not recording a list).
    bool m_AppendToQueue = false;
    // Both: a generated operation's command goes straight into the queue.
    bool m_SerializeToQueue = false;
    std::atomic<bool> m_Failed{false};
    GfxDeviceWorker* m_Worker = nullptr;
    GfxDevice* m_Real = nullptr;
    ThreadedDynamicVBO* m_DynamicVBO = nullptr;
    CommandStreamBuffer m_Queue;
    uint8_t* m_QueueBuffer = nullptr;
    int32_t m_QueuePosition = 0;
    int32_t m_QueueLimit = 0;
    int32_t m_QueueStart = 0;  // m_QueuePosition as the queue's writer record last learnt it
    int32_t m_PublishBytes = kPublishBytes;
    CommandStreamBuffer m_RecordStream;
    CommandStreamBuffer* m_CurrentStream = &m_Queue;
    ClientRecordSlot m_RecordSlot;
    int m_RecordingDepth = 0;
    GfxDeviceStateCache m_Cache;
    std::map<std::string, ClientBlendState*> m_BlendStates;
    std::map<std::string, ClientDepthState*> m_DepthStates;
    std::map<std::string, ClientStencilState*> m_StencilStates;
    std::map<std::string, ClientRasterState*> m_RasterStates;
    ClientRenderSurface* m_BackColorSurface = nullptr;
    ClientRenderSurface* m_BackDepthSurface = nullptr;
    ClientRenderSurface* m_ActiveColors[4] = {};
    ClientRenderSurface* m_ActiveDepth = nullptr;
    int m_BackBufferFormat = 0;  // the real device's answer for its back buffer
    int m_CurrentTargetWidth = 0;
    int m_CurrentTargetHeight = 0;
    int m_OwnershipCount = 0;
    uint32_t m_LastCPUFence = 0;
    int m_PresentCount = 0;
    bool m_PresentPending = false;
    bool m_Timing = false;
};

// Every draw passes here: inline, as a draw of a threaded buffer is one
// command among many.
inline void GfxDeviceClient::BeforeDrawCall() {
    if (m_Timing) MarkTargetsDrawn();
}

// Creates a device for the renderer type and flags: bit 1 threaded, bit 4
// the real device directly (nothing else happens then), bit 8 a queue
// replayed by another process (not supported: an error and null), bit 16
// threaded without starting the worker thread. Prints "GfxDevice: creating
// device client; threaded=%i" and sets the threading mode (1 threaded, 2
// not); when the real device cannot be made the mode goes back to 0 and the
// result is null. A command buffer size of 0 means 8 MiB.
GfxDevice* CreateGfxDeviceClient(GfxDeviceRenderer renderer, int flags, int commandBufferSize = 0);
// A client (bits 1 and 16 as above) around a real device made already on the
// calling thread, which it then owns; null when the real device is null.
GfxDeviceClient* CreateGfxDeviceClientAround(GfxDevice* real, int flags, int commandBufferSize = 0);

enum : int {
    kGfxClientThreaded = 1,
    kGfxClientRealDevice = 4,
    kGfxClientExternalQueue = 8,
    kGfxClientNoWorkerThread = 16,
};
