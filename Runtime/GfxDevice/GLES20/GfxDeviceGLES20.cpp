#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"

#include <algorithm>
#include <cstring>

#include "Platform/GL/GLDispatch.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESServices.h"
#include "Runtime/GfxDevice/GLES/GLESSharedState.h"
#include "Runtime/GfxDevice/GLES/SharedDeviceStateGLES.h"
#include "Runtime/GfxDevice/GLES/TextureIDMap.h"
#include "Runtime/GfxDevice/GLES20/RenderSurfacesGLES20.h"
#include "Runtime/GfxDevice/GLES20/VertexBuffersGLES20.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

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
    SetRenderer(kGfxRendererOpenGLES20);
    SetDeviceFlag(true);
    SetUsesOpenGLTextureCoords(true);
    m_UsesHalfTexelOffset = false;
    m_State.currentBlend = nullptr;
    m_State.currentStencil = nullptr;
    m_State.currentRaster = nullptr;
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
    return ORVAN_NEW(GfxDeviceGLES20, kMemGfxDevice);
}

// --- State

void GfxDeviceGLES20::ApplyFrontFace() { SetFrontFaceGLES(m_State.oddNegativeScale, m_State.revertBackfacing); }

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
void GfxDeviceGLES20::EndPluginEvent() { InvalidateState(); }
void GfxDeviceGLES20::SetMaxBufferedFrames(int frames) { m_MaxBufferedFrames = frames; }
void GfxDeviceGLES20::SetInvertProjectionMatrix(bool) {}

void GfxDeviceGLES20::SetColorMask(int mask) {
    if (mask == m_State.colorWriteMask) return;
    GL().ColorMask((mask & 8) ? GL_TRUE : GL_FALSE, (mask & 4) ? GL_TRUE : GL_FALSE, (mask & 2) ? GL_TRUE : GL_FALSE,
                   (mask & 1) ? GL_TRUE : GL_FALSE);
    m_State.colorWriteMask = mask;
}

void GfxDeviceGLES20::Clear(uint32_t flags, const float color[4], float depth, int stencil) {
    ApplyPendingRenderTargets();
    GLbitfield bits = 0;
    if ((flags & kGfxClearColor) && ActiveSurfaceAcceptsColorGLES20()) {
        if (m_State.colorWriteMask != 15) {
            SetColorMask(15);
            m_State.currentBlend = nullptr;
        }
        GL().ClearColor(color[0], color[1], color[2], color[3]);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    bits |= PrepareDepthStencilClearGLES(m_State, flags, depth, stencil);
    if (bits) GL().Clear(bits);
}

DeviceBlendState* GfxDeviceGLES20::CreateBlendState(const GfxBlendState& d) { return CreateBlendStateGLES(m_State, d); }
DeviceDepthState* GfxDeviceGLES20::CreateDepthState(const GfxDepthState& d) { return CreateDepthStateGLES(m_State, d); }
DeviceStencilState* GfxDeviceGLES20::CreateStencilState(const GfxStencilState& d) {
    return CreateStencilStateGLES(m_State, d);
}
DeviceRasterState* GfxDeviceGLES20::CreateRasterState(const GfxRasterState& d) { return CreateRasterStateGLES(m_State, d); }

void GfxDeviceGLES20::SetBlendState(const DeviceBlendState* state, float alphaRef) {
    DeviceStateGLES20& s = m_State;
    const DeviceBlendStateGLES20* blend = static_cast<const DeviceBlendStateGLES20*>(state);
    if (blend == s.currentBlend && alphaRef == s.alphaRef) return;
    s.currentBlend = blend;
    if (!blend) return;
    const GraphicsCaps& caps = GetGraphicsCaps();
    const GfxBlendState& d = blend->sourceState;
    int src = int(BlendFactorToGLES(d.srcBlend)), dst = int(BlendFactorToGLES(d.dstBlend));
    int srcA = int(BlendFactorToGLES(d.srcBlendAlpha)), dstA = int(BlendFactorToGLES(d.dstBlendAlpha));
    int op = int(BlendOpToGLES(d.blendOp)), opA = int(BlendOpToGLES(d.blendOpAlpha));
    bool blendOff = d.srcBlend == kBlendOne && d.dstBlend == kBlendZero && d.srcBlendAlpha == kBlendOne &&
                    d.dstBlendAlpha == kBlendZero;

    const bool accepts = ActiveSurfaceAcceptsColorGLES20();
    int mask = accepts ? d.renderTargetWriteMask : 0;
    if (accepts) {
        const RenderSurfaceGLES20* active = GetRenderTargetsGLES20().pending.colors[0];
        if (mask == 0 && caps.buggyColorMaskZero) {
            mask = 15;
            src = srcA = GL_ZERO;
            dst = dstA = GL_ONE;
            op = opA = GL_FUNC_ADD;
            blendOff = false;
        } else if (mask != 0 && mask != 15 && !blendOff && caps.buggyPartialColorMaskWithMSAA && active &&
                   active->samples > 1) {
            mask = 15;
        }
    }
    SetColorMask(mask);

    if (!blendOff) {
        if (src != s.srcBlend || dst != s.dstBlend || srcA != s.srcBlendAlpha || dstA != s.dstBlendAlpha) {
            GL().BlendFuncSeparate(GLenum(src), GLenum(dst), GLenum(srcA), GLenum(dstA));
            s.srcBlend = src;
            s.dstBlend = dst;
            s.srcBlendAlpha = srcA;
            s.dstBlendAlpha = dstA;
        }
        const bool minMax = op == GL_MIN_EXT || op == GL_MAX_EXT || opA == GL_MIN_EXT || opA == GL_MAX_EXT;
        if ((op != s.blendOp || opA != s.blendOpAlpha) && (!minMax || caps.supportsBlendMinMax)) {
            GL().BlendEquationSeparate(GLenum(op), GLenum(opA));
            s.blendOp = op;
            s.blendOpAlpha = opA;
        }
        if (s.blendEnabled != 1) {
            GL().Enable(GL_BLEND);
            s.blendEnabled = 1;
        }
    } else if (s.blendEnabled != 0) {
        GL().Disable(GL_BLEND);
        s.blendEnabled = 0;
    }

    int function = d.alphaTest;
    if (alphaRef <= 0.01f && function == kFuncGreater && caps.disableAlphaTestForTinyRef) function = kFuncDisabled;
    if (caps.hasAlphaTestQCOM && !(function == s.alphaFunc && alphaRef == s.alphaRef)) {
        const GLESEntryPoints& ep = GetActiveGLESEntryPoints();
        if (function != kFuncDisabled) {
            if (ep.AlphaFuncQCOM) ep.AlphaFuncQCOM(CompareFunctionToGLES(function), alphaRef);
            GL().Enable(GL_ALPHA_TEST_QCOM);
        } else {
            GL().Disable(GL_ALPHA_TEST_QCOM);
        }
    }
    s.alphaFunc = uint8_t(function);
    s.alphaRef = alphaRef;
}

void GfxDeviceGLES20::SetRasterState(const DeviceRasterState* state) {
    DeviceStateGLES20& s = m_State;
    const DeviceRasterStateGLES20* raster = static_cast<const DeviceRasterStateGLES20*>(state);
    s.currentRaster = raster;
    if (!raster) return;
    const GfxRasterState& d = raster->sourceState;
    if (d.cullMode != s.cullMode) {
        switch (d.cullMode) {
            case kCullOff: GL().Disable(GL_CULL_FACE); break;
            case kCullFront:
                GL().CullFace(GL_FRONT);
                GL().Enable(GL_CULL_FACE);
                break;
            case kCullBack:
                GL().CullFace(GL_BACK);
                GL().Enable(GL_CULL_FACE);
                break;
            default: break;
        }
        s.cullMode = d.cullMode;
    }
    if (d.slopeScaledDepthBias != s.polygonOffsetFactor || d.depthBias != s.polygonOffsetUnits) {
        GL().PolygonOffset(d.slopeScaledDepthBias, d.depthBias);
        if (d.slopeScaledDepthBias != 0.f || d.depthBias != 0.f)
            GL().Enable(GL_POLYGON_OFFSET_FILL);
        else
            GL().Disable(GL_POLYGON_OFFSET_FILL);
        s.polygonOffsetFactor = d.slopeScaledDepthBias;
        s.polygonOffsetUnits = d.depthBias;
    }
}

void GfxDeviceGLES20::SetDepthState(const DeviceDepthState* state) {
    const DeviceDepthStateGLES20* depth = static_cast<const DeviceDepthStateGLES20*>(state);
    if (depth == m_State.currentDepth || !depth) return;
    const DeviceDepthStateGLES20* previous = m_State.currentDepth;
    m_State.currentDepth = depth;
    const GfxDepthState& d = depth->sourceState;
    if (!previous || previous->sourceState.depthFunc != d.depthFunc) {
        if (d.depthFunc != kFuncDisabled) {
            if (!previous || previous->sourceState.depthFunc == kFuncDisabled) GL().Enable(GL_DEPTH_TEST);
            GL().DepthFunc(depth->glFunc);
        } else {
            GL().Disable(GL_DEPTH_TEST);
        }
    }
    if (!previous || previous->sourceState.depthWrite != d.depthWrite) GL().DepthMask(d.depthWrite ? GL_TRUE : GL_FALSE);
}

void GfxDeviceGLES20::SetStencilState(const DeviceStencilState* state, int stencilRef) {
    const DeviceStencilStateGLES20* stencil = static_cast<const DeviceStencilStateGLES20*>(state);
    if (stencil == m_State.currentStencil && stencilRef == m_State.stencilRef) return;
    m_State.currentStencil = stencil;
    if (!stencil) return;
    const GfxStencilState& d = stencil->sourceState;
    if (d.stencilEnable)
        GL().Enable(GL_STENCIL_TEST);
    else
        GL().Disable(GL_STENCIL_TEST);
    if (GetGraphicsCaps().supportsTwoSidedStencil) {
        GL().StencilFuncSeparate(GL_FRONT, stencil->frontFunc, stencilRef, d.readMask);
        GL().StencilOpSeparate(GL_FRONT, stencil->frontFail, stencil->frontZFail, stencil->frontPass);
        GL().StencilFuncSeparate(GL_BACK, stencil->backFunc, stencilRef, d.readMask);
        GL().StencilOpSeparate(GL_BACK, stencil->backFail, stencil->backZFail, stencil->backPass);
    } else {
        GL().StencilFunc(stencil->frontFunc, stencilRef, d.readMask);
        GL().StencilOp(stencil->frontFail, stencil->frontZFail, stencil->frontPass);
    }
    GL().StencilMask(d.writeMask);
    m_State.stencilRef = stencilRef;
}

void GfxDeviceGLES20::SetRevertBackfacing(bool enable) { SetRevertBackfacingGLES(m_State, enable); }

void GfxDeviceGLES20::SetNormalizationAndBackface(int normalization, bool backface) {
    SetNormalizationAndBackfaceGLES(m_State, normalization, backface);
}

// --- Matrices

void GfxDeviceGLES20::SetWorldMatrix(const float matrix[16]) { SetWorldMatrixGLES(m_State, matrix); }

void GfxDeviceGLES20::SetViewMatrix(const float matrix[16]) { SetViewMatrixGLES(m_State, GetBuiltinParamValues(), matrix); }

void GfxDeviceGLES20::SetProjectionMatrix(const Matrix4x4f& matrix) {
    SetProjectionMatrixGLES(m_State, GetBuiltinParamValues(), matrix);
}

void GfxDeviceGLES20::GetWorldViewMatrix(Matrix4x4f& out) { out = UpdateWorldViewMatrixGLES(m_State, GetBuiltinParamValues()); }

void GfxDeviceGLES20::GetWorldMatrix(Matrix4x4f& out) const { out = m_State.worldMatrix; }
void GfxDeviceGLES20::GetViewMatrix(Matrix4x4f& out) const { out = GetBuiltinParamValues().GetMatrixParam(kShaderMatView); }
void GfxDeviceGLES20::GetDeviceProjectionMatrix(Matrix4x4f& out) const { out = m_State.projectionMatrix; }
void GfxDeviceGLES20::GetProjectionMatrix(Matrix4x4f& out) const { out = m_State.projectionMatrix; }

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

void GfxDeviceGLES20::DisableScissor() {
    if (m_State.scissorEnabled == 0) return;
    GL().Disable(GL_SCISSOR_TEST);
    m_State.scissorEnabled = 0;
}

bool GfxDeviceGLES20::IsScissorEnabled() const { return m_State.scissorEnabled == 1; }
RectInt GfxDeviceGLES20::GetScissorRect() const { return GetRenderTargetsGLES20().scissor; }

// --- Textures

void GfxDeviceGLES20::SetTexture(ShaderType, int unit, int, TextureID texture, TextureDimension dim, float) {
    if (unit < 0 || unit >= DeviceStateGLES20::kTextureUnitCount) return;
    const uint32_t name = uint32_t(gles::GetTextureIDMap().Get(texture.m_ID));
    if (unit != m_State.activeTextureUnit) {
        GL().ActiveTexture(GLenum(GL_TEXTURE0 + unit));
        m_State.activeTextureUnit = unit;
    }
    TextureUnitStateGLES& u = m_State.textures[unit];
    if (unit < m_State.unitsInUse && u.texID == name) return;
    if (const GLenum target = TextureTarget(dim)) GL().BindTexture(target, name);
    m_State.unitsInUse = std::max(m_State.unitsInUse, unit + 1);
    u.texID = name;
    u.dimension = dim;
    if (u.texGen == -1) u.SetTexGen(0);
    const uint32_t bit = 1u << unit;
    m_State.texGenPositionMask = u.texGenFromPosition ? (m_State.texGenPositionMask | bit) : (m_State.texGenPositionMask & ~bit);
    m_State.texGenNormalMask = u.texGenFromNormal ? (m_State.texGenNormalMask | bit) : (m_State.texGenNormalMask & ~bit);
}

void GfxDeviceGLES20::SetTextureParams(TextureID texture, TextureDimension dim, TextureFilterMode filter,
                                       TextureWrapMode wrap, int anisoLevel, bool hasMipMaps) {
    uint32_t name = 0;
    EnsureGLName(texture, name);
    SetTexture(kShaderFragment, 0, 0, texture, dim, 0.f);
    const GLenum target = TextureTarget(dim);
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (target) {
        if (caps.supportsAnisotropy)
            GL().TexParameterf(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, float(std::min(caps.anisotropyLimit, anisoLevel)));
        const GLint wrapGL = wrap == kTexWrapClamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        GL().TexParameteri(target, GL_TEXTURE_WRAP_S, wrapGL);
        GL().TexParameteri(target, GL_TEXTURE_WRAP_T, wrapGL);
        int f = filter;
        if (f == kTexFilterTrilinear && !hasMipMaps) f = kTexFilterBilinear;
        const GLint magnify = f == kTexFilterNearest ? GL_NEAREST : GL_LINEAR;
        GLint minify = magnify;
        if (hasMipMaps) {
            static const GLint kMip[3] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR};
            minify = kMip[std::clamp(f, 0, 2)];
        }
        GL().TexParameteri(target, GL_TEXTURE_MAG_FILTER, magnify);
        GL().TexParameteri(target, GL_TEXTURE_MIN_FILTER, minify);
    }
    SetTexture(kShaderFragment, 0, 0, TextureID(), kTexDim2D, 0.f);
}

intptr_t GfxDeviceGLES20::GetNativeTexturePointer(TextureID texture) { return intptr_t(texture.m_ID); }

void GfxDeviceGLES20::RegisterNativeTexture(TextureID texture, intptr_t nativeTex) {
    gles::GetTextureIDMap().Assign(texture.m_ID, uint64_t(nativeTex));
}

intptr_t GfxDeviceGLES20::GetNativeTexturePointerForID(TextureID texture) {
    uint64_t value = 0;
    return gles::GetTextureIDMap().Find(texture.m_ID, value) ? intptr_t(value) : 0;
}

intptr_t GfxDeviceGLES20::GetNativeTextureID(TextureID texture) {
    return intptr_t(uint32_t(gles::GetTextureIDMap().Get(texture.m_ID)));
}

// --- Programs, buffers and queries

void GfxDeviceGLES20::DestroySubProgram(Tintwork::SubProgram*) {
    // Sub-programs belong to the shader system, which frees their GPU
    // programs through DeleteGpuProgram.
}

void GfxDeviceGLES20::SetConstantBufferInfo(int, int) {}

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

void GfxDeviceGLES20::PresentFrame() { GetGLESServices().PresentFrame(GetFrameStatsCurrent()); }

bool GfxDeviceGLES20::HandleInvalidState() {
    if (GetGLESServices().MustResetContext()) ResetDynamicResources();
    InvalidateState();
    return true;
}

void GfxDeviceGLES20::FinishRendering() { GL().Finish(); }
void GfxDeviceGLES20::AcquireThreadOwnership() { GetGLESServices().MakeContextCurrent(); }
void GfxDeviceGLES20::ReleaseThreadOwnership() { GetGLESServices().ReleaseContext(); }

bool GfxDeviceGLES20::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) {
    if (!rgba32 || width <= 0 || height <= 0) return false;
    ApplyPendingRenderTargets();
    GL().ReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32);
    return true;
}
