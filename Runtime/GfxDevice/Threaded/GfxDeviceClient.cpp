#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"

#include <cstddef>
#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/ShaderPropertySource.h"
#include "Runtime/GfxDevice/Threaded/ClientCommands.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/Threaded/ThreadedVBO.h"

namespace P = GfxCommandPayload;

namespace {

constexpr int kDefaultCommandBufferSize = 0x800000;

template <class T>
std::string Key(const T& value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
}

ClientRenderSurface* AsClient(RenderSurfaceHandle handle) { return static_cast<ClientRenderSurface*>(handle.object); }

}  // namespace

// --- Lifetime

GfxDeviceClient::GfxDeviceClient(bool threaded, int commandBufferSize)
    : m_Threaded(threaded), m_Serialize(threaded), m_AppendToQueue(threaded), m_SerializeToQueue(threaded) {
    if (m_Threaded) {
        m_Queue.Create(CommandStreamBuffer::kModeThreaded,
                       commandBufferSize > 0 ? commandBufferSize : kDefaultCommandBufferSize);
        // Small queues publish more often, so that the worker never waits
        // for more than a part of them.
        m_PublishBytes = std::min(kPublishBytes, std::max(m_Queue.GetCurrentSize() / 8, 64));
        RefreshQueueCursor();
    }
    m_RecordStream.Create(CommandStreamBuffer::kModeGrowable, 0);
    m_Worker = ORVAN_NEW(GfxDeviceWorker, kMemGfxDevice, *this, m_Queue);
}

GfxDeviceClient::~GfxDeviceClient() {
    if (m_Worker && m_Worker->GetThread() && !HasFailed()) WriteCode(GfxCommandCode::Quit, GfxStreamStep::S);
    for (auto& [key, entry] : m_BlendStates) ORVAN_DELETE(entry, kMemGfxDevice);
    for (auto& [key, entry] : m_DepthStates) ORVAN_DELETE(entry, kMemGfxDevice);
    for (auto& [key, entry] : m_StencilStates) ORVAN_DELETE(entry, kMemGfxDevice);
    for (auto& [key, entry] : m_RasterStates) ORVAN_DELETE(entry, kMemGfxDevice);
    if (m_DynamicVBO) ORVAN_DELETE(m_DynamicVBO, kMemGfxDevice);
    // Joins the thread and destroys the real device.
    ORVAN_DELETE(m_Worker, kMemGfxDevice);
    ORVAN_DELETE(m_BackColorSurface, kMemGfxDevice);
    ORVAN_DELETE(m_BackDepthSurface, kMemGfxDevice);
    if (IsGfxDevicePresent() && &GetGfxDevice() == this) SetGfxDevice(nullptr);
}

bool GfxDeviceClient::Start(GfxDeviceRenderer renderer, bool startThread) {
    return Adopt(CreateRealGfxDevice(renderer), startThread);
}

bool GfxDeviceClient::Adopt(GfxDevice* real, bool startThread) {
    m_Real = m_Worker->Adopt(real);
    if (!m_Real) return false;
    SetRenderer(m_Real->GetRenderer());
    SetUsesOpenGLTextureCoords(m_Real->UsesOpenGLTextureCoords());
    m_UsesHalfTexelOffset = m_Real->UsesHalfTexelOffset();
    m_MaxBufferedFrames = m_Real->GetMaxBufferedFrames();
    m_BackBufferFormat = m_Real->GetDefaultRenderTextureFormat();
    if (m_Threaded) m_DynamicVBO = ORVAN_NEW(ThreadedDynamicVBO, kMemGfxDevice, *this);

    // The back buffer, as client surfaces around the real ones.
    m_BackColorSurface = NewSurface(TextureID(), 0, 0, 1, kTexDim2D, true);
    m_BackColorSurface->backBuffer = true;
    m_BackColorSurface->real = m_Real->GetBackBufferColorSurface().object;
    m_BackDepthSurface = NewSurface(TextureID(), 0, 0, 1, kTexDim2D, false);
    m_BackDepthSurface->backBuffer = true;
    m_BackDepthSurface->real = m_Real->GetBackBufferDepthSurface().object;
    m_BackBufferColor = m_BackColorSurface;
    m_BackBufferDepth = m_BackDepthSurface;
    m_ActiveColors[0] = m_BackColorSurface;
    m_ActiveDepth = m_BackDepthSurface;

    // Everything read from the real device above was read before the
    // worker takes it over; without a running worker it stays here.
    static_cast<GfxThreadableDevice*>(m_Real)->SetRunsOnWorkerThread(false);
    if (m_Threaded && startThread) m_Worker->StartThread();
    return true;
}

GfxDevice* CreateGfxDeviceClient(GfxDeviceRenderer renderer, int flags, int commandBufferSize) {
    if (flags & kGfxClientRealDevice) return CreateRealGfxDevice(renderer);
    if (flags & kGfxClientExternalQueue) {
        // A queue replayed by another process would copy capability records
        // holding strings from another party: not supported.
        ErrorString("GfxDevice: a device client without a worker in this process is not supported");
        return nullptr;
    }
    const bool threaded = (flags & kGfxClientThreaded) != 0;
    ConsolePrintf("GfxDevice: creating device client; threaded=%i\n", threaded ? 1 : 0);
    SetGfxThreadingMode(threaded ? 1 : 2);
    GfxDeviceClient* client = ORVAN_NEW(GfxDeviceClient, kMemGfxDevice, threaded, commandBufferSize);
    // The OpenGL ES 3 device looks at the process-wide device while it is made.
    if (renderer == kGfxRendererOpenGLES30) SetGfxDevice(client);
    if (!client->Start(renderer, (flags & kGfxClientNoWorkerThread) == 0)) {
        SetGfxThreadingMode(0);
        if (IsGfxDevicePresent() && &GetGfxDevice() == client) SetGfxDevice(nullptr);
        ORVAN_DELETE(client, kMemGfxDevice);
        return nullptr;
    }
    return client;
}

GfxDeviceClient* CreateGfxDeviceClientAround(GfxDevice* real, int flags, int commandBufferSize) {
    if (!real) return nullptr;
    const bool threaded = (flags & kGfxClientThreaded) != 0;
    ConsolePrintf("GfxDevice: creating device client; threaded=%i\n", threaded ? 1 : 0);
    SetGfxThreadingMode(threaded ? 1 : 2);
    GfxDeviceClient* client = ORVAN_NEW(GfxDeviceClient, kMemGfxDevice, threaded, commandBufferSize);
    client->Adopt(real, (flags & kGfxClientNoWorkerThread) == 0);
    return client;
}

// --- Writing

void GfxDeviceClient::FinishCommand(CommandStreamBuffer& stream, GfxStreamStep step) {
    if (&stream == &m_Queue) return FinishQueueCommand(step);
    if (step == GfxStreamStep::P) stream.WriteSubmitData();
    if (step == GfxStreamStep::S) SubmitAndWait();
}

void GfxDeviceClient::RefreshQueueCursor() {
    if (!m_Queue.GetBuffer()) {
        m_QueueBuffer = nullptr;
        m_QueuePosition = 0;
        m_QueueStart = 0;
        m_QueueLimit = 0;
        return;
    }
    // Only this thread writes the writer record: its own loads need no order.
    const CommandStreamBuffer::StreamSideState& writer = m_Queue.GetWriterState();
    const int32_t published = writer.lap == writer.committedLap.load(std::memory_order_relaxed)
                                  ? writer.committedPosition.load(std::memory_order_relaxed)
                                  : 0;
    m_QueueBuffer = m_Queue.GetBuffer();
    m_QueuePosition = gfxstream::AlignUp(writer.position, 4);
    m_QueueStart = m_QueuePosition;
    m_QueueLimit = std::min(writer.end, published + m_PublishBytes);
}

void GfxDeviceClient::PublishQueue() {
    SyncQueue();
    m_Queue.WriteSubmitData();
    RefreshQueueCursor();
}

bool GfxDeviceClient::MakeRoom(int room) {
    if (!m_Queue.GetBuffer()) return false;
    SyncQueue();
    const bool setAside = m_QueueLimit == 0;
    if (!setAside && m_QueueLimit >= m_Queue.GetWriterState().end) {
        // Up against the worker or the end of the ring.
        PublishQueue();
        return false;
    }
    RefreshQueueCursor();
    if (m_QueueLimit - m_QueuePosition >= room) return true;
    // The publication threshold.
    PublishQueue();
    return m_QueueLimit - m_QueuePosition >= room;
}

void GfxDeviceClient::NoteRecorded(GfxCommandCode code) {
    switch (code) {
        case GfxCommandCode::UploadTexture2D:
        case GfxCommandCode::UploadTextureSubData2D:
        case GfxCommandCode::UploadTextureCube:
        case GfxCommandCode::UploadTexture3D:
        case GfxCommandCode::UploadSparseTextureTile:
        case GfxCommandCode::CreateSparseTexture:
        case GfxCommandCode::SetComputeBufferData:
        case GfxCommandCode::CreateComputeProgram:
        case GfxCommandCode::CreateTextureCombiners: m_RecordSlot.notRecordable = true; break;
        default: break;
    }
}

int GfxDeviceClient::NextRecordOffset(int alignment) const {
    const int afterCode = gfxstream::AlignUp(const_cast<GfxDeviceClient*>(this)->Direct(*m_CurrentStream)
                                                 .GetWriterState().position, 4) + 4;
    return gfxstream::AlignUp(afterCode, alignment);
}

void GfxDeviceClient::WriteResolvedCommand(GfxCommandCode code, const void* record, int size, int alignment,
                                           const DisplayListPatchInfo& patches) {
    if (HasFailed()) return;
    CommandStreamBuffer& stream = Direct(*m_CurrentStream);
    stream.WriteValueType<uint32_t>(uint32_t(code), 4);
    auto* out = static_cast<uint8_t*>(stream.GetWriteDataPointer(size, alignment));
    if (!out) return;
    std::memcpy(out, record, size_t(size));
    if (m_RecordingDepth == 0) return;
    // Offsets in the record become offsets in the recorded bytes.
    const int base = int(out - stream.GetBuffer());
    DisplayListPatchInfo& into = m_RecordSlot.patches;
    using Patches = std::vector<DisplayListPatchInfo::Patch> DisplayListPatchInfo::*;
    for (Patches list : {&DisplayListPatchInfo::floatPatches, &DisplayListPatchInfo::vectorPatches})
        for (DisplayListPatchInfo::Patch patch : patches.*list) {
            patch.offset += base;
            (into.*list).push_back(patch);
        }
}

// --- Display lists

bool GfxDeviceClient::BeginRecording() {
    if (m_RecordingDepth > 0) {
        ErrorString("GfxDevice: BeginRecording while a display list is being recorded; the second recording is refused");
        return false;
    }
    m_RecordingDepth = 1;
    m_IsRecording = true;
    m_RecordSlot.Reset();
    m_RecordStream.Reset();
    m_CurrentStream = &m_RecordStream;
    UpdateSerialize();
    return true;
}

bool GfxDeviceClient::EndRecording(GfxDisplayList** outList) {
    if (outList) *outList = nullptr;
    if (m_RecordingDepth == 0) {
        ErrorString("GfxDevice: EndRecording without a display list being recorded");
        return false;
    }
    m_RecordStream.WriteValueType<uint32_t>(uint32_t(GfxCommandCode::EndDisplayList), 4);
    auto* list = ORVAN_NEW(ThreadedDisplayList, kMemGfxDevice, m_RecordStream.GetBuffer(),
                           m_RecordStream.GetWriterState().position, m_RecordSlot, m_Cache.stageActive);
    const bool replayable = !m_RecordSlot.notRecordable;
    m_RecordSlot.Reset();
    m_RecordStream.Reset();
    m_RecordingDepth = 0;
    m_IsRecording = false;
    m_CurrentStream = &m_Queue;
    UpdateSerialize();

    // What was recorded takes effect now.
    list->Call();
    if (!replayable) {
        list->Release();
        return false;
    }
    if (outList) *outList = list;
    return true;
}

void GfxDeviceClient::CallDisplayList(ThreadedDisplayList& list) {
    if (m_Serialize) {
        if (m_RecordingDepth > 0) {
            // The list being recorded holds the called list while it lives;
            // each replay of the call adds the worker's own reference.
            list.AddRef();
            m_RecordSlot.calledLists.push_back(&list);
        }
        if (!HasFailed()) {
            // The reference that the replay of this call releases.
            if (m_RecordingDepth == 0) list.AddRef();
            CommandStreamBuffer& stream = Direct(*m_CurrentStream);
            stream.WriteValueType<uint32_t>(uint32_t(GfxCommandCode::CallDisplayList), 4);
            stream.WriteValueType<ThreadedDisplayList*>(&list, 8);
            list.WritePatchValues(stream);
        }
    } else {
        list.PatchInPlace();
        m_Worker->CallDisplayList(list);
    }
    // What the list leaves behind in this side's state.
    if (list.GetFogState() == ClientRecordSlot::kFogDisabled)
        m_Cache.fog.fogMode = kFogDisabled;
    else if (list.GetFogState() == 0)
        m_Cache.fog = list.RefreshFogRecord();
    if (list.SetsShaders())
        for (int stage = 0; stage < kShaderTypeCount; ++stage) m_Cache.stageActive[stage] = list.GetStageFlags()[stage];
}

void GfxDeviceClient::SubmitAndWait() {
    PublishQueue();
    if (HasFailed()) return;
    m_Worker->WaitDone();
    std::atomic_thread_fence(std::memory_order_acquire);
}

// --- State objects

template <class Entry, class Description, class Create>
Entry* GfxDeviceClient::StateEntry(std::map<std::string, Entry*>& cache, const Description& description,
                                   GfxCommandCode code, Create createReal) {
    Entry*& entry = cache[Key(description)];
    if (entry) return entry;
    entry = ORVAN_NEW(Entry, kMemGfxDevice);
    entry->sourceState = description;
    if (!SendsToWorker())
        entry->real = createReal(description);
    else
        WriteObjectCommand<void(Entry*)>(code, GfxStreamStep::P, entry);
    return entry;
}

DeviceBlendState* GfxDeviceClient::CreateBlendState(const GfxBlendState& state) {
    return StateEntry(m_BlendStates, state, GfxCommandCode::CreateBlendState,
                      [&](const GfxBlendState& d) { return m_Real->CreateBlendState(d); });
}
DeviceDepthState* GfxDeviceClient::CreateDepthState(const GfxDepthState& state) {
    return StateEntry(m_DepthStates, state, GfxCommandCode::CreateDepthState,
                      [&](const GfxDepthState& d) { return m_Real->CreateDepthState(d); });
}
DeviceStencilState* GfxDeviceClient::CreateStencilState(const GfxStencilState& state) {
    return StateEntry(m_StencilStates, state, GfxCommandCode::CreateStencilState,
                      [&](const GfxStencilState& d) { return m_Real->CreateStencilState(d); });
}
DeviceRasterState* GfxDeviceClient::CreateRasterState(const GfxRasterState& state) {
    return StateEntry(m_RasterStates, state, GfxCommandCode::CreateRasterState,
                      [&](const GfxRasterState& d) { return m_Real->CreateRasterState(d); });
}

void GfxDeviceClient::SetBlendState(const DeviceBlendState* state, float alphaRef) {
    auto* entry = static_cast<const ClientBlendState*>(state);
    if (!m_Serialize) return m_Real->SetBlendState(entry ? entry->real : nullptr, alphaRef);
    WriteCommand<P::SetBlendState>(GfxCommandCode::SetBlendState, GfxStreamStep::N, entry, alphaRef);
}
void GfxDeviceClient::SetRasterState(const DeviceRasterState* state) {
    auto* entry = static_cast<const ClientRasterState*>(state);
    if (!m_Serialize) return m_Real->SetRasterState(entry ? entry->real : nullptr);
    WriteCommand<P::SetRasterState>(GfxCommandCode::SetRasterState, GfxStreamStep::N, entry);
}
void GfxDeviceClient::SetDepthState(const DeviceDepthState* state) {
    auto* entry = static_cast<const ClientDepthState*>(state);
    if (!m_Serialize) return m_Real->SetDepthState(entry ? entry->real : nullptr);
    WriteCommand<P::SetDepthState>(GfxCommandCode::SetDepthState, GfxStreamStep::N, entry);
}
void GfxDeviceClient::SetStencilState(const DeviceStencilState* state, int stencilRef) {
    auto* entry = static_cast<const ClientStencilState*>(state);
    if (!m_Serialize) return m_Real->SetStencilState(entry ? entry->real : nullptr, stencilRef);
    WriteCommand<P::SetStencilState>(GfxCommandCode::SetStencilState, GfxStreamStep::N, entry, stencilRef);
}

// The recording variants resolve their values from the property sheet
// into the command's record; values that come from global or built-in state
// (or are missing) become patches of the list being recorded. Not
// serializing, the resolved values go to the real device.
namespace {

// Without a sheet nothing is found here: every property is a patch looked
// up in the global sheet at each call.
const ShaderPropertySource& SheetOr(const ShaderPropertySource* props) {
    struct NothingFound final : ShaderPropertySource {
        const float* GetFloatValue(int, int& source) const override { return Zero(source); }
        const float* GetVectorValue(int, int& source) const override { return Zero(source); }
        const float* GetArrayValue(int, int, int& count, int& source) const override {
            count = 0;
            return Zero(source);
        }
        uint64_t GetBufferValue(int, int& source) const override {
            source = kShaderValueNotFound;
            return 0;
        }
        const Tintwork::TexEnv* GetTexEnv(int, int, int& source) const override {
            source = kShaderValueNotFound;
            return nullptr;
        }
        static const float* Zero(int& source) {
            static const float kZero[16] = {};
            source = kShaderValueNotFound;
            return kZero;
        }
    };
    static const NothingFound nothing;
    return props ? *props : nothing;
}

}  // namespace

void GfxDeviceClient::RecordSetBlendState(const DeviceBlendState* state, const ShaderFloatRef& alphaRef,
                                          const ShaderPropertySource* props) {
    struct Record {
        const ClientBlendState* entry;
        float alphaRef;
    } record{static_cast<const ClientBlendState*>(state), 0.f};
    static_assert(sizeof(Record) == gfxstream::RecordSize(gfxstream::Signature<P::SetBlendState>::PlainKinds{}));
    DisplayListPatchInfo patches;
    auto* bytes = reinterpret_cast<uint8_t*>(&record);
    ResolvePatchedFloat(alphaRef, SheetOr(props), bytes + offsetof(Record, alphaRef), bytes, &patches);
    if (!m_Serialize) return SetBlendState(state, record.alphaRef);
    WriteResolvedCommand(GfxCommandCode::SetBlendState, &record, int(sizeof(record)), 8, patches);
}

void GfxDeviceClient::RecordSetMaterial(const ShaderVectorRef& ambient, const ShaderVectorRef& diffuse,
                                        const ShaderVectorRef& specular, const ShaderVectorRef& emissive,
                                        const ShaderFloatRef& shininess, const ShaderPropertySource* props) {
    float record[17];
    static_assert(sizeof(record) == 68);
    const ShaderPropertySource& sheet = SheetOr(props);
    DisplayListPatchInfo patches;
    auto* bytes = reinterpret_cast<uint8_t*>(record);
    uint8_t* out = bytes;
    for (const ShaderVectorRef* color : {&ambient, &diffuse, &specular, &emissive})
        out = ResolvePatchedVector(*color, sheet, out, bytes, &patches);
    ResolvePatchedFloat(shininess, sheet, out, bytes, &patches);
    if (!m_Serialize) return SetMaterial(record, record + 4, record + 8, record + 12, record[16]);
    WriteResolvedCommand(GfxCommandCode::SetMaterial, record, int(sizeof(record)), 4, patches);
}

void GfxDeviceClient::RecordSetColor(const ShaderVectorRef& color, const ShaderPropertySource* props) {
    float record[4];
    DisplayListPatchInfo patches;
    auto* bytes = reinterpret_cast<uint8_t*>(record);
    ResolvePatchedVector(color, SheetOr(props), bytes, bytes, &patches);
    if (!m_Serialize) return SetColor(record);
    WriteResolvedCommand(GfxCommandCode::SetColor, record, int(sizeof(record)), 4, patches);
}

void GfxDeviceClient::RecordEnableFog(int fogMode, const ShaderFloatRef& fogStart, const ShaderFloatRef& fogEnd,
                                      const ShaderFloatRef& fogDensity, const ShaderVectorRef& fogColor,
                                      const ShaderPropertySource* props) {
    GfxFogParams fog;
    fog.fogMode = fogMode;
    const ShaderPropertySource& sheet = SheetOr(props);
    DisplayListPatchInfo patches;
    auto* bytes = reinterpret_cast<uint8_t*>(&fog);
    ResolvePatchedVector(fogColor, sheet, bytes + offsetof(GfxFogParams, color), bytes, &patches);
    ResolvePatchedFloat(fogStart, sheet, bytes + offsetof(GfxFogParams, start), bytes, &patches);
    ResolvePatchedFloat(fogEnd, sheet, bytes + offsetof(GfxFogParams, end), bytes, &patches);
    ResolvePatchedFloat(fogDensity, sheet, bytes + offsetof(GfxFogParams, density), bytes, &patches);
    if (!m_Serialize) return EnableFog(fog);
    ClientBeforeEnableFog(fog);
    WriteResolvedCommand(GfxCommandCode::EnableFog, &fog, int(sizeof(fog)), int(alignof(GfxFogParams)), patches);
}

void GfxDeviceClient::SetInvertProjectionMatrix(bool enable) {
    if (GetInvertProjectionMatrix() == enable) return;
    GfxDevice::SetInvertProjectionMatrix(enable);
    if (!m_Serialize) return m_Real->SetInvertProjectionMatrix(enable);
    WriteCommand<P::SetInvertProjectionMatrix>(GfxCommandCode::SetInvertProjectionMatrix, GfxStreamStep::N, enable);
}

void GfxDeviceClient::ClientBeforeClear(uint32_t flags, const float*, float, int) {
    if (!m_Timing) return;
    if (flags & kGfxClearColor)
        for (ClientRenderSurface* surface : m_ActiveColors)
            if (surface) surface->contentState = ClientRenderSurface::kCleared;
    if ((flags & (kGfxClearDepth | kGfxClearStencil)) && m_ActiveDepth)
        m_ActiveDepth->contentState = ClientRenderSurface::kCleared;
}

// --- Combiners, programs and lights

TextureCombinersHandle GfxDeviceClient::CreateTextureCombiners(int count, const TextureCombinerStage* stages,
                                                               const ShaderPropertySource* props) {
    TextureCombinersHandle handle;
    if (!m_Serialize) {
        handle.object = nullptr;
        TextureCombinersHandle real = m_Real->CreateTextureCombiners(count, stages, props);
        if (!real.object) return handle;
        auto* combiners = ORVAN_NEW(ClientTextureCombiners, kMemGfxDevice);
        combiners->real = real;
        handle.object = combiners;
        return handle;
    }
    auto* combiners = ORVAN_NEW(ClientTextureCombiners, kMemGfxDevice);
    combiners->count = count;
    combiners->stages = static_cast<TextureCombinerStage*>(
        ORVAN_MALLOC(kMemGfxDevice, sizeof(TextureCombinerStage) * size_t(count > 0 ? count : 1)));
    if (count > 0) std::memcpy(combiners->stages, stages, sizeof(TextureCombinerStage) * size_t(count));
    WriteCommand<P::Combiners>(GfxCommandCode::CreateTextureCombiners, GfxStreamStep::N, combiners);
    handle.object = combiners;
    return handle;
}

void GfxDeviceClient::DeleteTextureCombiners(TextureCombinersHandle& combiners) {
    auto* client = static_cast<ClientTextureCombiners*>(combiners.object);
    combiners.object = nullptr;
    if (!client) return;
    if (!m_Serialize) {
        m_Real->DeleteTextureCombiners(client->real);
        FreeWithLabel(client->stages, kMemGfxDevice);
        ORVAN_DELETE(client, kMemGfxDevice);
        return;
    }
    WriteCommand<P::Combiners>(GfxCommandCode::DeleteTextureCombiners, GfxStreamStep::N, client);
}

void GfxDeviceClient::SetTextureCombiners(TextureCombinersHandle combiners, const ShaderPropertySource* props) {
    auto* client = static_cast<ClientTextureCombiners*>(combiners.object);
    if (!client) return;
    if (!m_Serialize) return m_Real->SetTextureCombiners(client->real, props);
    WriteCommand<P::Combiners>(GfxCommandCode::SetTextureCombiners, GfxStreamStep::P, client);
}

void GfxDeviceClient::SetMaterialProperties(const MaterialPropertyBlock& block) {
    GfxDevice::SetMaterialProperties(block);
    if (!m_Serialize) return m_Real->SetMaterialProperties(block);
    const auto& records = block.GetProperties();
    const auto& values = block.GetValues();
    WriteCommand<P::SetMaterialProperties>(
        GfxCommandCode::SetMaterialProperties, GfxStreamStep::N,
        GfxBulkArg(records.data(), records.size() * sizeof(MaterialPropertyBlock::Property)),
        GfxBulkArg(values.data(), values.size() * sizeof(float)));
}

GpuProgram* GfxDeviceClient::CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output) {
    if (HasFailed()) return nullptr;
    if (!m_Threaded) return m_Real->CreateGpuProgram(source, output);
    GpuProgram* result = nullptr;
    WriteCommand<P::CreateGpuProgram>(GfxCommandCode::CreateGpuProgram, GfxStreamStep::S, source.c_str(), &output,
                                      &result);
    return result;
}

void GfxDeviceClient::SetShadersMainThread(GpuProgram* const programs[kShaderTypeCount],
                                           const ShaderPropertySource* props) {
    GfxThreadableDevice::SetShadersMainThread(programs, props);
}

void GfxDeviceClient::DeleteGpuProgram(GpuProgram* program) {
    // A program holds API objects: it is destroyed while this thread owns
    // the device.
    CallOwned([&] { m_Real->DeleteGpuProgram(program); });
}

void GfxDeviceClient::SetShadersThreadable(GpuProgram* const programs[kShaderTypeCount],
                                           const GpuProgramParameters* const params[kShaderTypeCount],
                                           const uint8_t* const paramsBuffer[kShaderTypeCount]) {
    m_Cache.SetActiveStages(programs);
    if (m_RecordingDepth > 0) m_RecordSlot.shadersSet = true;
    if (!m_Serialize)
        return static_cast<GfxThreadableDevice*>(m_Real)->SetShadersThreadable(programs, params, paramsBuffer);
    P::ProgramTable table{};
    for (int stage = 0; stage < kShaderTypeCount; ++stage) {
        table.programs[stage] = programs ? programs[stage] : nullptr;
        table.params[stage] = params ? params[stage] : nullptr;
        const bool hasValues = table.params[stage] && paramsBuffer && paramsBuffer[stage];
        table.valueSizes[stage] = hasValues ? table.params[stage]->GetValuesSize() : 0;
    }
    if (HasFailed()) return;
    CommandStreamBuffer& stream = Direct(*m_CurrentStream);
    stream.WriteValueType(uint32_t(GfxCommandCode::SetShadersMainThread));
    stream.WriteValueType(table, 8);
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
        if (table.valueSizes[stage] > 0)
            gfxstream::WriteBulk(stream, paramsBuffer[stage], size_t(table.valueSizes[stage]), IsRecordingList());
}

void GfxDeviceClient::PrepareProgramFogVariant(GpuProgram& program, int fogMode) {
    if (HasFailed()) return;
    if (!SendsToWorker())
        return static_cast<GfxThreadableDevice*>(m_Real)->PrepareProgramFogVariant(program, fogMode);
    WriteCommand<P::PrepareProgramFogVariant>(GfxCommandCode::PrepareProgramFogVariant, GfxStreamStep::S, &program,
                                              fogMode);
}

void GfxDeviceClient::SetTextureCombinersThreadable(TextureCombinersHandle combiners, const TexEnvData* textures,
                                                    const Vector4f* colors) {
    // The resolved form is the worker's; the client only sends the
    // unresolved set (SetTextureCombiners).
    auto* client = static_cast<ClientTextureCombiners*>(combiners.object);
    if (client && !m_Serialize)
        static_cast<GfxThreadableDevice*>(m_Real)->SetTextureCombinersThreadable(client->real, textures, colors);
}

void GfxDeviceClient::SetRunsOnWorkerThread(bool) {}
bool GfxDeviceClient::IsCombinerSupported(const TextureCombinerStage& stage) {
    return static_cast<GfxThreadableDevice*>(m_Real)->IsCombinerSupported(stage);
}
void GfxDeviceClient::SetNativeTextureObject(TextureID texture, void* nativeObject) {
    CallOwned([&] { static_cast<GfxThreadableDevice*>(m_Real)->SetNativeTextureObject(texture, nativeObject); });
}

void GfxDeviceClient::SetLight(int light, const GfxVertexLight& data) {
    if (light < 0 || light > 7) return;
    GfxDeviceStateCache::SetLight(m_BuiltinParamValues, light, data);
    if (!m_Serialize) return m_Real->SetLight(light, data);
    WriteCommand<P::SetLight>(GfxCommandCode::SetLight, GfxStreamStep::N, light, data);
}

// --- Buffers and skinning

VBO* GfxDeviceClient::CreateVBO() {
    VBO* vbo = ORVAN_NEW(ThreadedVBO, kMemGfxDevice, *this);
    RegisterVBO(vbo);
    return vbo;
}

void GfxDeviceClient::DeleteVBO(VBO* vbo) {
    if (!vbo) return;
    UnregisterVBO(vbo);
    ORVAN_DELETE(vbo, kMemGfxDevice);
}

DynamicVBO& GfxDeviceClient::GetDynamicVBO() {
    if (m_DynamicVBO) return *m_DynamicVBO;
    return m_Real->GetDynamicVBO();
}

void GfxDeviceClient::EndStaticBatching(VBO& vbo, const Matrix4x4f& matrix, int transformType) {
    auto& threaded = static_cast<ThreadedVBO&>(vbo);
    if (!m_Serialize) return m_Real->EndStaticBatching(*threaded.GetRealBuffer(), matrix, transformType);
    WriteCommand<P::EndStaticBatching>(GfxCommandCode::EndStaticBatching, GfxStreamStep::P, threaded.GetCell(), matrix,
                                       transformType);
}

// GPU skinning objects belong to the real device; through a worker they are
// not offered, so skinned meshes are skinned on the CPU.
GPUSkinningInfo* GfxDeviceClient::CreateGPUSkinningInfo() {
    return m_Threaded ? nullptr : m_Real->CreateGPUSkinningInfo();
}
void GfxDeviceClient::DeleteGPUSkinningInfo(GPUSkinningInfo* info) {
    if (!m_Threaded) m_Real->DeleteGPUSkinningInfo(info);
}
void GfxDeviceClient::SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) {
    if (!m_Threaded) m_Real->SkinOnGPU(info, lastThisFrame);
}
void GfxDeviceClient::UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices, const BoneInfluence4* bones,
                                           bool dirty) {
    if (!m_Threaded) m_Real->UpdateSkinSourceData(info, vertices, bones, dirty);
}
void GfxDeviceClient::UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses) {
    if (!m_Threaded) m_Real->UpdateSkinBonePoses(info, boneCount, poses);
}

// --- Render surfaces

ClientRenderSurface* GfxDeviceClient::NewSurface(TextureID texture, int width, int height, int samples, int dimension,
                                                 bool color) {
    ClientRenderSurface* surface = ORVAN_NEW(ClientRenderSurface, kMemGfxDevice);
    SetUpRenderSurface(*surface, texture, width, height, samples, dimension, color);
    return surface;
}

RenderSurfaceHandle GfxDeviceClient::CreateSurface(bool color, TextureID texture, int width, int height, int samples,
                                                   int depth, TextureDimension dim, int format, uint32_t createFlags) {
    ClientRenderSurface* surface = NewSurface(texture, width, height, 1, dim, color);
    if (color) surface->format = format;
    if (SendsToWorker()) {
        WriteObjectCommand<P::CreateColorSurface>(
            color ? GfxCommandCode::CreateRenderColorSurface : GfxCommandCode::CreateRenderDepthSurface,
            GfxStreamStep::N, surface, texture, width, height, samples, depth, int(dim), format, createFlags);
    } else if (color) {
        surface->real = m_Real->CreateRenderColorSurface(texture, width, height, samples, depth, dim,
                                                         RenderTextureFormat(format), createFlags).object;
    } else {
        surface->real = m_Real->CreateRenderDepthSurface(texture, width, height, samples, dim,
                                                         DepthBufferFormat(format), createFlags).object;
    }
    return RenderSurfaceHandle(surface);
}

RenderSurfaceHandle GfxDeviceClient::CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                              int depth, TextureDimension dim,
                                                              RenderTextureFormat format, uint32_t createFlags) {
    return CreateSurface(true, texture, width, height, samples, depth, dim, int(format), createFlags);
}

RenderSurfaceHandle GfxDeviceClient::CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                              TextureDimension dim, DepthBufferFormat format,
                                                              uint32_t createFlags) {
    return CreateSurface(false, texture, width, height, samples, 1, dim, int(format), createFlags);
}

void GfxDeviceClient::DestroyRenderSurface(RenderSurfaceHandle& handle) {
    ClientRenderSurface* surface = AsClient(handle);
    handle.object = nullptr;
    if (!surface) return;
    for (ClientRenderSurface*& active : m_ActiveColors)
        if (active == surface) active = nullptr;
    if (m_ActiveDepth == surface) m_ActiveDepth = nullptr;
    if (!SendsToWorker()) {
        RenderSurfaceHandle real(surface->real);
        if (real.object) m_Real->DestroyRenderSurface(real);
        ORVAN_DELETE(surface, kMemGfxDevice);
        return;
    }
    // The worker destroys the real surface and frees the record.
    WriteObjectCommand<P::Surface>(GfxCommandCode::DestroyRenderSurface, GfxStreamStep::N, surface);
}

void GfxDeviceClient::SetTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                                 CubemapFace face, uint32_t flags, bool withFlags) {
    if (count < 0) count = 0;
    if (count > 4) count = 4;
    P::TargetRecord record{};
    for (int i = 0; i < 4; ++i) record.colors[i] = i < count && colors ? AsClient(colors[i]) : nullptr;
    record.depth = AsClient(depth);
    record.count = count;
    record.mipLevel = mipLevel;
    record.face = face;

    if (m_Timing) {
        for (int i = 0; i < 4; ++i) {
            ClientRenderSurface* previous = m_ActiveColors[i];
            if (previous && previous->contentState != ClientRenderSurface::kUndefined &&
                (i >= count || !record.colors[i] || record.colors[i]->textureID != previous->textureID))
                previous->contentState = ClientRenderSurface::kLeft;
        }
        if (m_ActiveDepth && m_ActiveDepth != record.depth &&
            m_ActiveDepth->contentState != ClientRenderSurface::kUndefined)
            m_ActiveDepth->contentState = ClientRenderSurface::kLeft;
    }
    for (int i = 0; i < 4; ++i) m_ActiveColors[i] = record.colors[i];
    m_ActiveDepth = record.depth;
    m_ActiveColorSurfaceCount = count;
    for (int i = 0; i < 4; ++i) m_ActiveColorSurfaces[i] = record.colors[i];

    const ClientRenderSurface* color = record.colors[0];
    const bool backBuffer = !color || color->backBuffer;
    if (!backBuffer && record.depth && !record.depth->backBuffer &&
        (color->width != record.depth->width || color->height != record.depth->height))
        ErrorString("Dimensions of color surface does not match dimensions of depth surface");
    m_CurrentTargetWidth = backBuffer ? 0 : color->width;
    m_CurrentTargetHeight = backBuffer ? 0 : color->height;

    if (!m_Serialize) {
        RenderSurfaceHandle real[4];
        for (int i = 0; i < count; ++i)
            real[i] = RenderSurfaceHandle(record.colors[i] && record.colors[i]->real ? record.colors[i]->real
                                                                                     : m_BackColorSurface->real);
        RenderSurfaceHandle realDepth(record.depth && record.depth->real ? record.depth->real : m_BackDepthSurface->real);
        if (withFlags)
            m_Real->SetRenderTargetsWithFlags(count, real, realDepth, mipLevel, face, flags);
        else
            m_Real->SetRenderTargets(count, real, realDepth, mipLevel, face);
        return;
    }
    if (withFlags)
        WriteCommand<P::SetRenderTargetsWithFlags>(GfxCommandCode::SetRenderTargetsWithFlags, GfxStreamStep::P, record,
                                                   flags);
    else
        WriteCommand<P::SetRenderTargets>(GfxCommandCode::SetRenderTargets, GfxStreamStep::P, record);
}

void GfxDeviceClient::SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                       int mipLevel, CubemapFace face) {
    SetTargets(count, colors, depth, mipLevel, face, 0, false);
}

void GfxDeviceClient::SetRenderTargetsWithFlags(int count, const RenderSurfaceHandle* colors,
                                                RenderSurfaceHandle depth, int mipLevel, CubemapFace face,
                                                uint32_t flags) {
    SetTargets(count, colors, depth, mipLevel, face, flags, true);
}

void GfxDeviceClient::ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) {
    if (!m_Serialize) return m_Real->ResolveColorSurface(RealSurfaceHandle(source), RealSurfaceHandle(destination));
    WriteCommand<P::TwoSurfaces>(GfxCommandCode::ResolveColorSurface, GfxStreamStep::N, AsClient(source),
                                 AsClient(destination));
}

void GfxDeviceClient::ResolveDepthIntoTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle) {
    if (!m_Serialize)
        return m_Real->ResolveDepthIntoTexture(RealSurfaceHandle(colorHandle), RealSurfaceHandle(depthHandle));
    WriteCommand<P::TwoSurfaces>(GfxCommandCode::ResolveDepthIntoTexture, GfxStreamStep::N, AsClient(colorHandle),
                                 AsClient(depthHandle));
}

void GfxDeviceClient::DiscardContents(RenderSurfaceHandle& surface) {
    ClientRenderSurface* client = AsClient(surface);
    if (!client) return;
    client->contentState = ClientRenderSurface::kUndefined;
    if (!m_Serialize) {
        RenderSurfaceHandle real(client->real);
        return m_Real->DiscardContents(real);
    }
    WriteCommand<P::Surface>(GfxCommandCode::DiscardContents, GfxStreamStep::N, client);
}

void GfxDeviceClient::ResetActiveSurfaceContentState() {
    for (ClientRenderSurface* surface : m_ActiveColors)
        if (surface) surface->contentState = ClientRenderSurface::kUndefined;
    if (m_ActiveDepth) m_ActiveDepth->contentState = ClientRenderSurface::kUndefined;
}

void GfxDeviceClient::ResetSurfaceContentState(RenderSurfaceHandle& surface) {
    if (ClientRenderSurface* client = AsClient(surface)) client->contentState = ClientRenderSurface::kUndefined;
}

RenderSurfaceHandle GfxDeviceClient::GetActiveRenderColorSurface(int index) const {
    return RenderSurfaceHandle(index >= 0 && index < 4 ? m_ActiveColors[index] : nullptr);
}

RenderSurfaceHandle GfxDeviceClient::GetActiveRenderDepthSurface() const { return RenderSurfaceHandle(m_ActiveDepth); }

bool GfxDeviceClient::IsRenderTargetSizeSupported(int width, int height) const {
    return m_Real ? m_Real->IsRenderTargetSizeSupported(width, height) : true;
}

void GfxDeviceClient::SetSurfaceFlags(RenderSurfaceHandle surface, uint32_t flags, uint32_t keepFlags) {
    if (!m_Serialize) return m_Real->SetSurfaceFlags(RealSurfaceHandle(surface), flags, keepFlags);
    WriteCommand<P::SetSurfaceFlags>(GfxCommandCode::SetSurfaceFlags, GfxStreamStep::N, AsClient(surface), flags,
                                     keepFlags);
}

void GfxDeviceClient::GrabIntoRenderTexture(RenderSurfaceHandle surface, int x, int y, int width, int height) {
    if (!m_Serialize) return m_Real->GrabIntoRenderTexture(RealSurfaceHandle(surface), x, y, width, height);
    WriteCommand<P::GrabIntoRenderTexture>(GfxCommandCode::GrabIntoRenderTexture, GfxStreamStep::P, AsClient(surface),
                                           x, y, width, height);
}

RenderTextureFormat GfxDeviceClient::GetDefaultRenderTextureFormat() const {
    // Only the OpenGL ES 2 device answers from its current target (the
    // others have one format): here from the client's own copy of it, since
    // the real device may be the worker's.
    if (GetRenderer() != kGfxRendererOpenGLES20) return kRTFormatARGB32;
    const ClientRenderSurface* active = m_ActiveColors[0];
    const int format = !active || active->backBuffer ? m_BackBufferFormat : active->format;
    return format >= 0 && format < kRTFormatCount && GetGraphicsCaps().supportsRenderTextureFormat[format]
               ? RenderTextureFormat(format)
               : kRTFormatARGB32;
}

RenderTextureFormat GfxDeviceClient::GetDefaultHDRRenderTextureFormat() const {
    return m_Real ? m_Real->GetDefaultHDRRenderTextureFormat() : kRTFormatARGBHalf;
}

// --- Frames, device loss, fences and ownership

bool GfxDeviceClient::IsReadyToBeginFrame() { return m_Threaded ? true : m_Real->IsReadyToBeginFrame(); }

void GfxDeviceClient::BeginFrame() {
    SetInsideFrame(true);
    if (m_Serialize && m_PresentPending) {
        // At most one frame ahead of the worker: wait for its present.
        if (!HasFailed()) m_Worker->WaitSemaphore();
        m_PresentPending = false;
    }
    if (!m_Serialize) return m_Real->BeginFrame();
    WriteCode(GfxCommandCode::BeginFrame, GfxStreamStep::N);
}

void GfxDeviceClient::EndFrame() {
    if (!IsInsideFrame()) return;
    SetInsideFrame(false);
    if (!m_Serialize) return m_Real->EndFrame();
    WriteCode(GfxCommandCode::EndFrame, GfxStreamStep::N);
}

void GfxDeviceClient::PresentFrameCommon(void* target) {
    m_BackColorSurface->contentState = ClientRenderSurface::kUndefined;
    m_BackDepthSurface->contentState = ClientRenderSurface::kUndefined;
    if (!m_Serialize) {
        if (target)
            m_Real->PresentFrameToTarget(target);
        else
            m_Real->PresentFrame();
        return;
    }
    const bool signal = !m_PresentPending;
    m_PresentPending = true;
    ++m_PresentCount;
    WriteCommand<P::PresentFrame>(GfxCommandCode::PresentFrame, GfxStreamStep::P, uint8_t(signal ? 1 : 0),
                                  uint8_t(target ? 1 : 0), int32_t(m_PresentCount), target);
    // The frame is complete: the worker gets all of it now.
    if (m_CurrentStream == &m_Queue) PublishQueue();
}

void GfxDeviceClient::PresentFrame() { PresentFrameCommon(nullptr); }
void GfxDeviceClient::PresentFrameToTarget(void* target) { PresentFrameCommon(target); }

bool GfxDeviceClient::IsValidState() {
    if (HasFailed()) return false;
    return m_Real ? m_Real->IsValidState() : true;
}

bool GfxDeviceClient::HandleInvalidState() {
    if (IsValidState()) return true;
    if (HasFailed()) return false;
    if (GetRenderer() == kGfxRendererOpenGLES20 || GetRenderer() == kGfxRendererOpenGLES20Second) {
        MarkAllVBOsLost();
        ReloadGfxResources(kReloadRenderTextures);
    }
    const bool wasInFrame = IsInsideFrame();
    if (wasInFrame) EndFrame();
    const bool valid = CallOwned([&] { return m_Real->HandleInvalidState(); });
    if (wasInFrame && valid) BeginFrame();
    return valid;
}

void GfxDeviceClient::ReservedHookAfterInvalidState() { m_Real->ReservedHookAfterInvalidState(); }
void GfxDeviceClient::ReservedQueryHook1() {}
void GfxDeviceClient::ReservedQueryHook2() {}

uint32_t GfxDeviceClient::InsertCPUFence() {
    if (!m_Threaded) return 0;
    WriteCode(GfxCommandCode::InsertCPUFence, GfxStreamStep::P);
    // Whoever inserts a fence is about to wait for it.
    if (m_CurrentStream == &m_Queue) PublishQueue();
    return ++m_LastCPUFence;
}

void GfxDeviceClient::WaitOnCPUFence(uint32_t fence) {
    if (!m_Threaded) return;
    if (int32_t(fence - m_LastCPUFence) > 0) {
        ErrorString("CPU fence is invalid or very old!");
        return;
    }
    if (HasFailed()) return;
    PublishQueue();
    m_Worker->WaitOnFence(fence);
}

void GfxDeviceClient::AcquireThreadOwnership() {
    if (!m_Threaded) return;
    if (m_OwnershipCount++ > 0) return;
    // The worker gives the device up before it signals.
    WriteCode(GfxCommandCode::AcquireThreadOwnership, GfxStreamStep::S);
    m_Real->AcquireThreadOwnership();
    SetGfxDeviceThread();
    UpdateSerialize();
}

void GfxDeviceClient::ReleaseThreadOwnership() {
    if (!m_Threaded) return;
    if (m_OwnershipCount <= 0 || --m_OwnershipCount > 0) return;
    m_Real->ReleaseThreadOwnership();
    UpdateSerialize();
    WriteCode(GfxCommandCode::ReleaseThreadOwnership, GfxStreamStep::S);
}

// --- Draw hooks and statistics

void GfxDeviceClient::MarkTargetsDrawn() {
    for (ClientRenderSurface* surface : m_ActiveColors)
        if (surface) surface->contentState = ClientRenderSurface::kDrawn;
    if (m_ActiveDepth) m_ActiveDepth->contentState = ClientRenderSurface::kDrawn;
}

void GfxDeviceClient::ResetFrameStats() {
    GfxDevice::ResetFrameStats();
    if (!m_Serialize) return m_Real->ResetFrameStats();
    WriteCode(GfxCommandCode::ResetFrameStats, GfxStreamStep::N);
}

void GfxDeviceClient::BeginFrameStats() {
    m_BackColorSurface->contentState = ClientRenderSurface::kUndefined;
    m_BackDepthSurface->contentState = ClientRenderSurface::kUndefined;
    m_Timing = true;
    GfxDevice::BeginFrameStats();
    if (!m_Serialize) return m_Real->BeginFrameStats();
    WriteCode(GfxCommandCode::BeginFrameStats, GfxStreamStep::N);
}

void GfxDeviceClient::EndFrameStats() {
    m_Timing = false;
    GfxDevice::EndFrameStats();
    if (!m_Serialize) return m_Real->EndFrameStats();
    WriteCode(GfxCommandCode::EndFrameStats, GfxStreamStep::N);
}

const GfxDeviceStats& GfxDeviceClient::GetFrameStats() {
    if (!m_Serialize) m_Real->GetFrameStats();
    else WriteCode(GfxCommandCode::GetFrameStats, GfxStreamStep::N);
    return GfxDevice::GetFrameStats();
}

void GfxDeviceClient::RestoreFrameStats() {
    GfxDevice::RestoreFrameStats();
    if (!m_Serialize) return m_Real->RestoreFrameStats();
    WriteCode(GfxCommandCode::RestoreFrameStats, GfxStreamStep::N);
}

void GfxDeviceClient::SyncFrameStats() {
    if (!m_Threaded) {
        GfxDeviceStats::CopyDrawStats(m_Stats, m_Real->GetFrameStatsCurrent());
        return;
    }
    // The worker's copy as of the previous synchronisation.
    m_Worker->GetStats(m_Stats);
    WriteCode(GfxCommandCode::SyncFrameStats, GfxStreamStep::N);
}
