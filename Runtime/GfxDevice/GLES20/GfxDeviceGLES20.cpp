#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"

#include <algorithm>
#include <cstring>

#include "Platform/GL/GLDispatch.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/GLES/GLESServices.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESBase.inl"
#include "Runtime/GfxDevice/GLES/SharedDeviceStateGLES.h"
#include "Runtime/GfxDevice/GLES20/RenderSurfacesGLES20.h"
#include "Runtime/GfxDevice/GLES20/VertexBuffersGLES20.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureIDMap.h"

using gl::GL;

namespace {

GfxDeviceGLES20* s_Device = nullptr;

GLenum TextureTarget(int dimension) {
    if (dimension == kTexDim2D) return GL_TEXTURE_2D;
    if (dimension == kTexDimCUBE) return GL_TEXTURE_CUBE_MAP;
    return 0;
}

}  // namespace

GfxDeviceGLES20* GetGfxDeviceGLES20() { return s_Device; }

// --- Construction

GfxDeviceGLES20::GfxDeviceGLES20() {
    s_Device = this;
    GetRenderTargetsGLES20().Reset();
    ConsolePrintf("Creating OpenGLES2.0 graphics device\n");
    InvalidateState();
    SetUpRendererGLES(kGfxRendererOpenGLES20);
    RenderTargetsGLES20& rt = GetRenderTargetsGLES20();
    SetBackBufferColorSurface(&rt.backBufferColor);
    SetBackBufferDepthSurface(&rt.backBufferDepth);
    OnCreate();
    InitTextureIDMap();
}

GfxDeviceGLES20::~GfxDeviceGLES20() {
    ClearFixedFunctionCaches(gl::GL().UseProgram != nullptr);
    if (m_State.immediate.quadIndexBuffer) GL().DeleteBuffers(1, &m_State.immediate.quadIndexBuffer);
    m_State.immediate.quadIndexBuffer = 0;
    ORVAN_DELETE(m_State.dynamicVBO, kMemGfxDevice);
    m_State.dynamicVBO = nullptr;
    m_ConstantBuffers.Clear();
    SetBackBufferColorSurface(nullptr);
    SetBackBufferDepthSurface(nullptr);
    CleanupTextureIDMap();
    if (s_Device == this) s_Device = nullptr;
}

GfxDevice* CreateGfxDeviceGLES20() {
    if (!GetGLESServices().CreateAndBindContext(2)) return nullptr;
    FillCapabilitiesGLES20(GetGraphicsCaps());
    // Whatever creates the device, the deferred path follows from its caps.
    ComputePrePassSupport(GetGraphicsCaps());
    return ORVAN_NEW(GfxDeviceGLES20, kMemGfxDevice);
}

// --- State

void GfxDeviceGLES20::InvalidateState() {
    ResetSharedFogAndProgramGLES();

    DeviceStateGLES20& s = m_State;
    ResetCachedStateGLES(s);
    ApplyFrontFace();
    RenderTargetsGLES20& rt = GetRenderTargetsGLES20();
    rt.viewport = rt.scissor = RectInt();
    s.immediate.vertices.Clear();
    std::memset(&s.immediate.current, 0, sizeof(s.immediate.current));
    if (s.immediate.quadIndexBuffer) GL().DeleteBuffers(1, &s.immediate.quadIndexBuffer);
    s.immediate.quadIndexBuffer = 0;
    DisableAllVertexArraysGLES20();

    s.matrixDirty = DeviceStateGLES20::kDirtyWorld | DeviceStateGLES20::kDirtyView | DeviceStateGLES20::kDirtyProjection;
    if (IsGfxDevicePresent()) ApplyPendingRenderTargets();

    ResetDepthStateGLES(s, false);
    ResetFixedFunctionBuiltinsGLES(GetBuiltinParamValues());
}

void GfxDeviceGLES20::BeginPluginEvent() { ApplyPendingRenderTargets(); }

void GfxDeviceGLES20::Clear(uint32_t flags, const float color[4], float depth, int stencil) {
    ApplyPendingRenderTargets();
    const GLbitfield bits = PrepareClearGLES(flags, ActiveSurfaceAcceptsColorGLES20(), color, depth, stencil);
    if (bits) GL().Clear(bits);
}

void GfxDeviceGLES20::SetBlendState(const DeviceBlendState* state, float alphaRef) {
    const GfxBlendState* d = ChangeBlendStateGLES(state, alphaRef);
    if (!d) return;
    const GraphicsCaps& caps = GetGraphicsCaps();
    BlendGLES blend = TranslateBlendGLES(*d);

    // Driver workarounds: a zero colour mask, or a partial one on a
    // multisampled target, are replaced by a full mask.
    const bool accepts = ActiveSurfaceAcceptsColorGLES20();
    int mask = accepts ? d->renderTargetWriteMask : 0;
    if (accepts) {
        const RenderSurfaceGLES20* active = GetRenderTargetsGLES20().pending.colors[0];
        if (mask == 0 && caps.buggyColorMaskZero) {
            mask = 15;
            blend.src = blend.srcA = GL_ZERO;
            blend.dst = blend.dstA = GL_ONE;
            blend.op = blend.opA = GL_FUNC_ADD;
            blend.off = false;
        } else if (mask != 0 && mask != 15 && !blend.off && caps.buggyPartialColorMaskWithMSAA && active &&
                   active->samples > 1) {
            mask = 15;
        }
    }
    SetColorMask(mask);
    ApplyBlendGLES(blend);

    int function = d->alphaTest;
    if (alphaRef <= 0.01f && function == kFuncGreater && caps.disableAlphaTestForTinyRef) function = kFuncDisabled;
    ApplyAlphaTestGLES(function, alphaRef);
}

// --- Viewport and scissor

void GfxDeviceGLES20::SetViewport(const RectInt& rect) {
    RenderTargetsGLES20& rt = GetRenderTargetsGLES20();
    rt.viewport = rect;
    if (rt.isApplied) GL().Viewport(rect.x, rect.y, rect.width, rect.height);
}

RectInt GfxDeviceGLES20::GetViewport() const { return GetRenderTargetsGLES20().viewport; }

void GfxDeviceGLES20::SetScissorRect(const RectInt& rect) {
    if (m_State.scissorEnabled != 1) {
        GL().Enable(GL_SCISSOR_TEST);
        m_State.scissorEnabled = 1;
    }
    RenderTargetsGLES20& rt = GetRenderTargetsGLES20();
    rt.scissor = rect;
    if (rt.isApplied) GL().Scissor(rect.x, rect.y, rect.width, rect.height);
}

RectInt GfxDeviceGLES20::GetScissorRect() const { return GetRenderTargetsGLES20().scissor; }

// --- Textures

void GfxDeviceGLES20::SetTexture(ShaderType, int unit, int, TextureID texture, TextureDimension dim, float) {
    if (unit < 0 || unit >= DeviceStateGLES20::kTextureUnitCount) return;
    const uint32_t name = uint32_t(GetTextureIDMap().Get(texture.m_ID));
    ActivateTextureUnit(unit);
    TextureUnitStateGLES& u = m_State.textures[unit];
    if (unit < m_State.unitsInUse && u.texID == name) return;
    BindTextureUnitGLES(unit, name, dim, TextureTarget(dim));
}

void GfxDeviceGLES20::SetTextureParams(TextureID texture, TextureDimension dim, TextureFilterMode filter,
                                       TextureWrapMode wrap, int anisoLevel, bool hasMipMaps) {
    uint32_t name = 0;
    EnsureGLName(texture, name);
    SetTexture(kShaderFragment, 0, 0, texture, dim, 0.f);
    if (const GLenum target = TextureTarget(dim)) SetSamplerParamsGLES(target, filter, wrap, anisoLevel, hasMipMaps);
    SetTexture(kShaderFragment, 0, 0, TextureID(), kTexDim2D, 0.f);
}

// --- Buffers and queries

VBO* GfxDeviceGLES20::CreateVBO() {
    GLES2VBO* vbo = ORVAN_NEW(GLES2VBO, kMemGfxDevice, *this);
    RegisterVBO(vbo);
    return vbo;
}

void GfxDeviceGLES20::DeleteVBO(VBO* vbo) {
    if (!vbo) return;
    UnregisterVBO(vbo);
    ORVAN_DELETE(static_cast<GLES2VBO*>(vbo), kMemGfxDevice);
}

DynamicVBO& GfxDeviceGLES20::GetDynamicVBO() {
    if (!m_State.dynamicVBO) m_State.dynamicVBO = ORVAN_NEW(DynamicGLES2VBO, kMemGfxDevice, *this);
    return *m_State.dynamicVBO;
}

void GfxDeviceGLES20::ResetDynamicResources() {
    MarkAllVBOsLost();
    if (m_State.dynamicVBO) m_State.dynamicVBO->Recreate();
    ReloadGfxResources(kReloadTextures | kReloadShaders | kReloadRenderTextures);
    ClearFixedFunctionCaches(false);
    RenderTargetsGLES20& rt = GetRenderTargetsGLES20();
    rt.framebuffers.clear();
    rt.framebuffers[rt.DefaultSet()] = 0;
    rt.backBufferInitialized = false;
    m_State.immediate.quadIndexBuffer = 0;
    InvalidateState();
}

RenderTextureFormat GfxDeviceGLES20::GetDefaultRenderTextureFormat() const {
    const RenderSurfaceGLES20* active = GetRenderTargetsGLES20().pending.colors[0];
    int format = 0;
    if (active) {
        format = active->format;
    } else {
        GLint r = 0, g = 0, b = 0, a = 0;
        GL().GetIntegerv(GL_RED_BITS, &r);
        GL().GetIntegerv(GL_GREEN_BITS, &g);
        GL().GetIntegerv(GL_BLUE_BITS, &b);
        GL().GetIntegerv(GL_ALPHA_BITS, &a);
        if (r == 4 && g == 4 && b == 4 && a == 4) format = 5;
        else if (r == 5 && g == 5 && b == 5 && a == 1) format = 6;
        else if (r == 5 && g == 6 && b == 5 && a == 0) format = 4;
    }
    const GraphicsCaps& caps = GetGraphicsCaps();
    return format >= 0 && format < kRTFormatCount && caps.supportsRenderTextureFormat[format] ? format : 0;
}

RenderTextureFormat GfxDeviceGLES20::GetDefaultHDRRenderTextureFormat() const {
    return GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatARGBHalf] ? kRTFormatARGBHalf
                                                                           : GetDefaultRenderTextureFormat();
}

// --- Frames

void GfxDeviceGLES20::BeginFrame() {
    SetInsideFrame(true);
    BeginFrameRenderTargetsGLES20();
}

void GfxDeviceGLES20::EndFrame() {
    EndFrameRenderTargetsGLES20();
    if (GetGraphicsCaps().finishBeforeTextureReupload) m_TextureReuploadFinished = false;
    SetInsideFrame(false);
}

bool GfxDeviceGLES20::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) {
    if (!rgba32 || width <= 0 || height <= 0) return false;
    ApplyPendingRenderTargets();
    GL().ReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32);
    return true;
}

template class GfxDeviceGLESBase<DeviceStateGLES20>;

// --- Operations defined in a line

void GfxDeviceGLES20::SetConstantBufferInfo(int, int) {}

GPUSkinningInfo* GfxDeviceGLES20::CreateGPUSkinningInfo() { return nullptr; }

void GfxDeviceGLES20::DeleteGPUSkinningInfo(GPUSkinningInfo*) {}

void GfxDeviceGLES20::SkinOnGPU(GPUSkinningInfo*, bool) {}

void GfxDeviceGLES20::UpdateSkinSourceData(GPUSkinningInfo*, const void*, const BoneInfluence4*, bool) {}

void GfxDeviceGLES20::UpdateSkinBonePoses(GPUSkinningInfo*, int, const Matrix4x4f*) {}
