#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstring>
#include <map>
#include <string>
#include <thread>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/GfxDevice/Threaded/ClientCommands.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/ShaderPropertySource.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "Runtime/GfxDevice/Threaded/ThreadedVBO.h"

namespace {

bool s_FailRealDevice = false;

GfxDevice* CreateRecorder() {
    if (s_FailRealDevice) return nullptr;
    return ORVAN_NEW(GfxDeviceRecorder, kMemGfxDevice);
}

// Console output while it lives.
class ConsoleCapture {
public:
    ConsoleCapture() : m_Previous(GetLogOutputCallback()) {
        s_Text.clear();
        SetLogOutputCallback(&Capture);
    }
    ~ConsoleCapture() { SetLogOutputCallback(m_Previous); }
    const std::string& Text() const { return s_Text; }

private:
    static int Capture(int, const char* format, va_list args) {
        char buffer[512];
        std::vsnprintf(buffer, sizeof(buffer), format, args);
        s_Text += buffer;
        return 0;
    }
    static inline std::string s_Text;
    LogOutputCallback m_Previous;
};

class GfxDeviceClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGraphicsCaps();
        s_FailRealDevice = false;
        RegisterGfxDeviceCreator(kGfxRendererOpenGLES20, &CreateRecorder);
        SetGfxThreadingMode(0);
    }
    void TearDown() override {
        Destroy();
        RegisterGfxDeviceCreator(kGfxRendererOpenGLES20, nullptr);
        SetGfxThreadingMode(0);
        ResetGraphicsCaps();
    }
    GfxDeviceClient& Make(int flags, int queueSize = 0) {
        Destroy();
        GfxDevice* device = CreateGfxDeviceClient(kGfxRendererOpenGLES20, flags, queueSize);
        EXPECT_NE(device, nullptr);
        client = static_cast<GfxDeviceClient*>(device);
        SetGfxDevice(client);
        return *client;
    }
    void Destroy() {
        if (!client) return;
        SetGfxDevice(nullptr);
        ORVAN_DELETE(client, kMemGfxDevice);
        client = nullptr;
    }
    GfxDeviceRecorder& Real() { return *static_cast<GfxDeviceRecorder*>(client->GetRealDevice()); }
    int WrittenBytes() { return client->GetCommandQueue().GetWriterState().position; }
    uint32_t CodeAt(int offset) {
        uint32_t code;
        std::memcpy(&code, client->GetCommandQueue().GetBuffer() + offset, 4);
        return code;
    }

    // One vertex of 12 bytes (a position) in a dynamic stream 0.
    static void UploadOneVertex(VBO& vbo, uint8_t (&bytes)[12]) {
        VertexUploadData data;
        data.m_Data = bytes;
        data.m_VertexCount = 1;
        data.m_Streams[0] = {.channelMask = 1u, .offset = 0u, .stride = uint8_t(12u)};
        data.m_Channels[0] = {0, 0, 0, 3};
        vbo.SetVertexStreamMode(0, VBO::kStreamModeDynamic);
        vbo.UpdateVertexData(data);
    }

    GfxDeviceClient* client = nullptr;
};

// The kinds of a row's arguments, as the list gives them.
#define ORVAN_TEST_ROW_KINDS(tag, client, impl, ret, name, params, args, cv, code, W, R) \
    [[maybe_unused]] auto name##Probe = [](ORVAN_GFX_UNPAREN params) {                  \
        return gfxstream::KindsOf<GfxDeviceSignature::name>(ORVAN_GFX_UNPAREN args);     \
    };                                                                                   \
    using name##Kinds [[maybe_unused]] = gfxstream::Signature<GfxDeviceSignature::name>::Probe<decltype(name##Probe)>;

}  // namespace

// --- The stream format

TEST(GfxCommandStream, PayloadRecordsAndValuePlacement) {
    ORVAN_GFX_DEVICE_FUNCTIONS(ORVAN_TEST_ROW_KINDS)
    struct Case {
        const char* command;
        int size;
        int expected;
    };
    const Case cases[] = {
        {"Clear", gfxstream::RecordSize(ClearKinds{}), 28},
        {"SetTexture", gfxstream::RecordSize(SetTextureKinds{}), 32},
        {"UploadTexture2D", gfxstream::RecordSize(UploadTexture2DKinds{}), 48},
        {"SetRenderTargets",
         gfxstream::RecordSize(gfxstream::Signature<GfxCommandPayload::SetRenderTargets>::PlainKinds{}), 56},
        {"DynamicBatchMesh", gfxstream::RecordSize(DynamicBatchMeshKinds{}), 184},
    };
    for (const Case& c : cases) EXPECT_EQ(c.size, c.expected) << c.command;

    // An address right after a 4-byte value at a position that is not a
    // multiple of 8 skips 4 padding bytes.
    CommandStreamBuffer stream;
    stream.Create(CommandStreamBuffer::kModeGrowable, 0);
    stream.WriteValueType<uint32_t>(7);
    stream.WriteValueType<void*>(&stream);
    EXPECT_EQ(16, stream.GetWriterState().position);
}

TEST(GfxCommandStream, BulkDataOfHalfTheQueueGoesInPlaceAndMoreIsStreamed) {
    static uint8_t bytes[1024] = {};
    struct Case {
        size_t length;
        int written;  // length value, run, and for a streamed run its marker
    };
    const Case cases[] = {{512, 4 + 512}, {513, 4 + 516 + 4}, {0, 4}};
    for (const Case& c : cases) {
        CommandStreamBuffer queue;
        queue.Create(CommandStreamBuffer::kModeThreaded, 1024);
        gfxstream::WriteBulk(queue, bytes, c.length, false);
        EXPECT_EQ(c.written, queue.GetWriterState().position) << c.length;
    }
    // A display list always holds its runs in place.
    CommandStreamBuffer list;
    list.Create(CommandStreamBuffer::kModeGrowable, 0);
    gfxstream::WriteBulk(list, bytes, 1000, true);
    EXPECT_EQ(4 + 1000, list.GetWriterState().position);
}

// --- Creation

TEST_F(GfxDeviceClientTest, TheRealDeviceFlagGivesTheRealDeviceAndNothingElse) {
    ConsoleCapture console;
    GfxDevice* device = CreateGfxDeviceClient(kGfxRendererOpenGLES20, kGfxClientRealDevice | kGfxClientThreaded);
    ASSERT_NE(device, nullptr);
    EXPECT_NE(dynamic_cast<GfxDeviceRecorder*>(device), nullptr);
    EXPECT_EQ(0, GetGfxThreadingMode());
    EXPECT_EQ("", console.Text());
    DestroyGfxDevice(device);
}

TEST_F(GfxDeviceClientTest, ACreatedClientRunsItsWorkerAndAFailedOneResetsTheMode) {
    {
        ConsoleCapture console;
        GfxDeviceClient& threaded = Make(kGfxClientThreaded);
        EXPECT_EQ("GfxDevice: creating device client; threaded=1\n", console.Text());
        EXPECT_EQ(1, GetGfxThreadingMode());
        ASSERT_NE(threaded.GetWorker()->GetThread(), nullptr);
        EXPECT_STREQ("OrvanGfxDeviceWorker", threaded.GetWorker()->GetThread()->GetName());
        EXPECT_EQ(2, threaded.GetWorker()->GetThread()->GetPriority());
    }
    Make(0);
    EXPECT_EQ(2, GetGfxThreadingMode());
    EXPECT_EQ(nullptr, client->GetWorker()->GetThread());
    Destroy();

    s_FailRealDevice = true;
    EXPECT_EQ(nullptr, CreateGfxDeviceClient(kGfxRendererOpenGLES20, kGfxClientThreaded));
    EXPECT_EQ(0, GetGfxThreadingMode());

    // A queue replayed by another process is refused.
    s_FailRealDevice = false;
    DeviceLogCapture log;
    EXPECT_EQ(nullptr, CreateGfxDeviceClient(kGfxRendererOpenGLES20, kGfxClientExternalQueue | kGfxClientThreaded));
    EXPECT_TRUE(log.Contains("not supported"));
}

// --- Client objects and local answers (the worker held: no thread runs)

TEST_F(GfxDeviceClientTest, HandlesAndGettersAnswerBeforeTheWorkerRuns) {
    GfxDeviceClient& c = Make(kGfxClientThreaded | kGfxClientNoWorkerThread);
    const int start = WrittenBytes();

    RenderSurfaceHandle color = c.CreateRenderColorSurface(TextureID(30), 256, 256, 1, 1, kTexDim2D, 0, 0);
    ASSERT_TRUE(color.IsValid());
    EXPECT_EQ(256, color.object->width);
    EXPECT_EQ(nullptr, RealSurface(color));  // made by the worker later

    GfxBlendState blend;
    blend.srcBlend = kBlendOne;
    const int beforeBlend = WrittenBytes();
    DeviceBlendState* first = c.CreateBlendState(blend);
    const int afterFirst = WrittenBytes();
    EXPECT_EQ(first, c.CreateBlendState(blend));
    EXPECT_EQ(afterFirst, WrittenBytes());  // one command for one description
    EXPECT_EQ(uint32_t(GfxCommandCode::CreateBlendState), CodeAt(beforeBlend));

    c.SetViewport(RectInt{1, 2, 30, 40});
    EXPECT_EQ(40, c.GetViewport().height);
    float world[16] = {};
    world[0] = world[5] = world[10] = world[15] = 2.f;
    c.SetWorldMatrix(world);
    Matrix4x4f out;
    c.GetWorldMatrix(out);
    EXPECT_EQ(2.f, out[0]);
    c.SetWireframe(true);
    EXPECT_TRUE(c.GetWireframe());
    EXPECT_FALSE(c.IsScissorEnabled());
    c.SetScissorRect(RectInt{0, 0, 8, 8});
    EXPECT_TRUE(c.IsScissorEnabled());
    c.DisableScissor();
    EXPECT_FALSE(c.IsScissorEnabled());
    EXPECT_GT(WrittenBytes(), start);

    // Mismatched surfaces: the message, and the targets switch anyway.
    RenderSurfaceHandle depth = c.CreateRenderDepthSurface(TextureID(31), 512, 512, 1, kTexDim2D, kDepthFormat24, 0);
    DeviceLogCapture log;
    c.SetRenderTargets(1, &color, depth, 0, kCubeFacePX);
    EXPECT_EQ(1, log.Count("Dimensions of color surface does not match dimensions of depth surface"));
    EXPECT_EQ(color, c.GetActiveRenderColorSurface(0));
    EXPECT_EQ(depth, c.GetActiveRenderDepthSurface());
}

TEST_F(GfxDeviceClientTest, ThreadedBuffersReadTheirCopyAndEmptyChunksSendNothing) {
    GfxDeviceClient& c = Make(kGfxClientThreaded | kGfxClientNoWorkerThread);
    VBO* vbo = c.CreateVBO();
    uint8_t bytes[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    UploadOneVertex(*vbo, bytes);
    VertexStreamData mapped;
    ASSERT_TRUE(vbo->MapVertexStream(mapped, 0));
    EXPECT_EQ(0, std::memcmp(mapped.buffer, bytes, sizeof(bytes)));

    DynamicVBO& dynamic = c.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    ASSERT_TRUE(dynamic.GetChunk(1, 4, 6, kDynamicPrimitiveIndexedTriangles, &vertices, &indices));
    const int before = WrittenBytes();
    dynamic.ReleaseChunk(0, 0);
    dynamic.DrawChunk(ChannelAssigns());
    EXPECT_EQ(before, WrittenBytes());
}

// --- Ownership, fences and frames (the worker runs over a recorder)

TEST_F(GfxDeviceClientTest, NestedOwnershipSendsOneCommandEachWay) {
    GfxDeviceClient& c = Make(kGfxClientThreaded);
    c.FinishRendering();
    Real().ClearCalls();
    c.AcquireThreadOwnership();
    c.AcquireThreadOwnership();
    EXPECT_FALSE(c.IsSerializing());
    c.ReleaseThreadOwnership();
    EXPECT_FALSE(c.IsSerializing());
    c.ReleaseThreadOwnership();
    EXPECT_TRUE(c.IsSerializing());
    c.FinishRendering();
    // The worker gave the device up once and took it back once.
    EXPECT_EQ((std::vector<std::string>{"ReleaseThreadOwnership()", "AcquireThreadOwnership()",
                                        "ReleaseThreadOwnership()", "AcquireThreadOwnership()"}),
              Real().Filter({"AcquireThreadOwnership", "ReleaseThreadOwnership"}));
}

TEST_F(GfxDeviceClientTest, FencesAndPresents) {
    GfxDeviceClient& c = Make(kGfxClientThreaded);
    {
        DeviceLogCapture log;
        c.WaitOnCPUFence(c.GetNextCPUFence());  // not inserted yet
        EXPECT_EQ(1, log.Count("CPU fence is invalid or very old!"));
    }
    const uint32_t fence = c.InsertCPUFence();
    c.FinishRendering();
    c.WaitOnCPUFence(fence);  // replayed: returns at once
    EXPECT_EQ(fence, c.GetWorker()->GetReplayedFenceCount());

    c.BeginFrame();
    c.PresentFrame();
    c.PresentFrame();  // before the next frame start: no second post asked
    c.BeginFrame();    // waits once for the first present
    EXPECT_FALSE(c.IsPresentPending());
    c.FinishRendering();
    EXPECT_EQ(1, c.GetWorker()->GetPresentSignalCount());
    EXPECT_EQ(2, Real().CountCalls("PresentFrame"));
}

// --- The queue: batched publication

// Many laps of a small queue, with state calls appended in place, runs of
// bytes written through the queue's own reservations, draws between them,
// and a list called now and then: the worker sees what the real device sees
// without a worker, in the same order.
TEST_F(GfxDeviceClientTest, AMixedStreamLappingASmallQueueArrivesWholeAndInOrder) {
    const std::vector<std::string> names = {"SetWorldMatrix", "SetViewport", "SetScissorRect", "DisableScissor",
                                            "VBO::UpdateVertexData", "VBO::DrawVBO", "SetColor", "SetTextureName"};
    auto run = [&](int flags) {
        GfxDeviceClient& c = Make(flags, 2048);
        c.FinishRendering();
        Real().ClearCalls();
        VBO* vbo = c.CreateVBO();
        EXPECT_TRUE(c.BeginRecording());
        const float red[4] = {1, 0, 0, 1};
        c.SetColor(red);
        GfxDisplayList* list = nullptr;
        EXPECT_TRUE(c.EndRecording(&list));
        uint8_t bytes[12] = {};
        float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        const ChannelAssigns channels;
        for (int i = 0; i < 3000; ++i) {
            world[12] = float(i);
            c.SetWorldMatrix(world);
            c.SetViewport(RectInt{i, 1, 2, 3});
            if (i % 4 == 0) c.SetScissorRect(RectInt{0, i, 5, 6});
            if (i % 4 == 2) c.DisableScissor();
            if (i % 7 == 0) {
                bytes[0] = uint8_t(i);
                UploadOneVertex(*vbo, bytes);
            }
            if (i % 3 == 0) vbo->DrawVBO(channels, 0, 0, 0, uint32_t(i), 1);
            // Names end the stream at any byte: the next command starts at
            // its code's alignment, also when two names follow each other.
            if (i % 5 == 1) c.SetTextureName(TextureID(i), "a");
            if (i % 10 == 1) c.SetTextureName(TextureID(i + 1), i % 20 == 1 ? "ab" : "abc");
            if (i % 500 == 0) list->Call();
        }
        c.FinishRendering();
        list->Release();
        c.DeleteVBO(vbo);
        c.FinishRendering();
        return Real().Filter(names);
    };
    const std::vector<std::string> direct = run(0);
    const std::vector<std::string> threaded = run(kGfxClientThreaded);
    EXPECT_GT(direct.size(), 8000u);
    EXPECT_EQ(direct, threaded);
}

// A command that asks to be published reaches a worker that sleeps for want
// of commands at once, without a flush.
TEST_F(GfxDeviceClientTest, AnIdleWorkerGetsAPublishingCommandWithoutAFlush) {
    GfxDeviceClient& c = Make(kGfxClientThreaded);
    c.FinishRendering();
    for (int i = 0; i < 5000 && !c.GetCommandQueue().IsReaderWaiting(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(c.GetCommandQueue().IsReaderWaiting());
    c.SetViewport(RectInt{0, 0, 4, 4});  // waits for the next publication
    VBO* vbo = c.CreateVBO();            // its creation is published
    auto* threaded = static_cast<ThreadedVBO*>(vbo);
    for (int i = 0; i < 5000 && !threaded->GetRealBuffer(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_NE(nullptr, threaded->GetRealBuffer());
    c.DeleteVBO(vbo);
    c.FinishRendering();
}

// --- The worker

TEST_F(GfxDeviceClientTest, AnUnknownCodeStopsTheWorkerAndFailsTheClient) {
    GfxDeviceClient& c = Make(kGfxClientThreaded);
    DeviceLogCapture log;
    const float color[4] = {0, 0, 0, 1};
    c.Clear(kGfxClearAll, color, 1.f, 0);
    c.WriteValue<uint32_t>(10002);
    c.SubmitCommands();
    for (int i = 0; i < 5000 && !c.HasFailed(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(c.HasFailed());
    EXPECT_EQ(1, log.Count("Gfx command not handled: 10002 (Last command: 10004)"));
    uint8_t pixels[16];
    EXPECT_FALSE(c.CaptureScreenshot(0, 0, 2, 2, pixels));
    CreateGpuProgramOutput output;
    EXPECT_EQ(nullptr, c.CreateGpuProgram("source", output));
    EXPECT_FALSE(c.IsValidState());
    EXPECT_EQ(1, log.Count("Gfx command not handled: 10002 (Last command: 10004)"));
}

TEST_F(GfxDeviceClientTest, AnUnmapOnALostDeviceConsumesItsBytesAndLeavesTheBuffer) {
    GfxDeviceClient& c = Make(kGfxClientThreaded);
    VBO* vbo = c.CreateVBO();
    uint8_t bytes[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    UploadOneVertex(*vbo, bytes);
    c.FinishRendering();
    Real().SetValidState(false);  // the worker waits in the stream: no race

    VertexStreamData mapped;
    ASSERT_TRUE(vbo->MapVertexStream(mapped, 0));
    std::memset(mapped.buffer, 0xEE, 12);
    vbo->UnmapVertexStream(0);
    c.FinishRendering();  // the stream stays in step after the dropped bytes
    auto* real = static_cast<BufferedVBO*>(static_cast<ThreadedVBO*>(vbo)->GetRealBuffer());
    EXPECT_EQ(0, std::memcmp(real->GetStreamPointer(0), bytes, sizeof(bytes)));
    Real().SetValidState(true);
    c.DeleteVBO(vbo);
    c.FinishRendering();
}

// --- Pass-through and threaded clients reach the real device alike

namespace {

// Argument values for any row: numbers 3, flags true, enumerations 1,
// pointers and references into a zeroed block.
alignas(16) uint8_t s_Block[16384];

template <class P>
P ArgumentFor() {
    using B = std::remove_cvref_t<P>;
    if constexpr (std::is_pointer_v<B>)
        return reinterpret_cast<B>(s_Block);
    else if constexpr (std::is_reference_v<P>)
        return *reinterpret_cast<B*>(s_Block + 8192);
    else if constexpr (std::is_same_v<B, bool>)
        return true;
    else if constexpr (std::is_enum_v<B>)
        return B(1);
    else if constexpr (std::is_floating_point_v<B>)
        return B(0.5);
    else if constexpr (std::is_integral_v<B>)
        return B(3);
    else if constexpr (std::is_same_v<B, TextureID>)
        return TextureID(42);
    else
        return B{};
}

template <class Sig>
struct CallWithArguments;
template <class R, class... P>
struct CallWithArguments<R(P...)> {
    template <class F>
    static void Call(F&& f) {
        f(ArgumentFor<P>()...);
    }
};
template <class R, class... P>
struct CallWithArguments<R(P...) const> : CallWithArguments<R(P...)> {};

struct CommandRow {
    const char* name;
    void (*call)(GfxDevice&);
};

#define ORVAN_TEST_COMMAND_ROW(tag, client, impl, ret, name, params, args, cv, code, W, R) \
    ORVAN_TEST_COMMAND_ROW_##client##_##tag(name)
#define ORVAN_TEST_COMMAND_ROW_Gen_Async(name) ORVAN_TEST_COMMAND_ENTRY(name)
#define ORVAN_TEST_COMMAND_ROW_Gen_Sync(name) ORVAN_TEST_COMMAND_ENTRY(name)
#define ORVAN_TEST_COMMAND_ENTRY(name)                                                                \
    {#name, [](GfxDevice& device) {                                                                  \
         CallWithArguments<GfxDeviceSignature::name>::Call([&](auto&&... v) { device.name(v...); }); \
     }},
#define ORVAN_TEST_COMMAND_ROW_Gen_Local(name)
#define ORVAN_TEST_COMMAND_ROW_Gen_Owned(name)
#define ORVAN_TEST_COMMAND_ROW_Gen_Nop(name)
#define ORVAN_TEST_COMMAND_ROW_Hand_Async(name)
#define ORVAN_TEST_COMMAND_ROW_Hand_Sync(name)
#define ORVAN_TEST_COMMAND_ROW_Hand_Handle(name)
#define ORVAN_TEST_COMMAND_ROW_Hand_Local(name)
#define ORVAN_TEST_COMMAND_ROW_Hand_Direct(name)
#define ORVAN_TEST_COMMAND_ROW_Hand_Owned(name)
#define ORVAN_TEST_COMMAND_ROW_Base_Async(name)
#define ORVAN_TEST_COMMAND_ROW_Base_Handle(name)
#define ORVAN_TEST_COMMAND_ROW_Base_Local(name)
#define ORVAN_TEST_COMMAND_ROW_Base_Direct(name)

const CommandRow kCommandRows[] = {ORVAN_GFX_DEVICE_FUNCTIONS(ORVAN_TEST_COMMAND_ROW)};

}  // namespace

TEST_F(GfxDeviceClientTest, EveryCommandReachesTheRealDeviceAlikeThroughBothModes) {
    std::vector<std::string> names;
    for (const CommandRow& row : kCommandRows) names.push_back(row.name);
    ASSERT_GT(names.size(), 50u);

    DeviceLogCapture log;  // the base behaviour of some rows complains about the values
    auto run = [&](int flags) {
        GfxDeviceClient& c = Make(flags);
        c.FinishRendering();  // the worker has taken the device over
        Real().ClearCalls();
        for (const CommandRow& row : kCommandRows) row.call(c);
        c.FinishRendering();
        return Real().Filter(names);
    };
    const std::vector<std::string> passThrough = run(0);
    const std::vector<std::string> threaded = run(kGfxClientThreaded);
    // Every row reached the real device...
    for (const std::string& name : names)
        EXPECT_TRUE(std::any_of(passThrough.begin(), passThrough.end(),
                                [&](const std::string& call) { return call.rfind(name + "(", 0) == 0; }))
            << name;
    // ... and the real device saw the same calls with the same arguments in
    // the same order.
    ASSERT_EQ(passThrough.size(), threaded.size());
    for (size_t i = 0; i < passThrough.size(); ++i) EXPECT_EQ(passThrough[i], threaded[i]);
}

// --- Display lists

namespace {

// A property sheet of vectors: its own, then those of the global sheet it
// names (reported as global, with their storage), else not found.
class VectorSheet final : public ShaderPropertySource {
public:
    explicit VectorSheet(const VectorSheet* global = nullptr) : m_Global(global) {}
    std::map<int, Vector4f> values;

    const float* GetFloatValue(int id, int& source) const override { return GetVectorValue(id, source); }
    const float* GetVectorValue(int id, int& source) const override {
        if (auto it = values.find(id); it != values.end()) {
            source = kShaderValueFromSheet;
            return &it->second.x;
        }
        if (m_Global)
            if (auto it = m_Global->values.find(id); it != m_Global->values.end()) {
                source = kShaderValueFromGlobal;
                return &it->second.x;
            }
        source = kShaderValueNotFound;
        return kZero;
    }
    const float* GetArrayValue(int, int, int& count, int& source) const override {
        count = 0;
        source = kShaderValueNotFound;
        return kZero;
    }
    uint64_t GetBufferValue(int, int& source) const override {
        source = kShaderValueNotFound;
        return 0;
    }
    const Tintwork::TexEnv* GetTexEnv(int, int, int& source) const override {
        source = kShaderValueNotFound;
        return nullptr;
    }

private:
    static inline const float kZero[16] = {};
    const VectorSheet* m_Global;
};

ShaderVectorRef VectorProperty(int id) {
    ShaderVectorRef ref;
    ref.vectorPropertyID = id;
    return ref;
}

}  // namespace

class GfxDisplayListTest : public GfxDeviceClientTest {
protected:
    void TearDown() override {
        SetGlobalShaderProperties(nullptr);
        GfxDeviceClientTest::TearDown();
    }
    // The last colour the real device was given.
    std::string LastColor() {
        const std::vector<std::string> colors = Real().Filter({"SetColor"});
        return colors.empty() ? "" : colors.back();
    }
    // Records one colour from the sheet and the disabling of fog.
    GfxDisplayList* RecordColor(int propertyID, const ShaderPropertySource& sheet) {
        EXPECT_TRUE(client->BeginRecording());
        client->RecordSetColor(VectorProperty(propertyID), &sheet);
        client->DisableFog();
        GfxDisplayList* list = nullptr;
        EXPECT_TRUE(client->EndRecording(&list));
        return list;
    }
    // Replays on this thread what a client without a worker thread queued.
    void ReplayQueued() {
        client->SubmitCommands();
        GfxDeviceWorker& worker = *client->GetWorker();
        const CommandStreamBuffer& queue = client->GetCommandQueue();
        while (worker.GetListDepth() > 0 ||
               queue.GetReaderState().position < queue.GetWriterState().committedPosition.load())
            worker.RunCommand(worker.GetCurrentStream());
    }
};

TEST_F(GfxDisplayListTest, AListReplaysGlobalValuesAsTheyAreAtTheCall) {
    constexpr int kTint = 7;
    constexpr int kLater = 8;
    for (const int flags : {0, int(kGfxClientThreaded)}) {
        SCOPED_TRACE(flags);
        GfxDeviceClient& c = Make(flags);
        VectorSheet global;
        SetGlobalShaderProperties(&global);
        // Through the material's sheet (the global value's storage), and
        // found nowhere while recording (looked up in the global sheet by
        // name at each call).
        VectorSheet material(&global);
        global.values[kTint] = Vector4f(0.25f, 0.5f, 0.75f, 1.f);
        GfxDisplayList* fromStorage = RecordColor(kTint, material);
        VectorSheet empty;
        GfxDisplayList* byName = RecordColor(kLater, empty);
        ASSERT_NE(fromStorage, nullptr);
        ASSERT_NE(byName, nullptr);

        global.values[kTint] = Vector4f(1.f, 0.f, 0.f, 1.f);
        global.values[kLater] = Vector4f(1.f, 0.f, 0.f, 1.f);
        GfxFogParams fog;
        fog.fogMode = kFogLinear;
        for (auto [list, id] : {std::pair(fromStorage, kTint), std::pair(byName, kLater)}) {
            c.FinishRendering();
            Real().ClearCalls();
            c.EnableFog(fog);
            list->Call();
            c.FinishRendering();
            EXPECT_EQ("SetColor([1 0 0 1])", LastColor());
            EXPECT_EQ(kFogDisabled, c.GetStateCache().fog.fogMode);  // what the list leaves behind
            global.values[id] = Vector4f(0.f, 1.f, 0.f, 1.f);
            list->Call();
            c.FinishRendering();
            EXPECT_EQ("SetColor([0 1 0 1])", LastColor());
        }
        fromStorage->Release();
        byName->Release();
    }
}

TEST_F(GfxDisplayListTest, RecordingAnUploadGivesNoListButTheUploadHappens) {
    for (const int flags : {0, int(kGfxClientThreaded)}) {
        SCOPED_TRACE(flags);
        GfxDeviceClient& c = Make(flags);
        c.FinishRendering();
        Real().ClearCalls();
        static const uint8_t texels[16] = {1, 2, 3, 4};
        ASSERT_TRUE(c.BeginRecording());
        c.UploadTexture2D(TextureID(5), kTexDim2D, texels, 16, 2, 2, TextureFormat(4), 1, 0, 0, TextureUsageMode(0),
                          TextureColorSpace(0));
        GfxDisplayList* list = reinterpret_cast<GfxDisplayList*>(&c);
        EXPECT_FALSE(c.EndRecording(&list));
        EXPECT_EQ(nullptr, list);
        c.FinishRendering();
        EXPECT_EQ(1, Real().CountCalls("UploadTexture2D"));
        EXPECT_FALSE(c.IsRecording());
    }
}

TEST_F(GfxDisplayListTest, AListReleasedRightAfterACallLivesUntilTheCallIsReplayed) {
    GfxDeviceClient& c = Make(kGfxClientThreaded | kGfxClientNoWorkerThread);
    VectorSheet sheet;
    GfxDisplayList* inner = RecordColor(1, sheet);
    ASSERT_TRUE(c.BeginRecording());
    inner->Call();  // the outer list holds the inner one while it lives
    GfxDisplayList* outer = nullptr;
    ASSERT_TRUE(c.EndRecording(&outer));
    ReplayQueued();
    ASSERT_EQ(2, inner->GetRefCount());

    outer->Call();
    outer->Release();            // its owner lets go at once ...
    EXPECT_EQ(2, inner->GetRefCount());  // ... but the queued call keeps it
    ReplayQueued();
    EXPECT_EQ(1, inner->GetRefCount());  // destroyed by the worker after the replay
    EXPECT_EQ(3, Real().CountCalls("SetColor"));  // two ends and the call
    inner->Release();
}

TEST_F(GfxDisplayListTest, ASecondBeginIsRefusedAndCallsNestedTooDeepAreNotReplayed) {
    for (const int flags : {0, int(kGfxClientThreaded)}) {
        SCOPED_TRACE(flags);
        GfxDeviceClient& c = Make(flags);
        ASSERT_TRUE(c.BeginRecording());
        {
            DeviceLogCapture log;
            EXPECT_FALSE(c.BeginRecording());
            EXPECT_EQ(1, log.Count(
                             "GfxDevice: BeginRecording while a display list is being recorded; the second recording "
                             "is refused"));
        }
        EXPECT_TRUE(c.EndRecording(nullptr));

        // Each list calls the previous one: the fifth level is refused.
        VectorSheet sheet;
        std::vector<GfxDisplayList*> lists{RecordColor(1, sheet)};
        DeviceLogCapture log;
        for (int level = 2; level <= GfxDeviceWorker::kMaxListDepth + 1; ++level) {
            c.FinishRendering();
            Real().ClearCalls();
            ASSERT_TRUE(c.BeginRecording());
            lists.back()->Call();
            c.RecordSetColor(VectorProperty(2), &sheet);
            GfxDisplayList* list = nullptr;
            ASSERT_TRUE(c.EndRecording(&list));
            lists.push_back(list);
            c.FinishRendering();
            // The end replays the new list once, with every level it calls.
            EXPECT_EQ(std::min(level, GfxDeviceWorker::kMaxListDepth), Real().CountCalls("SetColor")) << level;
        }
        EXPECT_EQ(1, log.Count("Display list call refused: display lists nest at most 4 levels deep"));
        for (GfxDisplayList* list : lists) list->Release();
    }
}

TEST_F(GfxDeviceClientTest, TheWorkerMakesSurfacesWithTheSliceCountOfTheCommand) {
    GfxDeviceClient& c = Make(kGfxClientThreaded);
    c.FinishRendering();
    Real().ClearCalls();
    RenderSurfaceHandle volume = c.CreateRenderColorSurface(TextureID(30), 16, 8, 1, 4, kTexDim3D, 0, 0x80);
    RenderSurfaceHandle depth = c.CreateRenderDepthSurface(TextureID(), 16, 8, 1, kTexDim3D, kDepthFormat16, 0);
    c.FinishRendering();
    EXPECT_EQ(Real().Filter({"CreateRenderColorSurface", "CreateRenderDepthSurface"}),
              (std::vector<std::string>{"CreateRenderColorSurface(tex30, 16, 8, 1, 4, 3, 0, 128)",
                                        "CreateRenderDepthSurface(tex0, 16, 8, 1, 3, 1, 0)"}));
    c.DestroyRenderSurface(volume);
    c.DestroyRenderSurface(depth);
}

TEST_F(GfxDeviceClientTest, TheDefaultRenderTextureFormatIsAnsweredWithoutTheRealDevice) {
    GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatARGBHalf] = true;
    GfxDeviceClient& c = Make(kGfxClientThreaded);
    c.FinishRendering();
    Real().ClearCalls();
    EXPECT_EQ(kRTFormatARGB32, c.GetDefaultRenderTextureFormat());  // the back buffer
    RenderSurfaceHandle half =
        c.CreateRenderColorSurface(TextureID(30), 16, 16, 1, 1, kTexDim2D, kRTFormatARGBHalf, 0);
    c.SetRenderTargets(1, &half, c.GetBackBufferDepthSurface(), 0, kCubeFacePX);
    EXPECT_EQ(kRTFormatARGBHalf, c.GetDefaultRenderTextureFormat());
    c.FinishRendering();
    EXPECT_EQ(0, Real().CountCalls("GetDefaultRenderTextureFormat"));
    c.DestroyRenderSurface(half);
}

// Shell code that asks for the device executing commands (a back-buffer
// switch at the start of a frame) must not drive the worker's device from
// the main thread while the worker replays: there it gets the client, and
// its call lands in order with the commands before and after it. The thread
// holding ownership gets the real device.
TEST_F(GfxDeviceClientTest, TheUnderlyingDeviceIsTheRealOneOnlyOnTheThreadOwningIt) {
    GfxDeviceClient& c = Make(kGfxClientThreaded);
    c.FinishRendering();
    Real().ClearCalls();
    EXPECT_EQ(&GetUnderlyingGfxDevice(), &c);

    RenderSurfaceHandle color = c.CreateRenderColorSurface(TextureID(30), 16, 16, 1, 1, kTexDim2D, 0, 0);
    c.SetRenderTargets(1, &color, c.GetBackBufferDepthSurface(), 0, kCubeFacePX);
    c.SetViewport(RectInt{0, 0, 16, 16});
    GfxDevice& underlying = GetUnderlyingGfxDevice();
    const RenderSurfaceHandle back[1] = {underlying.GetBackBufferColorSurface()};
    underlying.SetRenderTargets(1, back, underlying.GetBackBufferDepthSurface(), 0, kCubeFaceUnknown);
    c.SetViewport(RectInt{0, 0, 64, 64});
    c.FinishRendering();
    const std::vector<std::string> calls = Real().Filter({"SetRenderTargets", "SetViewport"});
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].rfind("SetRenderTargets", 0), 0u);
    EXPECT_EQ(calls[1].rfind("SetViewport", 0), 0u);
    EXPECT_EQ(calls[2].rfind("SetRenderTargets", 0), 0u);
    EXPECT_EQ(calls[3].rfind("SetViewport", 0), 0u);
    EXPECT_NE(calls[0], calls[2]);  // the render texture, then the back buffer
    EXPECT_EQ(c.GetActiveRenderColorSurface(0), c.GetBackBufferColorSurface());

    c.AcquireThreadOwnership();
    EXPECT_EQ(&GetUnderlyingGfxDevice(), c.GetRealDevice());
    c.ReleaseThreadOwnership();
    EXPECT_EQ(&GetUnderlyingGfxDevice(), &c);
    c.DestroyRenderSurface(color);
}
