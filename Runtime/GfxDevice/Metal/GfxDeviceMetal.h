#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Metal/MetalPass.h"
#include "Platform/Metal/MetalTypes.h"
#include "Runtime/GfxDevice/Metal/MetalTextures.h"
#include "Runtime/GfxDevice/Metal/MetalVBO.h"
#include "Runtime/GfxDevice/Null/GfxDeviceNull.h"

struct GraphicsCaps;

// The device's render surface record: a RenderSurfaceBase over up to two
// Metal textures.
struct RenderSurfaceMetal : RenderSurfaceBase {
    enum : uint32_t {
        kFlagMipLevels = 0x02,
        kFlagSRGB = 0x04,
        kFlagNoStorage = 0x40,
        kFlagGenerateMips = 0x80,
    };
    uint32_t surfaceFlags = 0;
    // 2: the old contents are not needed when the next pass starts.
    uint8_t loadRequest = 0;
    // 1: the contents are not needed after the pass.
    uint8_t storeRequest = 0;
    metal::TexturePtr texture;
    // A multisampled colour surface's resolve target; a depth surface's
    // stencil.
    metal::TexturePtr secondTexture;
};

// The render targets a pass draws into.
struct MetalRenderTargetSet {
    std::array<RenderSurfaceMetal*, 4> colors{};
    RenderSurfaceMetal* depth = nullptr;
    int count = 0;
    int mipLevel = 0;
    int slice = 0;
    bool operator==(const MetalRenderTargetSet&) const = default;
};

// The process-wide state of the frame being encoded, shared by the device
// and the shell's Metal code. Main thread only.
struct MetalRenderPassContext {
    metal::CommandQueuePtr commandQueue;
    metal::CommandBufferPtr commandBuffer;
    metal::RenderCommandEncoderPtr renderEncoder;
    MetalRenderTargetSet targets;
    // 0 targets set, no pass yet; 1 encoding; 2 ended.
    int passState = 0;
    RectInt viewport;
    RectInt scissor;
    RenderSurfaceMetal backBufferColor;
    RenderSurfaceMetal backBufferDepth;
    metal::DevicePtr device;

    // What the checks see: every pass of the current frame and the totals of
    // the device's life.
    std::vector<metal::RenderCommandEncoderPtr> framePasses;
    int mipGenerations = 0;
    uint64_t drawsRecorded = 0;
    uint64_t drawsRejected = 0;
    std::vector<std::string> firstRejections;  // the first few, for a test's message
};
MetalRenderPassContext& GetMetalRenderPassContext();

// --- The shell's side of a Metal frame
void MetalStartFrame(RenderSurfaceMetal* color, RenderSurfaceMetal* depth, int frame);
void MetalSetBackBufferSurfaces(const RenderSurfaceMetal* color, const RenderSurfaceMetal* depth);
void MetalSetActiveRenderTargets(const MetalRenderTargetSet& targets);
void MetalEndRenderPass();
metal::CommandBufferPtr MetalTakeCommandBuffer();
// Any thread (the queue's completion handler).
void MetalFrameCompleted(int frame);
int GetMetalCompletedFrame();
int GetMetalCurrentFrame();

// Fills the capabilities of a Metal device.
void InitGraphicsCapsMetal(GraphicsCaps& caps, const std::string& deviceName);

// The graphics device over the host's Metal (renderer type 16). Passes open
// lazily at the first draw or clear after a render-target switch, so a
// clear right after the switch costs only load actions; the frame never
// waits for the GPU. The state-only operations are the null device's.
class GfxDeviceMetal : public GfxDeviceNull {
public:
    explicit GfxDeviceMetal(metal::DevicePtr device);
    ~GfxDeviceMetal();

    ORVAN_GFX_OVERRIDE(InvalidateState);
    ORVAN_GFX_OVERRIDE(Clear);
    ORVAN_GFX_OVERRIDE(SetSRGBWrite);
    ORVAN_GFX_OVERRIDE(GetSRGBWrite);
    ORVAN_GFX_OVERRIDE(SetViewport);
    ORVAN_GFX_OVERRIDE(GetViewport);
    ORVAN_GFX_OVERRIDE(SetScissorRect);
    ORVAN_GFX_OVERRIDE(DisableScissor);
    ORVAN_GFX_OVERRIDE(IsScissorEnabled);
    ORVAN_GFX_OVERRIDE(GetScissorRect);
    ORVAN_GFX_OVERRIDE(SetTexture);
    ORVAN_GFX_OVERRIDE(SetTextureParams);
    ORVAN_GFX_OVERRIDE(UploadTexture2D);
    ORVAN_GFX_OVERRIDE(UploadTextureSubData2D);
    ORVAN_GFX_OVERRIDE(DeleteTexture);
    ORVAN_GFX_OVERRIDE(CreateVBO);
    ORVAN_GFX_OVERRIDE(DeleteVBO);
    ORVAN_GFX_OVERRIDE(GetDynamicVBO);
    ORVAN_GFX_OVERRIDE(CreateRenderColorSurface);
    ORVAN_GFX_OVERRIDE(CreateRenderDepthSurface);
    ORVAN_GFX_OVERRIDE(DestroyRenderSurface);
    ORVAN_GFX_OVERRIDE(SetRenderTargets);
    ORVAN_GFX_OVERRIDE(ResolveColorSurface);
    ORVAN_GFX_OVERRIDE(DiscardContents);
    ORVAN_GFX_OVERRIDE(GetActiveRenderColorSurface);
    ORVAN_GFX_OVERRIDE(GetActiveRenderDepthSurface);
    ORVAN_GFX_OVERRIDE(SetSurfaceFlags);
    ORVAN_GFX_OVERRIDE(IsReadyToBeginFrame);
    ORVAN_GFX_OVERRIDE(BeginFrame);
    ORVAN_GFX_OVERRIDE(EndFrame);
    ORVAN_GFX_OVERRIDE(PresentFrame);
    ORVAN_GFX_OVERRIDE(IsValidState);
    ORVAN_GFX_OVERRIDE(FinishRendering);
    ORVAN_GFX_OVERRIDE(ImmediateVertex);
    ORVAN_GFX_OVERRIDE(ImmediateNormal);
    ORVAN_GFX_OVERRIDE(ImmediateColor);
    ORVAN_GFX_OVERRIDE(ImmediateTexCoordAll);
    ORVAN_GFX_OVERRIDE(ImmediateTexCoord);
    ORVAN_GFX_OVERRIDE(ImmediateBegin);
    ORVAN_GFX_OVERRIDE(ImmediateEnd);
    ORVAN_GFX_OVERRIDE(GrabIntoRenderTexture);
    ORVAN_GFX_OVERRIDE(CaptureScreenshot);
    ORVAN_GFX_OVERRIDE(ReadbackImage);
    ORVAN_GFX_OVERRIDE(BeforeDrawCall);
    ORVAN_GFX_OVERRIDE(GetCurrentTargetWidth);
    ORVAN_GFX_OVERRIDE(GetCurrentTargetHeight);
    ORVAN_GFX_OVERRIDE(ResetDynamicResources);
    ORVAN_GFX_OVERRIDE(GetNativeGfxDevice);

    // Stores the frame number and readies the per-frame resources.
    void StartFrameResources(int frame);
    int GetFrameNumber() const { return m_FrameNumber; }
    // The pipeline matching the open pass's attachments (made once per set of
    // formats and sample count).
    metal::RenderPipelineStatePtr PipelineForPass();
    MetalTextures& GetTextures() { return m_Textures; }

private:
    metal::DevicePtr m_MetalDevice;
    DynamicMetalVBO* m_DynamicVBO = nullptr;
    MetalTextures m_Textures;
    // Immediate mode: 76-byte vertices of position, normal, packed colour
    // and four texture coordinates.
    struct ImmediateVertexData {
        float position[3];
        float normal[3];
        uint32_t color;
        float texCoords[4][3];
    };
    static_assert(sizeof(ImmediateVertexData) == 76);
    std::vector<ImmediateVertexData> m_Immediate;
    ImmediateVertexData m_ImmediateCurrent{};
    GfxPrimitiveType m_ImmediateType = kPrimitiveTriangles;
    bool m_ImmediateColorSet = false;
    std::vector<RenderSurfaceMetal*> m_Surfaces;
    std::map<std::string, metal::RenderPipelineStatePtr> m_PassPipelines;
    RectInt m_Viewport;
    RectInt m_Scissor;
    int m_FrameNumber = 0;
    int m_LastDrawableRequest = -1;
};

// The creator of renderer type 16: null without a Metal device.
GfxDevice* CreateGfxDeviceMetal();
// Registers and unregisters it with CreateRealGfxDevice.
void RegisterMetalDevice();
void UnregisterMetalDevice();
