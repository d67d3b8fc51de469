#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Metal/MetalShellServices.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Image/TextureFormat.h"

namespace {

// The completion thread writes it, the frame's buffers read it.
std::atomic<int> s_CompletedFrame{0};
int s_CurrentFrame = 0;
GfxDeviceMetal* s_Device = nullptr;

constexpr size_t kKeptRejections = 8;

void InitBackBufferRecords(MetalRenderPassContext& c) {
    c.backBufferColor = RenderSurfaceMetal{};
    c.backBufferColor.colorSurface = true;
    c.backBufferColor.backBuffer = true;
    c.backBufferDepth = RenderSurfaceMetal{};
    c.backBufferDepth.backBuffer = true;
}

void CopyRecord(RenderSurfaceMetal& to, const RenderSurfaceMetal* from) {
    if (!from) return;
    to.textureID = from->textureID;
    to.width = from->width;
    to.height = from->height;
    to.samples = from->samples;
    to.surfaceFlags = from->surfaceFlags;
    to.loadRequest = from->loadRequest;
    to.storeRequest = from->storeRequest;
    to.colorSurface = from->colorSurface;
    to.texture = from->texture;
    to.secondTexture = from->secondTexture;
}

void EnsureCommandBuffer() {
    MetalRenderPassContext& c = GetMetalRenderPassContext();
    if (metal::CommandQueuePtr queue = GetMetalShellServices().GetMetalCommandQueue()) c.commandQueue = queue;
    if (!c.commandBuffer && c.commandQueue) c.commandBuffer = c.commandQueue->commandBuffer();
}

uint32_t LoadActionFor(bool clear, uint8_t loadRequest) {
    if (clear) return metal::kLoadActionClear;
    return loadRequest == 2 ? metal::kLoadActionDontCare : metal::kLoadActionLoad;
}

void StartRenderPass(uint32_t clearFlags, const float color[4], int stencil, float depth) {
    MetalRenderPassContext& c = GetMetalRenderPassContext();
    metal::RenderPassDescriptor pass;
    for (int i = 0; i < c.targets.count && i < 4; ++i) {
        RenderSurfaceMetal* s = c.targets.colors[size_t(i)];
        if (!s || !s->texture) continue;
        metal::RenderPassAttachment& a = pass.colorAttachments[size_t(i)];
        a.texture = s->texture;
        a.slice = c.targets.slice;
        a.level = c.targets.mipLevel;
        for (int k = 0; k < 4; ++k) a.clearColor[k] = color[k];
        a.loadAction = LoadActionFor(clearFlags & kGfxClearColor, s->loadRequest);
        a.storeAction = s->storeRequest == 1 ? metal::kStoreActionDontCare : metal::kStoreActionStore;
        if (s->samples > 1) {
            // A multisampled target resolves at every pass end, needed or not.
            a.storeAction = metal::kStoreActionMultisampleResolve;
            a.resolveTexture = s->secondTexture;
        }
        s->loadRequest = 0;
        s->storeRequest = 0;
    }
    if (RenderSurfaceMetal* d = c.targets.depth) {
        const uint32_t store =
            d->storeRequest == 1 || d->samples > 1 ? metal::kStoreActionDontCare : metal::kStoreActionStore;
        if (d->texture) {
            metal::RenderPassAttachment& a = pass.depthAttachment;
            a.texture = d->texture;
            a.slice = c.targets.slice;
            a.clearDepth = depth;
            a.loadAction = LoadActionFor(clearFlags & kGfxClearDepth, d->loadRequest);
            a.storeAction = store;
        }
        if (d->secondTexture) {
            metal::RenderPassAttachment& a = pass.stencilAttachment;
            a.texture = d->secondTexture;
            a.slice = c.targets.slice;
            a.clearStencil = uint32_t(stencil);
            a.loadAction = LoadActionFor(clearFlags & kGfxClearStencil, d->loadRequest);
            a.storeAction = store;
        }
        d->loadRequest = 0;
        d->storeRequest = 0;
    }
    EnsureCommandBuffer();
    c.renderEncoder = std::make_shared<metal::RenderCommandEncoder>(pass, c.commandBuffer);
    ++c.passSerial;
    c.framePasses.push_back(c.renderEncoder);
    c.passState = 1;
    c.renderEncoder->setViewport(metal::Viewport{double(c.viewport.x), double(c.viewport.y), double(c.viewport.width),
                                                 double(c.viewport.height), 0.0, 1.0});
    c.renderEncoder->setScissorRect(metal::ScissorRect{c.scissor.x, c.scissor.y, c.scissor.width, c.scissor.height});
}


void SetEncoderScissor(const RectInt& r) {
    MetalRenderPassContext& c = GetMetalRenderPassContext();
    c.scissor = r;
    if (c.passState == 1 && c.renderEncoder)
        c.renderEncoder->setScissorRect(metal::ScissorRect{r.x, r.y, r.width, r.height});
}

void SetEncoderViewport(const RectInt& r) {
    MetalRenderPassContext& c = GetMetalRenderPassContext();
    c.viewport = r;
    if (c.passState == 1 && c.renderEncoder)
        c.renderEncoder->setViewport(
            metal::Viewport{double(r.x), double(r.y), double(r.width), double(r.height), 0.0, 1.0});
}

RectInt TargetRect(const MetalRenderPassContext& c) {
    const RenderSurfaceMetal* s = c.targets.colors[0];
    if (!s) s = c.targets.depth;
    if (!s) return RectInt{};
    return RectInt{0, 0, s->width >> c.targets.mipLevel, s->height >> c.targets.mipLevel};
}

// Draws recorded so far reach the totals when their pass ends.
void CountDraws(const metal::RenderCommandEncoder& encoder) {
    MetalRenderPassContext& c = GetMetalRenderPassContext();
    for (const metal::DrawRecord& d : encoder.draws()) {
        ++c.drawsRecorded;
        if (d.errors.empty()) continue;
        ++c.drawsRejected;
        if (c.firstRejections.size() < kKeptRejections)
            c.firstRejections.push_back((d.label.empty() ? std::string("draw") : d.label) + ": " + d.errors[0]);
    }
}

uint32_t ColorFormatFor(RenderTextureFormat) { return metal::kPixelFormatBGRA8Unorm; }

}  // namespace

void MetalEnsureRenderPass() {
    if (GetMetalRenderPassContext().passState == 1) return;
    const float black[4] = {0, 0, 0, 0};
    StartRenderPass(0, black, 0, 1.0f);
}

MetalRenderPassContext& GetMetalRenderPassContext() {
    static MetalRenderPassContext context;
    return context;
}

// --- Shell functions

void MetalSetBackBufferSurfaces(const RenderSurfaceMetal* color, const RenderSurfaceMetal* depth) {
    MetalRenderPassContext& c = GetMetalRenderPassContext();
    CopyRecord(c.backBufferColor, color);
    CopyRecord(c.backBufferDepth, depth);
    c.backBufferColor.colorSurface = true;
    c.backBufferColor.backBuffer = true;
    c.backBufferDepth.colorSurface = false;
    c.backBufferDepth.backBuffer = true;
}

void MetalStartFrame(RenderSurfaceMetal* color, RenderSurfaceMetal* depth, int frame) {
    MetalRenderPassContext& c = GetMetalRenderPassContext();
    EnsureCommandBuffer();
    MetalSetBackBufferSurfaces(color, depth);
    // A frame never loads the previous frame's back buffer.
    c.backBufferColor.loadRequest = 2;
    c.backBufferDepth.loadRequest = 2;
    c.framePasses.clear();
    GfxDevice& device = GetUnderlyingGfxDevice();
    RenderSurfaceHandle colors[1] = {RenderSurfaceHandle(&c.backBufferColor)};
    device.SetRenderTargets(1, colors, RenderSurfaceHandle(&c.backBufferDepth), 0, CubemapFace(0));
    if (s_Device) s_Device->StartFrameResources(frame);
    s_CurrentFrame = frame;
}

void MetalSetActiveRenderTargets(const MetalRenderTargetSet& targets) {
    MetalRenderPassContext& c = GetMetalRenderPassContext();
    MetalEndRenderPass();
    c.targets = targets;
    c.passState = 0;
    c.viewport = TargetRect(c);
    c.scissor = c.viewport;
}

void MetalEndRenderPass() {
    MetalRenderPassContext& c = GetMetalRenderPassContext();
    if (c.passState != 1) return;
    if (c.renderEncoder) {
        c.renderEncoder->endEncoding();
        CountDraws(*c.renderEncoder);
    }
    c.renderEncoder.reset();
    RenderSurfaceMetal* first = c.targets.colors[0];
    const uint32_t mips = RenderSurfaceMetal::kFlagMipLevels | RenderSurfaceMetal::kFlagGenerateMips;
    if (first && first->texture && (first->surfaceFlags & mips) == mips) {
        metal::BlitCommandEncoder blit;
        blit.generateMipmaps(first->texture);
        blit.endEncoding();
        c.mipGenerations += blit.mipmapGenerations() ? 1 : 0;
    }
    c.passState = 2;
    c.targets.colors[0] = nullptr;
    c.targets.depth = nullptr;
}

metal::CommandBufferPtr MetalTakeCommandBuffer() {
    MetalRenderPassContext& c = GetMetalRenderPassContext();
    return std::move(c.commandBuffer);
}

void MetalFrameCompleted(int frame) {
    int seen = s_CompletedFrame.load();
    while (frame > seen && !s_CompletedFrame.compare_exchange_weak(seen, frame)) {
    }
    GetMetalConstantBufferRing().SetCompletedFrame(s_CompletedFrame.load());
}

int GetMetalCompletedFrame() { return s_CompletedFrame.load(); }
int GetMetalCurrentFrame() { return s_CurrentFrame; }

// --- Capabilities

void InitGraphicsCapsMetal(GraphicsCaps& caps, const std::string& deviceName) {
    ConsolePrintf("Initializing Metal device caps\n");
    caps.rendererString = deviceName;
    caps.vendorString = "Apple";
    caps.driverVersionString = "Metal";
    caps.fixedVersionString = "Metal";
    caps.driverLibraryString = "Metal";
    caps.shaderModelLevel = 30;
    caps.videoMemoryMB = 128.0f;
    caps.fixedFunctionLightLimit = 8;
    caps.anisotropyLimit = 16;
    caps.textureUnitLimit = 16;
    caps.texCoordSetLimit = 16;
    caps.combinerUnitLimit = 16;
    caps.textureSizeLimit = 4096;
    caps.cubemapSizeLimit = 4096;
    caps.renderTargetSizeLimit = 4096;
    caps.colorTargetLimit = 4;
    caps.supportsAnisotropy = true;
    caps.supportsMipBias = true;
    caps.supportsMipMaxLevel = true;
    caps.supportsMultisampling = true;
    caps.supportsBlendMinMax = true;
    caps.npotTextures = 2;
    caps.npotRenderTextures = 2;
    caps.supportsSRGB = true;
    caps.supportsRenderTextures = true;
    caps.supportsCubemapRenderTextures = true;
    caps.hasRenderTextureMipMaps = true;
    caps.supportsStencil = true;
    caps.supportsRenderTextureStencil = true;
    caps.supportsTwoSidedStencil = true;
    caps.supportsDepthTextures = true;
    caps.supportsStencilInDepthTextures = true;
    caps.supportsShadowSamplers = true;
    caps.supportsHalfFloatVertices = true;
    caps.hasDepth24 = true;
    caps.maxSamples = 4;
    for (int f : {14, 30, 31, 32, 33, 41, 42, 43, 44, 45, 46, 47}) caps.supportsTextureFormat[f] = true;
    caps.supportsTextureFormat[9] = false;
    for (int f = 0; f < kRTFormatCount; ++f) caps.supportsRenderTextureFormat[f] = !(f == 7 || f == 9 || f == 10 || f == 20);
}

// --- Creation

GfxDevice* CreateGfxDeviceMetal() {
    IMetalShellServices& shell = GetMetalShellServices();
    int width = 0, height = 0;
    shell.InitRenderingAndGetScreenSize(width, height);
    ConsolePrintf("Init: screen size %ix%i\n", width, height);
    metal::DevicePtr device = shell.GetMetalDevice();
    if (!device) return nullptr;
    InitGraphicsCapsMetal(GetGraphicsCaps(), "Host Metal Device");
    return ORVAN_NEW(GfxDeviceMetal, kMemGfxDevice, std::move(device));
}

void RegisterMetalDevice() {
    RegisterGfxDeviceCreator(kGfxRendererMetal, &CreateGfxDeviceMetal);
    SetGpuProgramCreator(kGpuProgramMetal, &CreateGpuProgramMetal);
}
void UnregisterMetalDevice() {
    RegisterGfxDeviceCreator(kGfxRendererMetal, nullptr);
    SetGpuProgramCreator(kGpuProgramMetal, nullptr);
}

// --- GfxDeviceMetal

GfxDeviceMetal::GfxDeviceMetal(metal::DevicePtr device)
    : GfxDeviceStateBase(kGfxRendererMetal), m_MetalDevice(device), m_Textures(device) {
    MetalRenderPassContext& c = GetMetalRenderPassContext();
    c = MetalRenderPassContext{};
    c.device = m_MetalDevice;
    InitBackBufferRecords(c);
    m_BackBufferColor = &c.backBufferColor;
    m_BackBufferDepth = &c.backBufferDepth;
    s_CompletedFrame.store(0);
    s_CurrentFrame = 0;
    s_Device = this;
    SetGpuProgramCreator(kGpuProgramMetal, &CreateGpuProgramMetal);
    MetalConstantBufferRing& ring = GetMetalConstantBufferRing();
    ring.Clear();
    ring.StartFrame(0);
    std::fill(std::begin(m_FogLast), std::end(m_FogLast), -1.f);
    StartFogFrame(0);
    m_DefaultVertexBuffer = std::make_shared<metal::Buffer>(16);
    const float ones[4] = {1.f, 1.f, 1.f, 1.f};
    std::memcpy(m_DefaultVertexBuffer->contents(), ones, sizeof ones);
    m_MissingTexture = m_MetalDevice ? m_MetalDevice->newTexture(metal::TextureDescriptor::Texture2D(
                                           metal::kPixelFormatRGBA8Unorm, 1, 1, false))
                                     : nullptr;
    m_MissingSampler = std::make_shared<metal::SamplerState>();
    m_MissingSampler->label = "Sampler_flt0_wrap0";
    InvalidateState();
    OnCreate();
    SetUsesOpenGLTextureCoords(false);
    SetDeviceFlag(true);
    m_MaxBufferedFrames = -1;
}

GfxDeviceMetal::~GfxDeviceMetal() {
    MetalRenderPassContext& c = GetMetalRenderPassContext();
    if (c.renderEncoder) c.renderEncoder->endEncoding();
    c.renderEncoder.reset();
    c.targets = MetalRenderTargetSet{};
    c.passState = 0;
    c.framePasses.clear();
    for (RenderSurfaceMetal* s : m_Surfaces) ORVAN_DELETE(s, kMemGfxDevice);
    m_Surfaces.clear();
    if (m_DynamicVBO) ORVAN_DELETE(m_DynamicVBO, kMemGfxDevice);
    GetMetalConstantBufferRing().Clear();
    if (s_Device == this) s_Device = nullptr;
}

void GfxDeviceMetal::StartFrameResources(int frame) {
    m_FrameNumber = frame;
    GetMetalIndexRing().SelectFrame(frame);
    GetMetalConstantBufferRing().SetCompletedFrame(GetMetalCompletedFrame());
    GetMetalConstantBufferRing().StartFrame(frame);
    StartFogFrame(frame);
    s_CurrentFrame = frame;
}

void GfxDeviceMetal::InvalidateState() {
    // Everything reaches the encoder again at the next draw; the caches
    // survive.
    m_Textures.InvalidateBindings();
    m_Immediate.clear();
    m_ImmediateCurrent = ImmediateVertexData{};
    m_Blend = nullptr;
    m_Raster = nullptr;
    m_Depth = nullptr;
    m_Stencil = nullptr;
    m_RasterDirty = true;
    m_DepthStencilDirty = true;
    for (metal::BufferPtr& b : m_StreamBuffers) b.reset();
    std::fill(std::begin(m_StreamOffsets), std::end(m_StreamOffsets), size_t(0));
    m_CurrentPipeline.reset();
    m_FixedFunctionInstalled = false;
    ResetFixedFunctionUnits();
}

void GfxDeviceMetal::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) {
    MetalRenderPassContext& c = GetMetalRenderPassContext();
    if (c.passState == 0) {
        StartRenderPass(clearFlags, color, stencil, depth);
        return;
    }
    MetalEnsureRenderPass();
    c.renderEncoder->setRenderPipelineState(PipelineForPass());
    c.renderEncoder->drawPrimitives(kPrimitiveTriangles, 0, 6, "ClearQuad");
}

void GfxDeviceMetal::SetSRGBWrite(bool) {}
bool GfxDeviceMetal::GetSRGBWrite() { return false; }

void GfxDeviceMetal::SetViewport(const RectInt& rect) {
    m_Viewport = rect;
    SetEncoderViewport(rect);
}
RectInt GfxDeviceMetal::GetViewport() const { return m_Viewport; }

void GfxDeviceMetal::SetScissorRect(const RectInt& rect) {
    m_Scissor = rect;
    SetEncoderScissor(rect);
}

void GfxDeviceMetal::DisableScissor() {
    // Metal has no scissor switch: the whole target of the level drawn into.
    SetEncoderScissor(TargetRect(GetMetalRenderPassContext()));
}

bool GfxDeviceMetal::IsScissorEnabled() const { return false; }
RectInt GfxDeviceMetal::GetScissorRect() const { return m_Scissor; }

void GfxDeviceMetal::SetTexture(ShaderType stage, int unit, int samplerUnit, TextureID texture, TextureDimension,
                                float) {
    m_Textures.Bind(int(stage), unit, samplerUnit, texture);
    if (stage != kShaderFragment || unit < 0 || unit >= 16) return;
    m_SlotTextures[unit] = texture;
    m_SlotSamplers[unit] = samplerUnit < 0 ? unit : samplerUnit;
}

void GfxDeviceMetal::SetTextureParams(TextureID texture, TextureDimension, TextureFilterMode filter,
                                      TextureWrapMode wrap, int anisoLevel, bool hasMipMaps) {
    m_Textures.SetParams(texture, int(filter), int(wrap), anisoLevel, hasMipMaps);
}

void GfxDeviceMetal::UploadTexture2D(TextureID texture, TextureDimension, const uint8_t* data, int dataSize, int width,
                                     int height, TextureFormat format, int mipCount, uint32_t, int skipMipLevels,
                                     TextureUsageMode, TextureColorSpace colorSpace) {
    m_Textures.Upload2D(texture, data, dataSize, width, height, int(format), mipCount, skipMipLevels, int(colorSpace));
}

void GfxDeviceMetal::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x,
                                            int y, int width, int height, TextureFormat format, TextureColorSpace) {
    m_Textures.UploadSubData2D(texture, data, dataSize, mipLevel, x, y, width, height, int(format));
}

void GfxDeviceMetal::UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                                       TextureFormat format, int mipCount, uint32_t, TextureColorSpace colorSpace) {
    m_Textures.UploadCube(texture, data, dataSize, faceDataSize, size, int(format), mipCount, int(colorSpace));
}

void GfxDeviceMetal::UploadTexture3D(TextureID, const uint8_t*, int, int, int, int, TextureFormat, int, uint32_t) {
    ErrorString("3D textures are not supported by Metal!");
}

void GfxDeviceMetal::SetTextureName(TextureID texture, const char* name) {
    MetalTextureRecord* record = m_Textures.Find(texture);
    if (record && record->texture && name) record->texture->setLabel(name);
}

void GfxDeviceMetal::SetNativeTextureObject(TextureID texture, void* nativeObject) {
    if (!nativeObject) return;
    // Not owned: the aliasing pointer shares no count with the caller's.
    m_Textures.Register(texture, metal::TexturePtr(metal::TexturePtr(), static_cast<metal::Texture*>(nativeObject)));
}

void GfxDeviceMetal::DeleteTexture(TextureID texture) { m_Textures.Delete(texture); }

VBO* GfxDeviceMetal::CreateVBO() {
    VBO* vbo = ORVAN_NEW(MetalVBO, kMemGfxDevice);
    RegisterVBO(vbo);
    return vbo;
}

void GfxDeviceMetal::DeleteVBO(VBO* vbo) {
    if (!vbo) return;
    UnregisterVBO(vbo);
    ORVAN_DELETE(vbo, kMemGfxDevice);
}

DynamicVBO& GfxDeviceMetal::GetDynamicVBO() {
    if (!m_DynamicVBO) m_DynamicVBO = ORVAN_NEW(DynamicMetalVBO, kMemGfxDevice);
    return *m_DynamicVBO;
}

RenderSurfaceHandle GfxDeviceMetal::CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                             int /*depth*/, TextureDimension dim,
                                                             RenderTextureFormat format, uint32_t createFlags) {
    RenderSurfaceMetal* s = ORVAN_NEW(RenderSurfaceMetal, kMemGfxDevice);
    SetUpRenderSurface(*s, texture, width, height, std::clamp(samples, 1, 4), dim, true);
    s->surfaceFlags = createFlags;
    s->flags = createFlags;
    if (!(createFlags & RenderSurfaceMetal::kFlagNoStorage) && m_MetalDevice) {
        const bool mipmapped = createFlags & RenderSurfaceMetal::kFlagMipLevels;
        const bool cube = dim == kTexDimCUBE;
        metal::TextureDescriptor d = metal::TextureDescriptor::Texture2D(ColorFormatFor(format), width, height,
                                                                         mipmapped && (s->samples == 1 || cube));
        if (cube) {
            // The faces are drawn into directly (Metal has no multisampled
            // cube: more samples get no texture).
            d.textureType = metal::kTextureTypeCube;
            d.sampleCount = s->samples;
            s->texture = m_MetalDevice->newTexture(d);
        } else if (s->samples > 1) {
            d.textureType = metal::kTextureType2DMultisample;
            d.sampleCount = s->samples;
            s->texture = m_MetalDevice->newTexture(d);
            s->secondTexture = m_MetalDevice->newTexture(
                metal::TextureDescriptor::Texture2D(ColorFormatFor(format), width, height, mipmapped));
        } else {
            s->texture = m_MetalDevice->newTexture(d);
        }
    }
    if (s->texture) m_Textures.Register(texture, s->samples > 1 && s->secondTexture ? s->secondTexture : s->texture);
    m_Surfaces.push_back(s);
    return RenderSurfaceHandle(s);
}

RenderSurfaceHandle GfxDeviceMetal::CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                             TextureDimension dim, DepthBufferFormat format,
                                                             uint32_t createFlags) {
    RenderSurfaceMetal* s = ORVAN_NEW(RenderSurfaceMetal, kMemGfxDevice);
    SetUpRenderSurface(*s, texture, width, height, std::clamp(samples, 1, 4), dim, false);
    s->surfaceFlags = createFlags;
    s->flags = createFlags;
    if (!(createFlags & RenderSurfaceMetal::kFlagNoStorage) && format != kDepthFormatNone && m_MetalDevice) {
        auto make = [&](uint32_t pixelFormat) {
            metal::TextureDescriptor d = metal::TextureDescriptor::Texture2D(pixelFormat, width, height, false);
            if (dim == kTexDimCUBE) {
                d.textureType = metal::kTextureTypeCube;
                d.sampleCount = s->samples;
            } else if (s->samples > 1) {
                d.textureType = metal::kTextureType2DMultisample;
                d.sampleCount = s->samples;
            }
            return m_MetalDevice->newTexture(d);
        };
        s->texture = make(metal::kPixelFormatDepth32Float);
        if (format == kDepthFormat24) s->secondTexture = make(metal::kPixelFormatStencil8);
    }
    m_Surfaces.push_back(s);
    return RenderSurfaceHandle(s);
}

void GfxDeviceMetal::DestroyRenderSurface(RenderSurfaceHandle& surface) {
    auto* s = static_cast<RenderSurfaceMetal*>(surface.object);
    surface.object = nullptr;
    auto it = std::find(m_Surfaces.begin(), m_Surfaces.end(), s);
    if (it == m_Surfaces.end()) return;
    MetalRenderPassContext& c = GetMetalRenderPassContext();
    const bool active = c.targets.depth == s || std::find(c.targets.colors.begin(), c.targets.colors.end(), s) !=
                                                    c.targets.colors.end();
    if (active) MetalSetActiveRenderTargets(MetalRenderTargetSet{});
    m_Surfaces.erase(it);
    ORVAN_DELETE(s, kMemGfxDevice);
}

void GfxDeviceMetal::SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                      int mipLevel, CubemapFace face) {
    MetalRenderTargetSet set;
    set.count = std::clamp(count, 0, 4);
    for (int i = 0; i < set.count; ++i)
        set.colors[size_t(i)] = colors ? static_cast<RenderSurfaceMetal*>(colors[i].object) : nullptr;
    set.depth = static_cast<RenderSurfaceMetal*>(depth.object);
    set.mipLevel = mipLevel;
    set.slice = std::clamp(int(face), 0, 5);
    MetalRenderPassContext& c = GetMetalRenderPassContext();
    if (set == c.targets) return;
    ++GetFrameStatsCurrent().GetDeviceCounters().renderTargetSwitches;
    InvalidateState();
    MetalSetActiveRenderTargets(set);
    m_ActiveColorSurfaceCount = set.count;
    for (int i = 0; i < 4; ++i) m_ActiveColorSurfaces[i] = set.colors[size_t(i)];
    m_Viewport = c.viewport;
}

void GfxDeviceMetal::ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) {
    auto* from = static_cast<RenderSurfaceMetal*>(source.object);
    auto* to = static_cast<RenderSurfaceMetal*>(destination.object);
    if (!from || !to || !from->texture || !to->texture) return;
    MetalEndRenderPass();
    if (from->texture->sampleCount() > 1)
        metal::ResolveTexture(*from->texture, *to->texture);
    else
        metal::BlitCommandEncoder{}.copyFromTexture(*from->texture, 0, 0, std::min(from->width, to->width),
                                                    std::min(from->height, to->height), *to->texture, 0, 0);
}

void GfxDeviceMetal::DiscardContents(RenderSurfaceHandle& surface) {
    if (auto* s = static_cast<RenderSurfaceMetal*>(surface.object)) s->loadRequest = 2;
}

RenderSurfaceHandle GfxDeviceMetal::GetActiveRenderColorSurface(int index) const {
    const MetalRenderPassContext& c = GetMetalRenderPassContext();
    return index >= 0 && index < 4 ? RenderSurfaceHandle(c.targets.colors[size_t(index)]) : RenderSurfaceHandle();
}

RenderSurfaceHandle GfxDeviceMetal::GetActiveRenderDepthSurface() const {
    return RenderSurfaceHandle(GetMetalRenderPassContext().targets.depth);
}

void GfxDeviceMetal::SetSurfaceFlags(RenderSurfaceHandle, uint32_t, uint32_t) {}

bool GfxDeviceMetal::IsReadyToBeginFrame() { return true; }

void GfxDeviceMetal::BeginFrame() {
    // The drawable is acquired once per frame, as late as the first begin.
    if (m_LastDrawableRequest != m_FrameNumber) {
        GetMetalShellServices().RequestStartFrameRendering();
        m_LastDrawableRequest = m_FrameNumber;
        // The records just copied from the shell carry its requests; a new
        // drawable is never worth loading either.
        MetalRenderPassContext& c = GetMetalRenderPassContext();
        c.backBufferColor.loadRequest = 2;
        c.backBufferDepth.loadRequest = 2;
    }
    SetInsideFrame(true);
    EnsureCommandBuffer();
}

void GfxDeviceMetal::EndFrame() { SetInsideFrame(false); }

void GfxDeviceMetal::PresentFrame() {
    MetalEndRenderPass();
    GetMetalShellServices().NotifyFramePresent(m_Stats);
    InvalidateState();
}

bool GfxDeviceMetal::IsValidState() { return true; }
void GfxDeviceMetal::FinishRendering() {}

void GfxDeviceMetal::ImmediateBegin(GfxPrimitiveType type) {
    m_ImmediateType = type;
    m_Immediate.clear();
    m_ImmediateColorSet = false;
}

void GfxDeviceMetal::ImmediateNormal(float x, float y, float z) {
    m_ImmediateCurrent.normal[0] = x, m_ImmediateCurrent.normal[1] = y, m_ImmediateCurrent.normal[2] = z;
}

void GfxDeviceMetal::ImmediateColor(float r, float g, float b, float a) {
    auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    m_ImmediateCurrent.color = byte(r) | byte(g) << 8 | byte(b) << 16 | byte(a) << 24;
    m_ImmediateColorSet = true;
}

void GfxDeviceMetal::ImmediateTexCoordAll(float x, float y, float z) {
    for (auto& t : m_ImmediateCurrent.texCoords) t[0] = x, t[1] = y, t[2] = z;
}

void GfxDeviceMetal::ImmediateTexCoord(int unit, float x, float y, float z) {
    if (unit < 0 || unit >= 4) {
        ErrorString(Format("Invalid unit for GL texcoord (got %i but only 0..%i valid)", unit, 3));
        return;
    }
    float* t = m_ImmediateCurrent.texCoords[unit];
    t[0] = x, t[1] = y, t[2] = z;
}

void GfxDeviceMetal::ImmediateVertex(float x, float y, float z) {
    // Long runs are drawn in batches that end on a whole primitive. A strip
    // splits after an even count and its next batch repeats the last two
    // vertices, so no joining triangle is lost and the winding stays.
    const size_t n = m_Immediate.size();
    if (n > 2043) {
        const bool strip = m_ImmediateType == kPrimitiveTriangleStrip;
        const bool splits = m_ImmediateType == kPrimitiveTriangles ? n % 3 == 0 : strip ? n % 2 == 0 : n % 4 == 0;
        if (splits) {
            const ImmediateVertexData tail[2] = {m_Immediate[n - 2], m_Immediate[n - 1]};
            const bool colorSet = m_ImmediateColorSet;
            ImmediateEnd();
            ImmediateBegin(m_ImmediateType);
            m_ImmediateColorSet = colorSet;
            if (strip) m_Immediate.assign(tail, tail + 2);
        }
    }
    m_ImmediateCurrent.position[0] = x, m_ImmediateCurrent.position[1] = y, m_ImmediateCurrent.position[2] = z;
    m_Immediate.push_back(m_ImmediateCurrent);
}

void GfxDeviceMetal::ImmediateEnd() {
    if (m_Immediate.empty()) return;
    const uint32_t count = uint32_t(m_Immediate.size());
    // Without a vertex program the generated one reads the position and the
    // coordinates of every unit in use.
    int texCoords = 0;
    ChannelAssigns channels = m_Channels;
    if (!m_BoundPrograms[kShaderVertex]) {
        texCoords = m_UnitCount;
        channels = ChannelAssigns();
        channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    }
    metal::BufferPtr buffer;
    size_t offset = 0;
    void* out = GetMetalIndexRing().AllocateBytes(size_t(count) * sizeof(ImmediateVertexData), buffer, offset);
    std::memcpy(out, m_Immediate.data(), size_t(count) * sizeof(ImmediateVertexData));
    const MetalVertexDescriptorEntry* entry =
        m_VertexDescriptors.GetImmediate(texCoords, channels.GetSourceMap(), m_TexGenPositionMask, m_TexGenNormalMask);
    SetVertexBuffer(buffer, offset, 0);
    if (PrepareDraw(entry, channels)) {
        metal::RenderCommandEncoder* encoder = GetMetalRenderPassContext().renderEncoder.get();
        if (m_ImmediateType == kPrimitiveQuads) {
            static_cast<DynamicMetalVBO&>(GetDynamicVBO())
                .DrawQuads(*encoder, buffer, offset, uint32_t(sizeof(ImmediateVertexData)), count / 4, "Immediate");
        } else {
            encoder->drawPrimitives(uint32_t(m_ImmediateType), 0, count, "Immediate");
        }
        GetFrameStatsCurrent().AddDrawCall(MetalTriangleCount(m_ImmediateType, count), int(count));
    }
    m_Immediate.clear();
}

void GfxDeviceMetal::GrabIntoRenderTexture(RenderSurfaceHandle surface, int x, int y, int width, int height) {
    auto* to = static_cast<RenderSurfaceMetal*>(surface.object);
    MetalRenderPassContext& c = GetMetalRenderPassContext();
    RenderSurfaceMetal* from = c.targets.colors[0] ? c.targets.colors[0] : &c.backBufferColor;
    if (!to || !to->texture) return;
    const MetalRenderTargetSet targets = c.targets;
    MetalEndRenderPass();
    // Drawing goes on into the same targets after the grab.
    MetalSetActiveRenderTargets(targets);
    metal::TexturePtr source = from->samples > 1 && from->secondTexture ? from->secondTexture : from->texture;
    if (!source) return;
    metal::Texture& destination = *to->texture;
    width = std::min({width, destination.width(), source->width() - x});
    height = std::min({height, destination.height(), source->height() - y});
    if (x < 0 || y < 0 || width <= 0 || height <= 0) return;
    // The caller's y counts from the bottom, the texture's rows from the top.
    const int sy = source->height() - y - height;
    const int dy = destination.height() - height;
    const uint32_t sf = source->pixelFormat(), df = destination.pixelFormat();
    if (sf == df) {
        metal::BlitCommandEncoder{}.copyFromTexture(*source, x, sy, width, height, destination, 0, dy);
        return;
    }
    // Between formats only into the destination's own format: the 8-bit
    // colour orders convert, anything else is refused.
    auto order = [](uint32_t f) {
        return f == metal::kPixelFormatBGRA8Unorm || f == metal::kPixelFormatBGRA8Unorm_sRGB   ? 1
               : f == metal::kPixelFormatRGBA8Unorm || f == metal::kPixelFormatRGBA8Unorm_sRGB ? 2
                                                                                                : 0;
    };
    if (!order(sf) || !order(df) || source->sampleCount() != 1 || destination.sampleCount() != 1) {
        ErrorString("Metal: cannot grab into a render texture of another pixel format");
        return;
    }
    const bool swap = order(sf) != order(df);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            const uint8_t* p = &source->bytes()[size_t(sy + row) * source->bytesPerRow() + size_t(x + col) * 4];
            uint8_t* q = &destination.bytes()[size_t(dy + row) * destination.bytesPerRow() + size_t(col) * 4];
            q[0] = swap ? p[2] : p[0], q[1] = p[1], q[2] = swap ? p[0] : p[2], q[3] = p[3];
        }
}

bool GfxDeviceMetal::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) {
    if (!rgba32 || width <= 0 || height <= 0) return false;
    ImageReference image(width, height, width * 4, kTexFormatRGBA32, rgba32);
    return ReadbackImage(image, left, bottom, width, height, 0, 0);
}

bool GfxDeviceMetal::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                                   int destY) {
    MetalRenderPassContext& c = GetMetalRenderPassContext();
    RenderSurfaceMetal* s = c.targets.colors[0] ? c.targets.colors[0] : &c.backBufferColor;
    MetalEndRenderPass();
    metal::TexturePtr texture = s->samples > 1 && s->secondTexture ? s->secondTexture : s->texture;
    if (!texture || texture->pixelFormat() != metal::kPixelFormatBGRA8Unorm || texture->sampleCount() != 1) return false;
    if (left < 0 || bottom < 0 || width <= 0 || height <= 0 || left + width > texture->width() ||
        bottom + height > texture->height())
        return false;
    const int format = image.GetFormat();
    const int pixel = format == kTexFormatRGBA32 || format == kTexFormatARGB32 ? 4 : format == kTexFormatRGB24 ? 3 : 0;
    if (pixel == 0 || destX < 0 || destY < 0 || destX + width > image.GetWidth() || destY + height > image.GetHeight())
        return false;
    // Texture rows run top down; the image is written bottom row first.
    for (int row = 0; row < height; ++row) {
        const int textureRow = texture->height() - 1 - (bottom + row);
        const uint8_t* src = &texture->bytes()[size_t(textureRow) * texture->bytesPerRow() + size_t(left) * 4];
        uint8_t* dst = image.GetImageData() + size_t(destY + row) * image.GetRowBytes() + size_t(destX) * pixel;
        for (int x = 0; x < width; ++x, src += 4, dst += pixel) {
            const uint8_t r = src[2], g = src[1], b = src[0], a = src[3];
            if (format == kTexFormatARGB32) {
                dst[0] = a, dst[1] = r, dst[2] = g, dst[3] = b;
            } else {
                dst[0] = r, dst[1] = g, dst[2] = b;
                if (pixel == 4) dst[3] = a;
            }
        }
    }
    return true;
}

int GfxDeviceMetal::GetCurrentTargetWidth() const {
    const RenderSurfaceMetal* s = GetMetalRenderPassContext().targets.colors[0];
    return s ? s->width : 0;
}
int GfxDeviceMetal::GetCurrentTargetHeight() const {
    const RenderSurfaceMetal* s = GetMetalRenderPassContext().targets.colors[0];
    return s ? s->height : 0;
}

void GfxDeviceMetal::ResetDynamicResources() {}
void* GfxDeviceMetal::GetNativeGfxDevice() { return m_MetalDevice.get(); }

metal::RenderPipelineStatePtr GfxDeviceMetal::PipelineForPass() {
    MetalRenderPassContext& c = GetMetalRenderPassContext();
    if (!c.renderEncoder) return nullptr;
    const metal::RenderPassDescriptor& pass = c.renderEncoder->descriptor();
    metal::RenderPipelineState state;
    for (size_t i = 0; i < 4; ++i) {
        const metal::TexturePtr& t = pass.colorAttachments[i].texture;
        state.colorFormats[i] = t ? t->pixelFormat() : 0;
        if (t) state.sampleCount = t->sampleCount();
    }
    if (const metal::TexturePtr& d = pass.depthAttachment.texture) {
        state.depthFormat = d->pixelFormat();
        if (!pass.colorAttachments[0].texture) state.sampleCount = d->sampleCount();
    }
    if (const metal::TexturePtr& st = pass.stencilAttachment.texture) state.stencilFormat = st->pixelFormat();
    std::string key(reinterpret_cast<const char*>(&state.colorFormats), sizeof state.colorFormats);
    key += std::to_string(state.depthFormat) + "/" + std::to_string(state.stencilFormat) + "/" +
           std::to_string(state.sampleCount);
    metal::RenderPipelineStatePtr& cached = m_PassPipelines[key];
    if (!cached) cached = std::make_shared<metal::RenderPipelineState>(state);
    return cached;
}
