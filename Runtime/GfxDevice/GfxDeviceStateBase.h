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

// The part of a device without a GPU that every CPU-side device shares:
// the state the getters answer (GfxDeviceStateCache), the state objects,
// render surfaces and buffers handed out in CPU memory, and the frame flag.
// The operations it does not answer stay pure, so a device built on it
// (the null device, the Metal device, the recording test device) says
// what each of them does or does not compile.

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

class GfxDeviceStateBase : public GfxThreadableDevice {
public:
    explicit GfxDeviceStateBase(GfxDeviceRenderer renderer);
    ~GfxDeviceStateBase();

    ORVAN_GFX_OVERRIDE(GetSRGBWrite);
    ORVAN_GFX_OVERRIDE(SetSRGBWrite);
    ORVAN_GFX_OVERRIDE(SetWireframe);
    ORVAN_GFX_OVERRIDE(GetWireframe);
    ORVAN_GFX_OVERRIDE(SetWorldMatrix);
    ORVAN_GFX_OVERRIDE(SetViewMatrix);
    ORVAN_GFX_OVERRIDE(SetProjectionMatrix);
    ORVAN_GFX_OVERRIDE(GetWorldViewMatrix);
    ORVAN_GFX_OVERRIDE(GetWorldMatrix);
    ORVAN_GFX_OVERRIDE(GetViewMatrix);
    ORVAN_GFX_OVERRIDE(GetDeviceProjectionMatrix);
    ORVAN_GFX_OVERRIDE(GetProjectionMatrix);
    ORVAN_GFX_OVERRIDE(SetViewport);
    ORVAN_GFX_OVERRIDE(GetViewport);
    ORVAN_GFX_OVERRIDE(SetScissorRect);
    ORVAN_GFX_OVERRIDE(DisableScissor);
    ORVAN_GFX_OVERRIDE(IsScissorEnabled);
    ORVAN_GFX_OVERRIDE(GetScissorRect);
    ORVAN_GFX_OVERRIDE(CreateBlendState);
    ORVAN_GFX_OVERRIDE(CreateDepthState);
    ORVAN_GFX_OVERRIDE(CreateStencilState);
    ORVAN_GFX_OVERRIDE(CreateRasterState);
    ORVAN_GFX_OVERRIDE(CreateTextureCombiners);
    ORVAN_GFX_OVERRIDE(DeleteTextureCombiners);
    ORVAN_GFX_OVERRIDE(SetTextureTransform);
    ORVAN_GFX_OVERRIDE(UnitNeedsTextureMatrix);
    ORVAN_GFX_OVERRIDE(UnitNeedsTexGen);
    ORVAN_GFX_OVERRIDE(AnyUnitNeedsTextureMatrix);
    ORVAN_GFX_OVERRIDE(AnyUnitNeedsTexGen);
    ORVAN_GFX_OVERRIDE(SetShadersMainThread);
    ORVAN_GFX_OVERRIDE(IsShaderActive);
    ORVAN_GFX_OVERRIDE(SetShadersThreadable);
    ORVAN_GFX_OVERRIDE(DisableLights);
    ORVAN_GFX_OVERRIDE(SetLight);
    ORVAN_GFX_OVERRIDE(SetAmbient);
    ORVAN_GFX_OVERRIDE(EnableFog);
    ORVAN_GFX_OVERRIDE(DisableFog);
    ORVAN_GFX_OVERRIDE(CreateVBO);
    ORVAN_GFX_OVERRIDE(DeleteVBO);
    ORVAN_GFX_OVERRIDE(GetDynamicVBO);
    ORVAN_GFX_OVERRIDE(CreateRenderColorSurface);
    ORVAN_GFX_OVERRIDE(CreateRenderDepthSurface);
    ORVAN_GFX_OVERRIDE(DestroyRenderSurface);
    ORVAN_GFX_OVERRIDE(SetRenderTargets);
    ORVAN_GFX_OVERRIDE(GetActiveRenderColorSurface);
    ORVAN_GFX_OVERRIDE(GetActiveRenderDepthSurface);
    ORVAN_GFX_OVERRIDE(IsReadyToBeginFrame);
    ORVAN_GFX_OVERRIDE(BeginFrame);
    ORVAN_GFX_OVERRIDE(EndFrame);
    ORVAN_GFX_OVERRIDE(IsValidState);
    ORVAN_GFX_OVERRIDE(CaptureScreenshot);
    ORVAN_GFX_OVERRIDE(ResetDynamicResources);
    ORVAN_GFX_OVERRIDE(IsCombinerSupported);

    GfxDeviceStateCache& GetStateCache() { return m_Cache; }
    const GfxFogParams& GetFog() const { return m_Cache.fog; }
    void SetValidState(bool valid) { m_ValidState = valid; }

protected:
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

inline bool GfxDeviceStateBase::GetSRGBWrite() { return m_Cache.sRGBWrite; }
inline void GfxDeviceStateBase::SetSRGBWrite(bool enable) { m_Cache.sRGBWrite = enable; }
inline void GfxDeviceStateBase::SetWireframe(bool enable) { m_Cache.wireframe = enable; }
inline bool GfxDeviceStateBase::GetWireframe() const { return m_Cache.wireframe; }
inline void GfxDeviceStateBase::SetWorldMatrix(const float* matrix) { m_Cache.SetWorldMatrix(matrix); }
inline void GfxDeviceStateBase::SetViewMatrix(const float* matrix) {
    m_Cache.SetViewMatrix(m_BuiltinParamValues, matrix);
}
inline void GfxDeviceStateBase::GetWorldViewMatrix(Matrix4x4f& out) {
    m_Cache.GetWorldViewMatrix(m_BuiltinParamValues, out);
}
inline void GfxDeviceStateBase::GetWorldMatrix(Matrix4x4f& out) const { out = m_Cache.GetWorldMatrix(); }
inline void GfxDeviceStateBase::GetViewMatrix(Matrix4x4f& out) const {
    out = m_BuiltinParamValues.GetMatrixParam(kShaderMatView);
}
inline void GfxDeviceStateBase::GetDeviceProjectionMatrix(Matrix4x4f& out) const { out = m_Cache.GetProjectionAsSet(); }
inline void GfxDeviceStateBase::GetProjectionMatrix(Matrix4x4f& out) const {
    out = m_BuiltinParamValues.GetMatrixParam(kShaderMatProj);
}
inline void GfxDeviceStateBase::SetViewport(const RectInt& rect) { m_Cache.viewport = rect; }
inline RectInt GfxDeviceStateBase::GetViewport() const { return m_Cache.viewport; }
inline void GfxDeviceStateBase::SetScissorRect(const RectInt& rect) { m_Cache.SetScissorRect(rect); }
inline void GfxDeviceStateBase::DisableScissor() { m_Cache.DisableScissor(); }
inline bool GfxDeviceStateBase::IsScissorEnabled() const { return m_Cache.IsScissorEnabled(); }
inline RectInt GfxDeviceStateBase::GetScissorRect() const { return m_Cache.scissor; }
inline void GfxDeviceStateBase::SetTextureTransform(int unit, TextureDimension, int texGen, bool, const float*) {
    m_Cache.SetTextureUnitGeneration(unit, texGen);
}
inline bool GfxDeviceStateBase::UnitNeedsTextureMatrix(int unit) const { return m_Cache.UnitNeedsTextureMatrix(unit); }
inline bool GfxDeviceStateBase::UnitNeedsTexGen(int unit) const { return m_Cache.UnitNeedsTexGen(unit); }
inline bool GfxDeviceStateBase::AnyUnitNeedsTextureMatrix() const { return m_Cache.AnyUnitNeedsTextureMatrix(); }
inline bool GfxDeviceStateBase::AnyUnitNeedsTexGen() const { return m_Cache.AnyUnitNeedsTexGen(); }
inline void GfxDeviceStateBase::SetShadersMainThread(GpuProgram* const programs[kShaderTypeCount],
                                                     const ShaderPropertySource* props) {
    GfxThreadableDevice::SetShadersMainThread(programs, props);
}
inline bool GfxDeviceStateBase::IsShaderActive(ShaderType stage) const { return m_Cache.IsShaderActive(stage); }
inline void GfxDeviceStateBase::SetShadersThreadable(GpuProgram* const programs[kShaderTypeCount],
                                                     const GpuProgramParameters* const*, const uint8_t* const*) {
    m_Cache.SetActiveStages(programs);
}
inline void GfxDeviceStateBase::DisableLights(int first) {
    GfxDeviceStateCache::DisableLights(m_BuiltinParamValues, first);
}
inline void GfxDeviceStateBase::SetLight(int light, const GfxVertexLight& data) {
    GfxDeviceStateCache::SetLight(m_BuiltinParamValues, light, data);
}
inline void GfxDeviceStateBase::EnableFog(const GfxFogParams& fog) { m_Cache.fog = fog; }
inline DynamicVBO& GfxDeviceStateBase::GetDynamicVBO() { return m_DynamicVBO; }
inline RenderSurfaceHandle GfxDeviceStateBase::GetActiveRenderDepthSurface() const { return m_ActiveDepth; }
inline bool GfxDeviceStateBase::IsReadyToBeginFrame() { return true; }
inline void GfxDeviceStateBase::BeginFrame() { SetInsideFrame(true); }
inline void GfxDeviceStateBase::EndFrame() { SetInsideFrame(false); }
inline bool GfxDeviceStateBase::IsValidState() { return m_ValidState; }
inline bool GfxDeviceStateBase::IsCombinerSupported(const TextureCombinerStage&) { return true; }

// Whether the state base answers a pure operation of the list itself.
#define ORVAN_GFX_STATE_BASE_ANSWERS(name) \
    std::is_same_v<decltype(&GfxDeviceStateBase::name), GfxDeviceSignature::name GfxDeviceStateBase::*>

// What a device on the state base does for a row it has no behaviour of its
// own for: the state base's (or, for a Base row, the interface's), else
// nothing and a value-initialised result.
#define ORVAN_GFX_STATE_OR_NOTHING_Base(ret, name, args) GfxDeviceStateBase::name args
#define ORVAN_GFX_STATE_OR_NOTHING_Device(ret, name, args) \
    [&](auto& orvanSelf) -> ret {                           \
        if constexpr (ORVAN_GFX_STATE_BASE_ANSWERS(name))   \
            return orvanSelf.GfxDeviceStateBase::name args; \
        else                                                \
            return GfxNullResult<ret>();                    \
    }(*this)
#define ORVAN_GFX_STATE_OR_NOTHING(impl, ret, name, args) ORVAN_GFX_STATE_OR_NOTHING_##impl(ret, name, args)
