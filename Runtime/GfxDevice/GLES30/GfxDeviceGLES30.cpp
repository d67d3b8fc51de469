#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/GL/GLDispatch.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESServices.h"
#include "Runtime/GfxDevice/GLES/GLESSharedState.h"
#include "Runtime/GfxDevice/GLES/SharedDeviceStateGLES.h"
#include "Runtime/GfxDevice/GLES/TextureIDMap.h"
#include "Runtime/GfxDevice/GLES30/DataBufferGLES30.h"
#include "Runtime/GfxDevice/GLES30/RenderSurfacesGLES30.h"
#include "Runtime/GfxDevice/GLES30/TransformFeedbackSkinning.h"
#include "Runtime/GfxDevice/GLES30/VertexBuffersGLES30.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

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

DeviceStateGLES30::DeviceStateGLES30() {
    worldMatrix.SetIdentity();
    projectionMatrix.SetIdentity();
    worldViewMatrix.SetIdentity();
}

// --- Construction

GfxDeviceGLES30::GfxDeviceGLES30() {
    s_Device = this;
    ConsolePrintf("Creating OpenGL ES 3.0 graphics device\n");
    OnCreate();
    InvalidateState();
    SetRenderer(kGfxRendererOpenGLES30);
    SetDeviceFlag(true);
    SetUsesOpenGLTextureCoords(true);
    m_UsesHalfTexelOffset = false;
    m_State.currentBlend = nullptr;
    m_State.currentStencil = nullptr;
    m_State.currentRaster = nullptr;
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
    return ORVAN_NEW(GfxDeviceGLES30, kMemGfxDevice);
}

// --- State

void GfxDeviceGLES30::ApplyFrontFace() { SetFrontFaceGLES(m_State.oddNegativeScale, m_State.revertBackfacing); }

void GfxDeviceGLES30::InvalidateState() {
    ResetSharedFogAndProgramGLES();

    DeviceStateGLES30& s = m_State;
    ResetCachedStateGLES(s);
    ApplyFrontFace();
    s.immediateVertices.Clear();
    std::memset(&s.immediateCurrent, 0, sizeof(s.immediateCurrent));
    if (s.quadIndexBuffer) s.quadIndexBuffer->Release();
    s.quadIndexBuffer = nullptr;
    DisableAllAttribArraysGLES30(GetGraphicsCaps().maxVertexAttribs);
    s.matrixDirty = DeviceStateGLES30::kDirtyWorld | DeviceStateGLES30::kDirtyView | DeviceStateGLES30::kDirtyProjection;

    ResetDepthStateGLES(s, false);
    ResetFixedFunctionBuiltinsGLES(GetBuiltinParamValues());
}

void GfxDeviceGLES30::SetColorMask(int mask) {
    if (mask == m_State.colorWriteMask) return;
    GL().ColorMask((mask & 8) ? GL_TRUE : GL_FALSE, (mask & 4) ? GL_TRUE : GL_FALSE, (mask & 2) ? GL_TRUE : GL_FALSE,
                   (mask & 1) ? GL_TRUE : GL_FALSE);
    m_State.colorWriteMask = mask;
}

bool GfxDeviceGLES30::CurrentTargetHasColor() const {
    return !m_CurrentFramebuffer || m_CurrentFramebuffer->FirstColor() != nullptr;
}

void GfxDeviceGLES30::Clear(uint32_t flags, const float color[4], float depth, int stencil) {
    if (!CurrentTargetHasColor()) flags &= ~kGfxClearColor;
    GLbitfield bits = 0;
    if (flags & kGfxClearColor) {
        if (m_State.colorWriteMask != 15) {
            SetColorMask(15);
            m_State.currentBlend = nullptr;
        }
        GL().ClearColor(color[0], color[1], color[2], color[3]);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    bits |= PrepareDepthStencilClearGLES(m_State, flags, depth, stencil);
    GL().Clear(bits);
}

DeviceBlendState* GfxDeviceGLES30::CreateBlendState(const GfxBlendState& d) { return CreateBlendStateGLES(m_State, d); }
DeviceDepthState* GfxDeviceGLES30::CreateDepthState(const GfxDepthState& d) { return CreateDepthStateGLES(m_State, d); }
DeviceStencilState* GfxDeviceGLES30::CreateStencilState(const GfxStencilState& d) {
    return CreateStencilStateGLES(m_State, d);
}
DeviceRasterState* GfxDeviceGLES30::CreateRasterState(const GfxRasterState& d) { return CreateRasterStateGLES(m_State, d); }

void GfxDeviceGLES30::SetBlendState(const DeviceBlendState* state, float alphaRef) {
    DeviceStateGLES30& s = m_State;
    const auto* blend = static_cast<const DeviceBlendStateGLES30*>(state);
    if (blend == s.currentBlend && alphaRef == s.alphaRef) return;
    s.currentBlend = blend;
    if (!blend) return;
    const GfxBlendState& d = blend->sourceState;
    SetColorMask(CurrentTargetHasColor() ? d.renderTargetWriteMask : 0);

    const bool off = d.srcBlend == kBlendOne && d.dstBlend == kBlendZero && d.srcBlendAlpha == kBlendOne &&
                     d.dstBlendAlpha == kBlendZero;
    if (!off) {
        const int src = int(BlendFactorToGLES(d.srcBlend));
        const int dst = int(BlendFactorToGLES(d.dstBlend));
        const int srcA = int(BlendFactorToGLES(d.srcBlendAlpha));
        const int dstA = int(BlendFactorToGLES(d.dstBlendAlpha));
        if (src != s.srcBlend || dst != s.dstBlend || srcA != s.srcBlendAlpha || dstA != s.dstBlendAlpha) {
            GL().BlendFuncSeparate(GLenum(src), GLenum(dst), GLenum(srcA), GLenum(dstA));
            s.srcBlend = src;
            s.dstBlend = dst;
            s.srcBlendAlpha = srcA;
            s.dstBlendAlpha = dstA;
        }
        const int op = int(BlendOpToGLES(d.blendOp));
        const int opA = int(BlendOpToGLES(d.blendOpAlpha));
        if (op != s.blendOp || opA != s.blendOpAlpha) {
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

    if (GetGraphicsCaps().hasAlphaTestQCOM && !(d.alphaTest == s.alphaFunc && alphaRef == s.alphaRef)) {
        if (d.alphaTest != kFuncDisabled) {
            if (const auto f = GetActiveGLESEntryPoints().AlphaFuncQCOM) f(CompareFunctionToGLES(d.alphaTest), alphaRef);
            GL().Enable(GL_ALPHA_TEST_QCOM);
        } else {
            GL().Disable(GL_ALPHA_TEST_QCOM);
        }
    }
    s.alphaFunc = uint8_t(d.alphaTest);
    s.alphaRef = alphaRef;
}

void GfxDeviceGLES30::SetRasterState(const DeviceRasterState* state) {
    DeviceStateGLES30& s = m_State;
    const auto* raster = static_cast<const DeviceRasterStateGLES30*>(state);
    s.currentRaster = raster;
    if (!raster) return;
    const GfxRasterState& d = raster->sourceState;
    if (d.cullMode != s.cullMode) {
        if (d.cullMode == kCullOff) {
            GL().Disable(GL_CULL_FACE);
        } else if (d.cullMode == kCullFront || d.cullMode == kCullBack) {
            GL().CullFace(d.cullMode == kCullFront ? GL_FRONT : GL_BACK);
            GL().Enable(GL_CULL_FACE);
        }
        s.cullMode = d.cullMode;
    }
    if (d.slopeScaledDepthBias == s.polygonOffsetFactor && d.depthBias == s.polygonOffsetUnits) return;
    GL().PolygonOffset(d.slopeScaledDepthBias, d.depthBias);
    const bool offset = d.slopeScaledDepthBias != 0.f || d.depthBias != 0.f;
    offset ? GL().Enable(GL_POLYGON_OFFSET_FILL) : GL().Disable(GL_POLYGON_OFFSET_FILL);
    s.polygonOffsetFactor = d.slopeScaledDepthBias;
    s.polygonOffsetUnits = d.depthBias;
}

void GfxDeviceGLES30::SetDepthState(const DeviceDepthState* state) {
    const auto* depth = static_cast<const DeviceDepthStateGLES30*>(state);
    const DeviceDepthStateGLES30* previous = m_State.currentDepth;
    if (!depth || depth == previous) return;
    m_State.currentDepth = depth;
    const GfxDepthState& d = depth->sourceState;
    const bool funcChanged = !previous || previous->sourceState.depthFunc != d.depthFunc;
    if (funcChanged && d.depthFunc == kFuncDisabled) {
        GL().Disable(GL_DEPTH_TEST);
    } else if (funcChanged) {
        if (!previous || previous->sourceState.depthFunc == kFuncDisabled) GL().Enable(GL_DEPTH_TEST);
        GL().DepthFunc(depth->glFunc);
    }
    if (!previous || previous->sourceState.depthWrite != d.depthWrite) GL().DepthMask(d.depthWrite ? GL_TRUE : GL_FALSE);
}

void GfxDeviceGLES30::SetStencilState(const DeviceStencilState* state, int stencilRef) {
    const auto* stencil = static_cast<const DeviceStencilStateGLES30*>(state);
    if (stencil == m_State.currentStencil && stencilRef == m_State.stencilRef) return;
    m_State.currentStencil = stencil;
    if (!stencil) return;
    const GfxStencilState& d = stencil->sourceState;
    d.stencilEnable ? GL().Enable(GL_STENCIL_TEST) : GL().Disable(GL_STENCIL_TEST);
    // Two-sided stencil is always there on ES 3.
    GL().StencilFuncSeparate(GL_FRONT, stencil->frontFunc, stencilRef, d.readMask);
    GL().StencilOpSeparate(GL_FRONT, stencil->frontFail, stencil->frontZFail, stencil->frontPass);
    GL().StencilFuncSeparate(GL_BACK, stencil->backFunc, stencilRef, d.readMask);
    GL().StencilOpSeparate(GL_BACK, stencil->backFail, stencil->backZFail, stencil->backPass);
    GL().StencilMask(d.writeMask);
    m_State.stencilRef = stencilRef;
}

void GfxDeviceGLES30::SetRevertBackfacing(bool enable) { SetRevertBackfacingGLES(m_State, enable); }

void GfxDeviceGLES30::SetNormalizationAndBackface(int normalization, bool backface) {
    SetNormalizationAndBackfaceGLES(m_State, normalization, backface);
}

// --- Matrices

void GfxDeviceGLES30::SetWorldMatrix(const float matrix[16]) { SetWorldMatrixGLES(m_State, matrix); }

void GfxDeviceGLES30::SetViewMatrix(const float matrix[16]) { SetViewMatrixGLES(m_State, GetBuiltinParamValues(), matrix); }

void GfxDeviceGLES30::SetProjectionMatrix(const Matrix4x4f& matrix) {
    SetProjectionMatrixGLES(m_State, GetBuiltinParamValues(), matrix);
}

void GfxDeviceGLES30::GetWorldViewMatrix(Matrix4x4f& out) { out = UpdateWorldViewMatrixGLES(m_State, GetBuiltinParamValues()); }

void GfxDeviceGLES30::GetViewMatrix(Matrix4x4f& out) const { out = GetBuiltinParamValues().GetMatrixParam(kShaderMatView); }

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

void GfxDeviceGLES30::DisableScissor() {
    if (m_State.scissorEnabled == 0) return;
    GL().Disable(GL_SCISSOR_TEST);
    m_State.scissorEnabled = 0;
}

// --- Textures

void GfxDeviceGLES30::ActivateTextureUnit(int unit) {
    if (unit == m_State.activeTextureUnit) return;
    GL().ActiveTexture(GLenum(GL_TEXTURE0 + unit));
    m_State.activeTextureUnit = unit;
}

uint32_t GfxDeviceGLES30::FindOrMakeGLName(TextureID texture) {
    gles::TextureIDMap& map = gles::GetTextureIDMap();
    uint32_t name = uint32_t(map.Get(texture.m_ID));
    if (!name) {
        GL().GenTextures(1, &name);
        map.Assign(texture.m_ID, name);
    }
    return name;
}

void GfxDeviceGLES30::SetTexture(ShaderType, int unit, int, TextureID texture, TextureDimension dim, float bias) {
    if (dim == 1 || unit < 0 || unit >= DeviceStateGLES30::kTextureUnitCount) return;
    const uint32_t name = uint32_t(gles::GetTextureIDMap().Get(texture.m_ID));
    if (!name) return;
    TextureUnitStateGLES& u = m_State.textures[unit];
    if (unit < m_State.unitsInUse && u.texID == name) return;
    ActivateTextureUnit(unit);
    if (const GLenum target = TextureTarget(dim)) GL().BindTexture(target, name);
    m_State.unitsInUse = std::max(m_State.unitsInUse, unit + 1);
    u.texID = name;
    u.dimension = dim;
    if (u.texGen == -1) u.SetTexGen(0);
    UpdateTexGenMasksGLES(u, unit, m_State.texGenPositionMask, m_State.texGenNormalMask);
    if (!std::isinf(bias) || bias < 0.f) u.bias = bias;
}

void GfxDeviceGLES30::SetTextureParams(TextureID texture, TextureDimension dim, TextureFilterMode filter,
                                       TextureWrapMode wrap, int anisoLevel, bool hasMipMaps) {
    FindOrMakeGLName(texture);
    SetTexture(kShaderFragment, 0, 0, texture, dim, 0.f);
    const GLenum target = TextureTarget(dim);
    if (!target) return;
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (caps.supportsAnisotropy)
        GL().TexParameterf(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, float(std::min(caps.anisotropyLimit, anisoLevel)));
    const GLint wrapGL = wrap == kTexWrapClamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    GL().TexParameteri(target, GL_TEXTURE_WRAP_S, wrapGL);
    GL().TexParameteri(target, GL_TEXTURE_WRAP_T, wrapGL);
    const int f = (filter == kTexFilterTrilinear && !hasMipMaps) ? kTexFilterBilinear : std::clamp(int(filter), 0, 2);
    const GLint magnify = f == kTexFilterNearest ? GL_NEAREST : GL_LINEAR;
    static const GLint kMipFilters[3] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR};
    GL().TexParameteri(target, GL_TEXTURE_MAG_FILTER, magnify);
    GL().TexParameteri(target, GL_TEXTURE_MIN_FILTER, hasMipMaps ? kMipFilters[f] : magnify);
}

void GfxDeviceGLES30::DeleteTexture(TextureID texture) {
    gles::TextureIDMap& map = gles::GetTextureIDMap();
    const uint32_t name = uint32_t(map.Get(texture.m_ID));
    if (!name) return;
    GetGLESServices().UnregisterGPUAllocation(uint64_t(texture.m_ID));
    GL().DeleteTextures(1, &name);
    if (GetGraphicsCaps().isMaliEmulator) {
        // That emulator hands a deleted name out again at once; taking one
        // fresh name keeps stale bindings from aliasing the next texture.
        GLuint spare = 0;
        GL().GenTextures(1, &spare);
    }
    const int units = std::min(GetGraphicsCaps().combinerUnitLimit, int(DeviceStateGLES30::kTextureUnitCount));
    for (int i = 0; i < units; ++i)
        if (m_State.textures[i].texID == name) m_State.textures[i].Reset();
    map.Erase(texture.m_ID);
}

void GfxDeviceGLES30::RegisterNativeTexture(TextureID texture, intptr_t nativeTex) {
    gles::GetTextureIDMap().Assign(texture.m_ID, uint64_t(nativeTex));
}

intptr_t GfxDeviceGLES30::GetNativeTexturePointerForID(TextureID texture) {
    uint64_t value = 0;
    return gles::GetTextureIDMap().Find(texture.m_ID, value) ? intptr_t(value) : 0;
}

intptr_t GfxDeviceGLES30::GetNativeTextureID(TextureID texture) {
    return intptr_t(uint32_t(gles::GetTextureIDMap().Get(texture.m_ID)));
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

void GfxDeviceGLES30::PresentFrame() { GetGLESServices().PresentFrame(GetFrameStatsCurrent()); }

bool GfxDeviceGLES30::HandleInvalidState() {
    if (GetGLESServices().MustResetContext()) ResetDynamicResources();
    InvalidateState();
    return true;
}

void GfxDeviceGLES30::FinishRendering() { GL().Finish(); }
void GfxDeviceGLES30::AcquireThreadOwnership() { GetGLESServices().MakeContextCurrent(); }
void GfxDeviceGLES30::ReleaseThreadOwnership() { GetGLESServices().ReleaseContext(); }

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
