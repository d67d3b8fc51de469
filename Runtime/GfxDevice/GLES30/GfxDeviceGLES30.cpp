#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/GL/GLDispatch.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/GLES/GLESServices.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESBase.inl"
#include "Runtime/GfxDevice/GLES/SharedDeviceStateGLES.h"
#include "Runtime/GfxDevice/GLES30/DataBufferGLES30.h"
#include "Runtime/GfxDevice/GLES30/RenderSurfacesGLES30.h"
#include "Runtime/GfxDevice/GLES30/TransformFeedbackSkinning.h"
#include "Runtime/GfxDevice/GLES30/VertexBuffersGLES30.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureIDMap.h"

using gl::GL;

namespace {

GfxDeviceGLES30* s_Device = nullptr;

GLenum TextureTarget(int dimension) {
    switch (dimension) {
        case kTexDim2D: return GL_TEXTURE_2D;
        case kTexDim3D: return GL_TEXTURE_3D;
        case kTexDimCUBE: return GL_TEXTURE_CUBE_MAP;
        default: return 0;
    }
}

}  // namespace

GfxDeviceGLES30* GetGfxDeviceGLES30() { return s_Device; }

// --- Construction

GfxDeviceGLES30::GfxDeviceGLES30() {
    s_Device = this;
    ConsolePrintf("Creating OpenGL ES 3.0 graphics device\n");
    OnCreate();
    InvalidateState();
    SetUpRendererGLES(kGfxRendererOpenGLES30);
    m_BackBufferColorDummy = ORVAN_NEW(DummyRenderSurfaceGLES30, kMemGfxDevice, 0, 0, true);
    m_BackBufferDepthDummy = ORVAN_NEW(DummyRenderSurfaceGLES30, kMemGfxDevice, 0, 0, false);
    m_BackBufferColorDummy->backBuffer = m_BackBufferDepthDummy->backBuffer = true;
    SetBackBufferColorSurface(m_BackBufferColorDummy);
    SetBackBufferDepthSurface(m_BackBufferDepthDummy);
    InitTextureIDMap();
}

GfxDeviceGLES30::~GfxDeviceGLES30() {
    const bool live = GL().DeleteProgram != nullptr;
    ReleaseTransformFeedbackPrograms();
    DeleteFixedFunctionProgramCacheGLES30(live);
    m_ConstantBuffers.Clear();
    ORVAN_DELETE(m_DynamicVBO, kMemGfxDevice);
    m_DynamicVBO = nullptr;
    if (m_State.quadIndexBuffer) m_State.quadIndexBuffer->Release();
    m_State.quadIndexBuffer = nullptr;
    FramebufferCacheGLES30::Destroy();
    // The pool outlives devices; its buffers belong to this context.
    DataBufferPoolGLES30::Get().DeleteAll();
    SetBackBufferColorSurface(nullptr);
    SetBackBufferDepthSurface(nullptr);
    ORVAN_DELETE(m_BackBufferColorDummy, kMemGfxDevice);
    ORVAN_DELETE(m_BackBufferDepthDummy, kMemGfxDevice);
    CleanupTextureIDMap();
    if (s_Device == this) s_Device = nullptr;
}

GfxDevice* CreateGfxDeviceGLES30() {
    if (!GetGLESServices().CreateAndBindContext(3)) return nullptr;
    InitGraphicsCapsGLES30(GetGraphicsCaps());
    // Whatever creates the device, the deferred path follows from its caps.
    ComputePrePassSupport(GetGraphicsCaps());
    return ORVAN_NEW(GfxDeviceGLES30, kMemGfxDevice);
}

// --- State

void GfxDeviceGLES30::InvalidateState() {
    ResetSharedFogAndProgramGLES();

    DeviceStateGLES30& s = m_State;
    ResetCachedStateGLES(s);
    ApplyFrontFace();
    s.immediate.vertices.Clear();
    std::memset(&s.immediate.current, 0, sizeof(s.immediate.current));
    if (s.quadIndexBuffer) s.quadIndexBuffer->Release();
    s.quadIndexBuffer = nullptr;
    DisableAllAttribArraysGLES30(GetGraphicsCaps().maxVertexAttribs);
    ForgetIndexBufferBindingGLES30();
    s.matrixDirty = DeviceStateGLES30::kDirtyWorld | DeviceStateGLES30::kDirtyView | DeviceStateGLES30::kDirtyProjection;

    ResetDepthStateGLES(s, false);
    ResetFixedFunctionBuiltinsGLES(GetBuiltinParamValues());
}

bool GfxDeviceGLES30::CurrentTargetHasColor() const {
    return !m_CurrentFramebuffer || m_CurrentFramebuffer->FirstColor() != nullptr;
}

void GfxDeviceGLES30::Clear(uint32_t flags, const float color[4], float depth, int stencil) {
    GL().Clear(PrepareClearGLES(flags, CurrentTargetHasColor(), color, depth, stencil));
}

void GfxDeviceGLES30::SetBlendState(const DeviceBlendState* state, float alphaRef) {
    const GfxBlendState* d = ChangeBlendStateGLES(state, alphaRef);
    if (!d) return;
    SetColorMask(CurrentTargetHasColor() ? d->renderTargetWriteMask : 0);
    ApplyBlendGLES(TranslateBlendGLES(*d));
    ApplyAlphaTestGLES(d->alphaTest, alphaRef);
}

// --- Viewport and scissor

void GfxDeviceGLES30::SetViewport(const RectInt& rect) {
    m_State.viewport = rect;
    GL().Viewport(rect.x, rect.y, rect.width, rect.height);
}

void GfxDeviceGLES30::SetScissorRect(const RectInt& rect) {
    if (m_State.scissorEnabled != 1) {
        GL().Enable(GL_SCISSOR_TEST);
        m_State.scissorEnabled = 1;
    }
    m_State.scissor = rect;
    GL().Scissor(rect.x, rect.y, rect.width, rect.height);
}

// --- Textures

void GfxDeviceGLES30::SetTexture(ShaderType, int unit, int, TextureID texture, TextureDimension dim, float bias) {
    if (dim == 1 || unit < 0 || unit >= DeviceStateGLES30::kTextureUnitCount) return;
    TextureUnitStateGLES& u = m_State.textures[unit];
    // While the map is unchanged, the unit's last lookup of this ID still
    // gives its name: when the unit holds that name, there is nothing to do.
    TextureLookup& lookup = m_TextureLookups[unit];
    const TextureIDMap& map = GetTextureIDMap();
    if (lookup.id == texture.m_ID && lookup.mapVersion == map.Version() && unit < m_State.unitsInUse &&
        u.texID == lookup.name)
        return;
    const uint32_t name = uint32_t(map.Get(texture.m_ID));
    if (!name) return;
    lookup.id = texture.m_ID;
    lookup.mapVersion = map.Version();
    lookup.name = name;
    if (unit < m_State.unitsInUse && u.texID == name) return;
    ActivateTextureUnit(unit);
    BindTextureUnitGLES(unit, name, dim, TextureTarget(dim));
    if (!std::isinf(bias) || bias < 0.f) u.bias = bias;
}

void GfxDeviceGLES30::BindTextureForUpdate(TextureID texture, TextureDimension dim) {
    SetTexture(kShaderFragment, 0, 0, texture, dim, 0.f);
    ActivateTextureUnit(0);
}

void GfxDeviceGLES30::SetTextureParams(TextureID texture, TextureDimension dim, TextureFilterMode filter,
                                       TextureWrapMode wrap, int anisoLevel, bool hasMipMaps) {
    FindOrMakeTextureNameGLES(texture);
    BindTextureForUpdate(texture, dim);
    if (const GLenum target = TextureTarget(dim)) SetSamplerParamsGLES(target, filter, wrap, anisoLevel, hasMipMaps);
}

void GfxDeviceGLES30::DeleteTexture(TextureID texture) {
    // The emulator of one vendor hands a deleted name out again at once.
    DeleteTextureGLES(texture, GetGraphicsCaps().isMaliEmulator);
}

// --- Buffers and skinning

VBO* GfxDeviceGLES30::CreateVBO() {
    GLES3VBO* vbo = ORVAN_NEW(GLES3VBO, kMemGfxDevice, *this);
    RegisterVBO(vbo);
    return vbo;
}

void GfxDeviceGLES30::DeleteVBO(VBO* vbo) {
    if (!vbo) return;
    UnregisterVBO(vbo);
    ORVAN_DELETE(static_cast<GLES3VBO*>(vbo), kMemGfxDevice);
}

DynamicVBO& GfxDeviceGLES30::GetDynamicVBO() {
    if (!m_DynamicVBO) m_DynamicVBO = ORVAN_NEW(DynamicGLES3VBO, kMemGfxDevice, *this);
    return *m_DynamicVBO;
}

GPUSkinningInfo* GfxDeviceGLES30::CreateGPUSkinningInfo() {
    if (!GetGraphicsCaps().hasGPUSkinning) return nullptr;
    return ORVAN_NEW(TransformFeedbackSkinningInfo, kMemGfxDevice);
}

void GfxDeviceGLES30::DeleteGPUSkinningInfo(GPUSkinningInfo* info) {
    ORVAN_DELETE(static_cast<TransformFeedbackSkinningInfo*>(info), kMemGfxDevice);
}

void GfxDeviceGLES30::SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) {
    if (info) info->SkinMesh(lastThisFrame);
}

void GfxDeviceGLES30::UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices, const BoneInfluence4* bones,
                                           bool dirty) {
    if (info) info->UpdateSourceData(vertices, bones, dirty);
}

void GfxDeviceGLES30::UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses) {
    if (info) info->UpdateSourceBones(boneCount, poses);
}

// --- Frames

void GfxDeviceGLES30::BindDefaultFramebuffer() {
    if (m_DefaultFramebuffer)
        BindFramebufferGLES30(m_DefaultFramebuffer);
    else
        BindMainFramebufferGLES30();
    m_CurrentFramebuffer = m_DefaultFramebuffer;
}

void GfxDeviceGLES30::BeginFrame() {
    SetInsideFrame(true);
    if (!GetGraphicsCaps().clearDiscardedContents) return;
    if (!m_CurrentFramebuffer || m_CurrentFramebuffer != m_DefaultFramebuffer) BindDefaultFramebuffer();
    const bool scissor = m_State.scissorEnabled == 1;
    if (scissor) GL().Disable(GL_SCISSOR_TEST);
    GL().Viewport(0, 0, 4096, 4096);
    GL().ClearColor(0.f, 0.f, 0.f, 1.f);
    GL().ClearStencil(0);
    GL().ClearDepthf(1.f);
    GL().Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    const RectInt& v = m_State.viewport;
    GL().Viewport(v.x, v.y, v.width, v.height);
    if (scissor) GL().Enable(GL_SCISSOR_TEST);
}

void GfxDeviceGLES30::EndFrame() {
    if (!m_CurrentFramebuffer) {
        const GLenum depth = GL_DEPTH_ATTACHMENT;
        GL().InvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
    }
    DataBufferPoolGLES30::Get().AdvanceFrame();
    SetInsideFrame(false);
}

void GfxDeviceGLES30::ResetDynamicResources() {
    DataBufferPoolGLES30::Get().DropAll();
    // The quad index buffer died with the context.
    if (m_State.quadIndexBuffer) {
        m_State.quadIndexBuffer->ForgetName();
        ORVAN_DELETE(m_State.quadIndexBuffer, kMemGfxDevice);
        m_State.quadIndexBuffer = nullptr;
    }
    RecreateAllVBOs();
    if (m_DynamicVBO) m_DynamicVBO->Recreate();
    ReloadGfxResources(kReloadTextures | kReloadShaders | kReloadRenderTextures);
    DeleteFixedFunctionProgramCacheGLES30(false);
    if (FramebufferCacheGLES30* cache = FramebufferCacheGLES30::GetIfExists()) cache->ForgetAll();
    m_CurrentFramebuffer = nullptr;
    m_DefaultFramebuffer = nullptr;
    InvalidateState();
}

template class GfxDeviceGLESBase<DeviceStateGLES30>;

// --- Operations defined in a line

void GfxDeviceGLES30::BeginPluginEvent() {}

RectInt GfxDeviceGLES30::GetViewport() const { return m_State.viewport; }

RectInt GfxDeviceGLES30::GetScissorRect() const { return m_State.scissor; }

void GfxDeviceGLES30::SetConstantBufferInfo(int id, int size) { m_ConstantBuffers.SetCBInfo(id, size); }

RenderTextureFormat GfxDeviceGLES30::GetDefaultRenderTextureFormat() const { return kRTFormatARGB32; }

RenderTextureFormat GfxDeviceGLES30::GetDefaultHDRRenderTextureFormat() const { return kRTFormatARGBHalf; }
