#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GLES/ConstantBuffersGLES.h"
#include "Runtime/GfxDevice/GLES/DeviceStateGLES.h"
#include "Runtime/GfxDevice/GfxDevice.h"

class FixedFunctionProgramCacheGLES;

// What the OpenGL ES devices do alike over their state block (State derives
// from DeviceStateGLES and has an `immediate` member with vertices, current
// and type): the state objects, transforms, fixed-function values, combiners,
// programs, the immediate-mode vertex and frames, plus the steps the devices'
// own clears, blending, texture binding and deletion share. Every setter
// compares with its cache before it calls GL. The devices keep render
// targets, texture uploads, buffers and drawing. The member definitions are
// in GfxDeviceGLESBase.inl, instantiated once per device.
template <class State>
class GfxDeviceGLESBase : public GfxThreadableDevice {
public:
    // --- Lifetime and state
    void EndPluginEvent() override { InvalidateState(); }
    void SetMaxBufferedFrames(int frames) override { m_MaxBufferedFrames = frames; }
    void SetInvertProjectionMatrix(bool) override {}

    DeviceBlendState* CreateBlendState(const GfxBlendState& state) override;
    DeviceDepthState* CreateDepthState(const GfxDepthState& state) override;
    DeviceStencilState* CreateStencilState(const GfxStencilState& state) override;
    DeviceRasterState* CreateRasterState(const GfxRasterState& state) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetSRGBWrite(bool) override {}
    bool GetSRGBWrite() override { return false; }
    void SetRevertBackfacing(bool enable) override;
    void SetWireframe(bool) override {}
    bool GetWireframe() const override { return false; }

    // --- Transforms
    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    void GetWorldViewMatrix(Matrix4x4f& out) override;
    void GetWorldMatrix(Matrix4x4f& out) const override { out = m_State.worldMatrix; }
    void GetViewMatrix(Matrix4x4f& out) const override;
    void GetDeviceProjectionMatrix(Matrix4x4f& out) const override { out = m_State.projectionMatrix; }
    void GetProjectionMatrix(Matrix4x4f& out) const override { out = m_State.projectionMatrix; }
    void SetNormalizationAndBackface(int normalization, bool backface) override;

    // --- Fixed function, lights and fog
    void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4],
                     float shininess) override;
    void SetColor(const float color[4]) override;
    void DisableLights(int startLight) override;
    void SetLight(int light, const GfxVertexLight& data) override;
    void SetAmbient(const float ambient[4]) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;

    // --- Scissor
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_State.scissorEnabled == 1; }

    // --- Combiners and texture transforms
    TextureCombinersHandle CreateTextureCombiners(int count, const TextureCombinerStage* stages,
                                                  const ShaderPropertySource* props) override;
    void DeleteTextureCombiners(TextureCombinersHandle& combiners) override;
    void SetTextureCombiners(TextureCombinersHandle combiners, const ShaderPropertySource* props) override;
    void SetTextureCombinersThreadable(TextureCombinersHandle combiners, const TexEnvData* textures,
                                       const Vector4f* colors) override;
    void SetTextureTransform(int unit, TextureDimension dim, int texGen, bool identity,
                             const float matrix[16]) override;
    void SetTextureName(TextureID, const char*) override {}
    bool UnitNeedsTextureMatrix(int unit) const override;
    bool UnitNeedsTexGen(int unit) const override;
    bool AnyUnitNeedsTextureMatrix() const override;
    bool AnyUnitNeedsTexGen() const override;

    // --- Programs
    bool IsShaderActive(ShaderType) const override { return m_State.program != nullptr; }
    // Sub-programs belong to the shader system, which frees their GPU
    // programs through DeleteGpuProgram.
    void DestroySubProgram(Tintwork::SubProgram*) override {}
    void SetShadersThreadable(GpuProgram* const programs[kShaderTypeCount],
                              const GpuProgramParameters* const params[kShaderTypeCount],
                              const uint8_t* const paramsBuffer[kShaderTypeCount]) override;
    void PrepareProgramFogVariant(GpuProgram& program, int fogMode) override;

    // --- Surfaces and native textures
    void SetSurfaceFlags(RenderSurfaceHandle, uint32_t, uint32_t) override {}
    intptr_t GetNativeTexturePointer(TextureID texture) override { return intptr_t(texture.m_ID); }
    void RegisterNativeTexture(TextureID texture, intptr_t nativeTex) override;
    intptr_t GetNativeTexturePointerForID(TextureID texture) override;
    intptr_t GetNativeTextureID(TextureID texture) override;
    void SetNativeTextureObject(TextureID, void*) override {}

    // --- Frames and threads
    bool IsReadyToBeginFrame() override { return true; }
    void PresentFrame() override;
    bool IsValidState() override { return true; }
    bool HandleInvalidState() override;
    void FinishRendering() override;
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;
    void SetRunsOnWorkerThread(bool) override {}
    bool IsCombinerSupported(const TextureCombinerStage&) override { return true; }

    // --- Immediate mode: the vertex in progress (State::immediate: vertices,
    // current, type); the devices draw and fill all coordinates themselves.
    void ImmediateBegin(GfxPrimitiveType type) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;

    // --- Used by the buffers, surfaces and tests
    State& GetState() { return m_State; }
    const State& GetState() const { return m_State; }
    // Records the topology of the draw in progress for the fixed-function key.
    void SetCurrentPrimitiveType(int type) { m_State.primitiveType = type; }
    void SetPerVertexColor(bool present) { m_State.perVertexColor = present ? 1 : 0; }
    // Makes the texture unit active through the cache.
    void ActivateTextureUnit(int unit);

protected:
    // The construction steps both devices share once their state is
    // invalidated: the renderer type, OpenGL texture coordinates, no
    // half-texel offset and no current blend, stencil or raster state.
    void SetUpRendererGLES(GfxDeviceRenderer renderer);
    void ApplyFrontFace();
    void SetColorMask(int mask);

    // The texture's GL name deleted, every unit's cache that held it reset
    // and the ID forgotten; with takeSpareName a fresh name is taken at once
    // so that a driver handing the deleted name out again cannot alias stale
    // bindings with the next texture.
    void DeleteTextureGLES(TextureID texture, bool takeSpareName);
    // The clear values and states set for a clear of the flags (colour only
    // when the target has colour); returns the GL clear bits.
    uint32_t PrepareClearGLES(uint32_t flags, bool targetHasColor, const float color[4], float depth, int stencil);
    // The GL name bound to the active unit's target (when it has one) and
    // recorded with the dimension in the unit's cache.
    void BindTextureUnitGLES(int unit, uint32_t name, TextureDimension dim, uint32_t target);

    // A blend description in GL values: factors, equations and whether
    // blending is off (one, zero for colour and alpha).
    struct BlendGLES {
        int src, dst, srcA, dstA, op, opA;
        bool off;
    };
    static BlendGLES TranslateBlendGLES(const GfxBlendState& d);
    // The state object's description when it or the reference differs from
    // the current ones (it becomes current); null when there is nothing to do.
    const GfxBlendState* ChangeBlendStateGLES(const DeviceBlendState* state, float alphaRef);
    // Blending on with the factors and equations (min and max only where
    // supported), or off; through the cache.
    void ApplyBlendGLES(const BlendGLES& blend);
    // The vendor alpha test where there is one; the function and reference
    // cached either way.
    void ApplyAlphaTestGLES(int function, float alphaRef);
    // The fixed-function vectors set, the state's program from the cache made
    // current with its built-in matrices.
    void PrepareFixedFunction(FixedFunctionProgramCacheGLES& cache);
    // The per-draw matrices a program's parameters ask for; those of a
    // uniform block go to the block's shadow copy.
    void UploadBuiltinMatrices(const GpuProgramParameters& params);

    State m_State;
    ConstantBuffersGLES m_ConstantBuffers;
};
