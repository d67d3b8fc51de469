#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/Math/DynamicVBO.h"
#include "Runtime/GfxDevice/BufferedVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceArgs.h"
#include "Runtime/GfxDevice/GfxDeviceStateCache.h"

// A device without a GPU: every operation of the list is accepted and does
// nothing beyond keeping the state its getters answer (GfxDeviceStateCache),
// handing out state objects, render surfaces and buffers in CPU memory, and
// the frame flag. Used where objects must be created without a GPU (the
// data builder), as the device the threaded client replays on in benchmarks,
// and as the base of the recording test device.

// A buffer that keeps its CPU copy and draws nothing.
class NullVBO : public BufferedVBO {
public:
    void UpdateVertexData(const VertexUploadData& data) override { BufferAllVertexData(data); }
};

// A chunk in CPU memory that is never drawn.
class NullDynamicVBO : public DynamicVBO {
public:
    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int topology, void** outVertices,
                  void** outIndices) override;
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const ChannelAssigns&) override {}

private:
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
};

// The value an operation without its own behaviour returns.
template <class T>
T GfxNullResult() {
    if constexpr (!std::is_void_v<T>) return T{};
}

// One override per pure operation of the list: the hook Null<Name> where the
// class below has one, else nothing and a value-initialised result.
#define ORVAN_GFX_NULL_Base(ret, name, params, args, cv)
#define ORVAN_GFX_NULL_Device(ret, name, params, args, cv) \
    ret name params cv override { return ORVAN_GFX_HOOK_OR(*this, Null##name, args, GfxNullResult<ret>()); }
#define ORVAN_GFX_NULL_ROW(tag, client, impl, ret, name, params, args, cv, code, W, R) \
    ORVAN_GFX_NULL_##impl(ret, name, params, args, cv)

class GfxDeviceNull : public GfxThreadableDevice {
public:
    explicit GfxDeviceNull(GfxDeviceRenderer renderer = kGfxRendererNone);
    ~GfxDeviceNull() override;

    ORVAN_GFX_DEVICE_FUNCTIONS(ORVAN_GFX_NULL_ROW)
    ORVAN_GFX_THREADABLE_FUNCTIONS(ORVAN_GFX_NULL_ROW)

    GfxDeviceStateCache& GetStateCache() { return m_Cache; }
    const GfxFogParams& GetFog() const { return m_Cache.fog; }
    void SetValidState(bool valid) { m_ValidState = valid; }

protected:
    // --- Hooks (see ORVAN_GFX_NULL_Device)
    bool NullGetSRGBWrite() const { return m_Cache.sRGBWrite; }
    void NullSetSRGBWrite(bool enable) { m_Cache.sRGBWrite = enable; }
    void NullSetWireframe(bool enable) { m_Cache.wireframe = enable; }
    bool NullGetWireframe() const { return m_Cache.wireframe; }
    void NullSetWorldMatrix(const float* matrix) { m_Cache.SetWorldMatrix(matrix); }
    void NullSetViewMatrix(const float* matrix) { m_Cache.SetViewMatrix(m_BuiltinParamValues, matrix); }
    void NullSetProjectionMatrix(const Matrix4x4f& matrix);
    void NullGetWorldViewMatrix(Matrix4x4f& out) { m_Cache.GetWorldViewMatrix(m_BuiltinParamValues, out); }
    void NullGetWorldMatrix(Matrix4x4f& out) const { out = m_Cache.GetWorldMatrix(); }
    void NullGetViewMatrix(Matrix4x4f& out) const { out = m_BuiltinParamValues.GetMatrixParam(kShaderMatView); }
    void NullGetDeviceProjectionMatrix(Matrix4x4f& out) const { out = m_Cache.GetProjectionAsSet(); }
    void NullGetProjectionMatrix(Matrix4x4f& out) const { out = m_BuiltinParamValues.GetMatrixParam(kShaderMatProj); }
    void NullSetViewport(const RectInt& rect) { m_Cache.viewport = rect; }
    RectInt NullGetViewport() const { return m_Cache.viewport; }
    void NullSetScissorRect(const RectInt& rect) { m_Cache.SetScissorRect(rect); }
    void NullDisableScissor() { m_Cache.DisableScissor(); }
    bool NullIsScissorEnabled() const { return m_Cache.IsScissorEnabled(); }
    RectInt NullGetScissorRect() const { return m_Cache.scissor; }
    DeviceBlendState* NullCreateBlendState(const GfxBlendState& state);
    DeviceDepthState* NullCreateDepthState(const GfxDepthState& state);
    DeviceStencilState* NullCreateStencilState(const GfxStencilState& state);
    DeviceRasterState* NullCreateRasterState(const GfxRasterState& state);
    TextureCombinersHandle NullCreateTextureCombiners(int count, const TextureCombinerStage* stages,
                                                      const ShaderPropertySource* props);
    void NullDeleteTextureCombiners(TextureCombinersHandle& combiners);
    void NullSetTextureTransform(int unit, TextureDimension, int texGen, bool, const float*) {
        m_Cache.SetTextureUnitGeneration(unit, texGen);
    }
    bool NullUnitNeedsTextureMatrix(int unit) const { return m_Cache.UnitNeedsTextureMatrix(unit); }
    bool NullUnitNeedsTexGen(int unit) const { return m_Cache.UnitNeedsTexGen(unit); }
    bool NullAnyUnitNeedsTextureMatrix() const { return m_Cache.AnyUnitNeedsTextureMatrix(); }
    bool NullAnyUnitNeedsTexGen() const { return m_Cache.AnyUnitNeedsTexGen(); }
    void NullSetShadersMainThread(GpuProgram* const programs[kShaderTypeCount], const ShaderPropertySource* props) {
        GfxThreadableDevice::SetShadersMainThread(programs, props);
    }
    bool NullIsShaderActive(ShaderType stage) const { return m_Cache.IsShaderActive(stage); }
    void NullSetShadersThreadable(GpuProgram* const programs[kShaderTypeCount], const GpuProgramParameters* const*,
                                  const uint8_t* const*) {
        m_Cache.SetActiveStages(programs);
    }
    void NullDisableLights(int first) { GfxDeviceStateCache::DisableLights(m_BuiltinParamValues, first); }
    void NullSetLight(int light, const GfxVertexLight& data) {
        GfxDeviceStateCache::SetLight(m_BuiltinParamValues, light, data);
    }
    void NullSetAmbient(const float* ambient);
    void NullEnableFog(const GfxFogParams& fog) { m_Cache.fog = fog; }
    void NullDisableFog();
    VBO* NullCreateVBO();
    void NullDeleteVBO(VBO* vbo);
    DynamicVBO& NullGetDynamicVBO() { return m_DynamicVBO; }
    RenderSurfaceHandle NullCreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                     int depth, TextureDimension dim, RenderTextureFormat, uint32_t);
    RenderSurfaceHandle NullCreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                     TextureDimension dim, DepthBufferFormat, uint32_t);
    void NullDestroyRenderSurface(RenderSurfaceHandle& surface);
    void NullSetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int, CubemapFace);
    RenderSurfaceHandle NullGetActiveRenderColorSurface(int index) const;
    RenderSurfaceHandle NullGetActiveRenderDepthSurface() const { return m_ActiveDepth; }
    bool NullIsReadyToBeginFrame() { return true; }
    void NullBeginFrame() { SetInsideFrame(true); }
    void NullEndFrame() { SetInsideFrame(false); }
    bool NullIsValidState() { return m_ValidState; }
    bool NullCaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32);
    void NullResetDynamicResources();
    bool NullIsCombinerSupported(const TextureCombinerStage&) { return true; }

    GfxDeviceStateCache m_Cache;

private:
    struct CombinerSet {
        int count = 0;
        const TextureCombinerStage* stages = nullptr;
    };

    NullDynamicVBO m_DynamicVBO;
    std::map<std::string, DeviceBlendState*> m_BlendStates;
    std::map<std::string, DeviceDepthState*> m_DepthStates;
    std::map<std::string, DeviceStencilState*> m_StencilStates;
    std::map<std::string, DeviceRasterState*> m_RasterStates;
    std::vector<RenderSurfaceBase*> m_Surfaces;
    RenderSurfaceBase m_BackColor;
    RenderSurfaceBase m_BackDepth;
    RenderSurfaceHandle m_ActiveColors[4];
    RenderSurfaceHandle m_ActiveDepth;
    bool m_ValidState = true;
};
