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
#include "Runtime/GfxDevice/Metal/FixedFunctionMetal.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/Metal/MetalStates.h"
#include "Runtime/GfxDevice/Metal/MetalTextures.h"
#include "Runtime/GfxDevice/Metal/MetalVBO.h"
#include "Runtime/GfxDevice/GfxDeviceStateBase.h"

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
    // Counts the passes opened, so state sent to one encoder is known not
    // to be on the next.
    uint64_t passSerial = 0;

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
// Opens a pass on the active targets when none is open.
void MetalEnsureRenderPass();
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
// waits for the GPU. The state-only operations are the state base's.
class GfxDeviceMetal : public GfxDeviceStateBase {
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
    ORVAN_GFX_OVERRIDE(UploadTextureCube);
    // No 3D textures (the capabilities say so): logs an error.
    ORVAN_GFX_OVERRIDE(UploadTexture3D);
    // The label of the texture's layer object.
    ORVAN_GFX_OVERRIDE(SetTextureName);
    // The ID samples the given layer texture from then on (a metal::Texture
    // the caller keeps alive); null leaves the ID as it is.
    ORVAN_GFX_OVERRIDE(SetNativeTextureObject);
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
    // Render states, programs and the fixed-function state.
    ORVAN_GFX_OVERRIDE(SetBlendState);
    ORVAN_GFX_OVERRIDE(SetRasterState);
    ORVAN_GFX_OVERRIDE(SetDepthState);
    ORVAN_GFX_OVERRIDE(SetStencilState);
    ORVAN_GFX_OVERRIDE(SetRevertBackfacing);
    ORVAN_GFX_OVERRIDE(SetWireframe);
    ORVAN_GFX_OVERRIDE(GetWireframe);
    ORVAN_GFX_OVERRIDE(SetNormalizationAndBackface);
    ORVAN_GFX_OVERRIDE(SetShadersThreadable);
    ORVAN_GFX_OVERRIDE(IsShaderActive);
    ORVAN_GFX_OVERRIDE(DeleteGpuProgram);
    // Nothing is kept per sub-program: its programs go through
    // DeleteGpuProgram.
    ORVAN_GFX_OVERRIDE(DestroySubProgram);
    // The device keeps no state of the thread it runs on.
    ORVAN_GFX_OVERRIDE(SetRunsOnWorkerThread);
    // No GPU skinning (the capabilities say so): no skinning records, and
    // the meshes are skinned on the CPU.
    ORVAN_GFX_OVERRIDE(CreateGPUSkinningInfo);
    ORVAN_GFX_OVERRIDE(DeleteGPUSkinningInfo);
    ORVAN_GFX_OVERRIDE(SkinOnGPU);
    ORVAN_GFX_OVERRIDE(UpdateSkinSourceData);
    ORVAN_GFX_OVERRIDE(UpdateSkinBonePoses);
    ORVAN_GFX_OVERRIDE(PrepareProgramFogVariant);
    ORVAN_GFX_OVERRIDE(EnableFog);
    ORVAN_GFX_OVERRIDE(DisableFog);
    ORVAN_GFX_OVERRIDE(SetFFLighting);
    ORVAN_GFX_OVERRIDE(SetMaterial);
    ORVAN_GFX_OVERRIDE(SetColor);
    ORVAN_GFX_OVERRIDE(SetLight);
    ORVAN_GFX_OVERRIDE(DisableLights);
    ORVAN_GFX_OVERRIDE(CreateTextureCombiners);
    ORVAN_GFX_OVERRIDE(DeleteTextureCombiners);
    ORVAN_GFX_OVERRIDE(SetTextureCombiners);
    ORVAN_GFX_OVERRIDE(SetTextureCombinersThreadable);
    ORVAN_GFX_OVERRIDE(IsCombinerSupported);
    ORVAN_GFX_OVERRIDE(SetTextureTransform);
    ORVAN_GFX_OVERRIDE(UnitNeedsTextureMatrix);
    ORVAN_GFX_OVERRIDE(UnitNeedsTexGen);
    ORVAN_GFX_OVERRIDE(AnyUnitNeedsTextureMatrix);
    ORVAN_GFX_OVERRIDE(AnyUnitNeedsTexGen);

    // Everything the encoder needs before a draw with the layout; false
    // means draw nothing.
    bool PrepareDraw(const MetalVertexDescriptorEntry* entry, const ChannelAssigns& channels);
    // A stream's buffer at vertex buffer index stream + 1, sent only when it
    // changed.
    void SetVertexBuffer(const metal::BufferPtr& buffer, size_t offset, int stream);
    MetalVertexDescriptorCache& GetVertexDescriptors() { return m_VertexDescriptors; }
    uint32_t GetTexGenPositionMask() const { return m_TexGenPositionMask; }
    uint32_t GetTexGenNormalMask() const { return m_TexGenNormalMask; }
    // The record of the fixed-function programs a draw with the assignments
    // would use.
    FixedFunctionStateMetal BuildFixedFunctionStateMetal(const ChannelAssigns& channels);
    size_t PipelineCount() const { return m_Pipelines.size(); }
    size_t DepthStencilStateCount() const { return m_DepthStencilStates.size(); }
    int GetFogWriteOffset() const { return m_FogOffset; }
    const metal::BufferPtr& GetFogBuffer() const { return m_FogSlots[m_FogSlot].buffer; }
    int GetTextureUnitCount() const { return m_UnitCount; }

    // Stores the frame number and readies the per-frame resources.
    void StartFrameResources(int frame);
    int GetFrameNumber() const { return m_FrameNumber; }
    // The pipeline matching the open pass's attachments (made once per set of
    // formats and sample count).
    metal::RenderPipelineStatePtr PipelineForPass();
    MetalTextures& GetTextures() { return m_Textures; }

private:
    struct TextureUnitMetal {
        Matrix4x4f matrix;
        Vector4f color{-1.f, -1.f, -1.f, -1.f};
        uint32_t colorCombiner = 0xFFFFFFFF;
        uint32_t alphaCombiner = 0xFFFFFFFF;
        uint8_t dimension = 0;
        uint8_t texGen = 255;
        uint8_t identity = 1;
        uint8_t projected = 0;
        uint8_t fromPosition = 0;
        uint8_t fromNormal = 0;
        TextureUnitMetal() { matrix.SetIdentity(); }
    };
    struct CombinerSetMetal {
        int count = 0;
        const TextureCombinerStage* stages = nullptr;
        uint8_t texGens[16] = {};
    };
    struct FogSlot {
        metal::BufferPtr buffer;
        int frame = 0;
    };
    metal::RenderPipelineStatePtr GetPipelineState(const MetalPipelineStateKey& key, GpuProgramMetal* vertex,
                                                   GpuProgramMetal* fragment,
                                                   const MetalVertexDescriptorEntry* entry);
    metal::DepthStencilStatePtr GetDepthStencilState(const MetalDepthStencilKey& key);
    bool InstallFixedFunction(const ChannelAssigns& channels);
    void WriteBuiltinValues(metal::RenderCommandEncoder& encoder);
    void ApplyMaterialProperties();
    void WriteFixedFunctionValues(GpuProgramMetal* program, const GpuProgramParameters& params);
    void SyncTextures(metal::RenderCommandEncoder& encoder);
    void StartFogFrame(int frame);
    void WriteFogEntry();
    void ResetFixedFunctionUnits();

    metal::DevicePtr m_MetalDevice;
    // Render states (interned by the state base's maps, never freed).
    const DeviceBlendState* m_Blend = nullptr;
    const DeviceRasterState* m_Raster = nullptr;
    const DeviceDepthState* m_Depth = nullptr;
    const DeviceStencilState* m_Stencil = nullptr;
    int m_StencilRef = 0;
    bool m_RasterDirty = true;
    bool m_DepthStencilDirty = true;
    bool m_OddNegativeScale = false;
    bool m_ReverseBackfacing = false;
    bool m_Wireframe = false;
    bool m_AppliedInvertProjection = false;
    uint64_t m_DepthStencilPass = 0;
    uint64_t m_RasterPass = 0;
    metal::BufferPtr m_StreamBuffers[4];
    size_t m_StreamOffsets[4] = {};
    metal::RenderPipelineStatePtr m_CurrentPipeline;
    std::map<MetalPipelineStateKey, metal::RenderPipelineStatePtr> m_Pipelines;
    std::map<MetalDepthStencilKey, metal::DepthStencilStatePtr> m_DepthStencilStates;
    MetalVertexDescriptorCache m_VertexDescriptors;
    metal::BufferPtr m_DefaultVertexBuffer;
    metal::TexturePtr m_MissingTexture;
    metal::SamplerStatePtr m_MissingSampler;
    // Programs: the bound ones and the ones a draw uses (the fixed-function
    // pair when none is bound).
    GpuProgram* m_BoundPrograms[kShaderTypeCount] = {};
    GpuProgramMetal* m_DrawPrograms[kShaderTypeCount] = {};
    const GpuProgramParameters* m_DrawParams[kShaderTypeCount] = {};
    ChannelAssigns m_Channels;
    bool m_FixedFunctionInstalled = false;
    // Texture slots of the fragment stage: the ID and sampler unit wanted.
    TextureID m_SlotTextures[16];
    int m_SlotSamplers[16] = {};
    // Fog: the record and one ring of 32-byte entries per frame slot.
    GfxFogParams m_Fog;
    FogSlot m_FogSlots[3];
    int m_FogSlot = 0;
    int m_FogOffset = 0;
    float m_FogLast[8];
    // Fixed-function state.
    TextureUnitMetal m_Units[8];
    int m_UnitCount = 0;
    uint32_t m_TexGenPositionMask = 0;
    uint32_t m_TexGenNormalMask = 0;
    Vector4f m_MatAmbient{0, 0, 0, 1}, m_MatDiffuse{0, 0, 0, 0}, m_MatSpecular{0, 0, 0, 1}, m_MatEmission{0, 0, 0, 1};
    float m_Shininess = 0;
    int m_LightTypes[8] = {};
    int m_LightCount = 0;
    int m_ColorMaterial = 0;
    bool m_Lighting = false;
    bool m_SeparateSpecular = false;
    bool m_VertexColorPresent = false;
    int m_Normalization = 0;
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
