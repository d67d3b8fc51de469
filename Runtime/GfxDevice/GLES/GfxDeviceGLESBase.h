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
    ORVAN_GFX_OVERRIDE(EndPluginEvent);
    ORVAN_GFX_OVERRIDE(SetMaxBufferedFrames);
    ORVAN_GFX_OVERRIDE(SetInvertProjectionMatrix);

    ORVAN_GFX_OVERRIDE(CreateBlendState);
    ORVAN_GFX_OVERRIDE(CreateDepthState);
    ORVAN_GFX_OVERRIDE(CreateStencilState);
    ORVAN_GFX_OVERRIDE(CreateRasterState);
    ORVAN_GFX_OVERRIDE(SetRasterState);
    ORVAN_GFX_OVERRIDE(SetDepthState);
    ORVAN_GFX_OVERRIDE(SetStencilState);
    ORVAN_GFX_OVERRIDE(SetSRGBWrite);
    ORVAN_GFX_OVERRIDE(GetSRGBWrite);
    ORVAN_GFX_OVERRIDE(SetRevertBackfacing);
    ORVAN_GFX_OVERRIDE(SetWireframe);
    ORVAN_GFX_OVERRIDE(GetWireframe);

    // --- Transforms
    ORVAN_GFX_OVERRIDE(SetWorldMatrix);
    ORVAN_GFX_OVERRIDE(SetViewMatrix);
    ORVAN_GFX_OVERRIDE(SetProjectionMatrix);
    ORVAN_GFX_OVERRIDE(GetWorldViewMatrix);
    ORVAN_GFX_OVERRIDE(GetWorldMatrix);
    ORVAN_GFX_OVERRIDE(GetViewMatrix);
    ORVAN_GFX_OVERRIDE(GetDeviceProjectionMatrix);
    ORVAN_GFX_OVERRIDE(GetProjectionMatrix);
    ORVAN_GFX_OVERRIDE(SetNormalizationAndBackface);

    // --- Fixed function, lights and fog
    ORVAN_GFX_OVERRIDE(SetFFLighting);
    ORVAN_GFX_OVERRIDE(SetMaterial);
    ORVAN_GFX_OVERRIDE(SetColor);
    ORVAN_GFX_OVERRIDE(DisableLights);
    ORVAN_GFX_OVERRIDE(SetLight);
    ORVAN_GFX_OVERRIDE(SetAmbient);
    ORVAN_GFX_OVERRIDE(EnableFog);
    ORVAN_GFX_OVERRIDE(DisableFog);

    // --- Scissor
    ORVAN_GFX_OVERRIDE(DisableScissor);
    ORVAN_GFX_OVERRIDE(IsScissorEnabled);

    // --- Combiners and texture transforms
    ORVAN_GFX_OVERRIDE(CreateTextureCombiners);
    ORVAN_GFX_OVERRIDE(DeleteTextureCombiners);
    ORVAN_GFX_OVERRIDE(SetTextureCombiners);
    ORVAN_GFX_OVERRIDE(SetTextureCombinersThreadable);
    ORVAN_GFX_OVERRIDE(SetTextureTransform);
    ORVAN_GFX_OVERRIDE(SetTextureName);
    ORVAN_GFX_OVERRIDE(UnitNeedsTextureMatrix);
    ORVAN_GFX_OVERRIDE(UnitNeedsTexGen);
    ORVAN_GFX_OVERRIDE(AnyUnitNeedsTextureMatrix);
    ORVAN_GFX_OVERRIDE(AnyUnitNeedsTexGen);

    // --- Programs
    ORVAN_GFX_OVERRIDE(IsShaderActive);
    // Sub-programs belong to the shader system, which frees their GPU
    // programs through DeleteGpuProgram.
    ORVAN_GFX_OVERRIDE(DestroySubProgram);
    ORVAN_GFX_OVERRIDE(SetShadersThreadable);
    ORVAN_GFX_OVERRIDE(PrepareProgramFogVariant);

    // --- Surfaces and native textures
    ORVAN_GFX_OVERRIDE(SetSurfaceFlags);
    ORVAN_GFX_OVERRIDE(GetNativeTexturePointer);
    ORVAN_GFX_OVERRIDE(RegisterNativeTexture);
    ORVAN_GFX_OVERRIDE(GetNativeTexturePointerForID);
    ORVAN_GFX_OVERRIDE(GetNativeTextureID);
    ORVAN_GFX_OVERRIDE(SetNativeTextureObject);

    // --- Frames and threads
    ORVAN_GFX_OVERRIDE(IsReadyToBeginFrame);
    ORVAN_GFX_OVERRIDE(PresentFrame);
    ORVAN_GFX_OVERRIDE(IsValidState);
    ORVAN_GFX_OVERRIDE(HandleInvalidState);
    ORVAN_GFX_OVERRIDE(FinishRendering);
    ORVAN_GFX_OVERRIDE(AcquireThreadOwnership);
    ORVAN_GFX_OVERRIDE(ReleaseThreadOwnership);
    ORVAN_GFX_OVERRIDE(SetRunsOnWorkerThread);
    ORVAN_GFX_OVERRIDE(IsCombinerSupported);

    // --- Immediate mode: the vertex in progress (State::immediate: vertices,
    // current, type); the devices draw and fill all coordinates themselves.
    ORVAN_GFX_OVERRIDE(ImmediateBegin);
    ORVAN_GFX_OVERRIDE(ImmediateNormal);
    ORVAN_GFX_OVERRIDE(ImmediateColor);
    ORVAN_GFX_OVERRIDE(ImmediateTexCoord);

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
