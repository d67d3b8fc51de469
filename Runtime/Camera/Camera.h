#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Plane.h"
#include "Runtime/Core/Math/Ray.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Camera/BitField.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/MaterialServices.h"
#include "Runtime/Graphics/RenderTexture.h"

class CullResults;
struct CullingOptions;
class IntermediateRendererList;
struct ImageFilter;
struct RenderLoop;
struct SceneCullingParameters;

// The component that looks at the scene: its view and projection (computed
// lazily while implicit), its viewport on the screen or a render texture,
// clear mode and background, culling mask and per-layer cull distances,
// rendering path and HDR choice, and the per-camera objects rendering needs
// (render loop, one-frame renderers). Main thread only.
class Camera : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(Camera, Behaviour)
    ORVAN_DECLARE_TRANSFER

public:
    enum ClearMode : uint32_t {
        kClearSkybox = 1,
        kClearSolidColor = 2,
        kClearDepthOnly = 3,
        kClearNothing = 4,
    };
    enum RenderingPath : int {
        kRenderPathUsePlayerSettings = -1,
        kRenderPathVertexLit = 0,
        kRenderPathForward = 1,
        kRenderPathPrepass = 2,
    };
    enum DepthTextureMode : int {
        kDepthTexDepthBit = 1,
        kDepthTexDepthNormalsBit = 2,
    };
    // Flags of Render (and of the render set-up).
    enum RenderFlag : int {
        kRenderFlagForced = 0x01,
        kRenderFlagSetRenderTarget = 0x02,
        kRenderFlagPrepareImageFilters = 0x04,
        kRenderFlagStandalone = 0x08,
        kRenderFlagSetRenderTargetFinal = 0x10,
        kRenderFlagDontRenderImageFilters = 0x20,  // replacement render
        kRenderFlagKeepIntermediateRenderers = 0x40,
    };

    Camera(MemoryLabel label, ObjectCreationMode mode);
    // Hands the temporary depth textures back, frees the one-frame renderers
    // and the render loop.
    ~Camera() override;

    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    static void InitializeClass();
    static void CleanupClass();

    // The window size changed (the render manager).
    void WindowSizeHasChanged();

    // --- Properties; each setter is what the script property calls
    float GetFov() const { return m_FieldOfView; }
    void SetFov(float degrees);
    float GetNear() const { return m_NearClip; }
    void SetNear(float distance);
    float GetFar() const { return m_FarClip; }
    void SetFar(float distance);
    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size);
    bool GetOrthographic() const { return m_Orthographic; }
    void SetOrthographic(bool orthographic);
    float GetAspect() const { return m_Aspect; }
    // Makes the aspect explicit.
    void SetAspect(float aspect);
    // Back to the pixel viewport's width / height (1 for a height of 0).
    void ResetAspect();
    const Rectf& GetNormalizedViewportRect() const { return m_NormalizedViewPortRect; }
    void SetNormalizedViewportRect(const Rectf& rect);
    float GetDepth() const { return m_Depth; }
    // Re-files the camera by its new depth when it is filed.
    void SetDepth(float depth);
    const ColorRGBAf& GetBackgroundColor() const { return m_BackGroundColor; }
    void SetBackgroundColor(const ColorRGBAf& color) { m_BackGroundColor = color; }
    uint32_t GetClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(int flags) { m_ClearFlags = uint32_t(flags); }
    uint32_t GetCullingMask() const { return m_CullingMask.m_Bits; }
    void SetCullingMask(int mask) { m_CullingMask.m_Bits = uint32_t(mask); }
    uint32_t GetEventMask() const { return m_EventMask; }
    void SetEventMask(int mask) { m_EventMask = uint32_t(mask); }
    int GetRenderingPath() const { return m_RenderingPath; }
    void SetRenderingPath(int path) { m_RenderingPath = path; }
    int GetTransparencySortMode() const { return m_TransparencySortMode; }
    void SetTransparencySortMode(int mode) { m_TransparencySortMode = mode; }
    // World units per second, measured from the camera's movement between
    // its renders; the next render measures it again.
    Vector3f GetVelocity() const { return m_Velocity; }
    void SetVelocity(const Vector3f& velocity) { m_Velocity = velocity; }
    int GetDepthTextureMode() const { return m_DepthTextureMode; }
    void SetDepthTextureMode(int mode) { m_DepthTextureMode = mode; }
    bool GetHDR() const { return m_HDR; }
    void SetHDR(bool hdr) { m_HDR = hdr; }
    bool GetOcclusionCulling() const { return m_OcclusionCulling; }
    void SetOcclusionCulling(bool occlusion) { m_OcclusionCulling = occlusion; }
    uint32_t GetTargetDisplay() const { return m_TargetDisplay; }
    void SetTargetDisplay(uint32_t display) { m_TargetDisplay = display; }
    float GetStereoSeparation() const { return m_StereoSeparation; }
    void SetStereoSeparation(float separation) { m_StereoSeparation = separation; }
    float GetStereoConvergence() const { return m_StereoConvergence; }
    void SetStereoConvergence(float convergence) { m_StereoConvergence = convergence; }
    const float* GetLayerCullDistances() const { return m_LayerCullDistances; }
    void SetLayerCullDistances(const float distances[32]);
    bool GetLayerCullSpherical() const { return m_LayerCullSpherical; }
    void SetLayerCullSpherical(bool spherical) { m_LayerCullSpherical = spherical; }
    PPtr<Shader> GetReplacementShader() const { return m_ReplacementShader; }
    const EngineString& GetReplacementTag() const { return m_ReplacementTag; }
    void SetReplacementShader(PPtr<Shader> shader, const char* tag);

    // Explicit until the implicit matrices are restored.
    void SetWorldToCameraMatrix(const Matrix4x4f& matrix);
    // Also the culling projection when it is not oblique.
    void SetProjectionMatrix(const Matrix4x4f& matrix);
    // Back to the matrices derived from the camera's fields.
    void ResetWorldToCameraMatrix();
    void ResetProjectionMatrix();

    // The part of the camera's view (0 to 1 across and up its viewport)
    // whose pixels are read afterwards. A renderer whose bounds lie wholly
    // outside it is culled as ever (it stays visible, its scripts are told)
    // but not drawn. Kept until reset.
    void SetDrawnRegion(const Rectf& region);
    void ResetDrawnRegion() { m_HasDrawnRegion = false; }
    bool HasDrawnRegion() const { return m_HasDrawnRegion; }
    const Rectf& GetDrawnRegion() const { return m_DrawnRegion; }

    // --- Targets
    // Null when the reference does not resolve.
    RenderTexture* GetTargetTexture() const { return m_TargetTexture.Get(); }
    PPtr<RenderTexture> GetTargetTexturePPtr() const { return m_TargetTexture; }
    // Null draws to the device's back buffer; re-files the camera.
    void SetTargetTexture(RenderTexture* texture);
    void SetTargetBuffers(RenderTexture* texture, int colorCount, const RenderSurfaceHandle* colors,
                          RenderSurfaceHandle depth, RenderTexture* const* owners);
    int GetTargetColorBufferCount() const { return m_TargetColorBufferCount; }
    RenderSurfaceHandle GetTargetColorBuffer(int index) const { return m_TargetColorBuffer[index]; }
    RenderSurfaceHandle GetTargetDepthBuffer() const { return m_TargetDepthBuffer; }
    RenderTexture* GetCurrentTargetTexture() const { return m_CurrentTargetTexture.Get(); }
    void SetCurrentTargetTexture(RenderTexture* texture) { m_CurrentTargetTexture = PPtr<RenderTexture>(texture); }
    // Whether this render draws in HDR (set up by SetupRender).
    bool GetUsingHDR() const { return m_UsingHDR; }

    // --- Image filters (script components with an image callback)
    void AddImageFilter(const ImageFilter& filter);
    void RemoveImageFilter(const ImageFilter& filter);

    // --- Matrices and derived values
    const Matrix4x4f& GetWorldToCameraMatrix() const;
    const Matrix4x4f& GetProjectionMatrix() const;
    const Matrix4x4f& GetWorldToClipMatrix() const;
    // The inverse of the world-to-camera matrix, inverted again only when
    // that matrix changed.
    const Matrix4x4f& GetCameraToWorldMatrix() const;
    // The inverse of GetWorldToClipMatrix (worked out again only when that
    // matrix changed).
    const Matrix4x4f& GetClipToWorldMatrix() const;
    Vector3f GetPosition() const;
    float GetProjectionNear() const;
    float GetProjectionFar() const;
    // In pixels; clipped to the target.
    Rectf GetPixelViewportRect(bool zeroOrigin = false) const;
    bool IsValidToRender() const;
    int CalculateRenderingPath() const;
    bool CalculateUsingHDR() const;
    bool GetStereoEnabled() const;
    // The render settings' skybox (a camera's own skybox component joins
    // here with the skybox).
    PPtr<Material> GetSkyboxMaterial() const;
    bool NeedsIntermediateTarget() const;
    int GetTargetAntiAliasing() const;
    bool ImageEffectsGrabBackBuffer(bool needsIntermediate) const;

    // --- Culling parameters
    void CalculateCullingParameters(SceneCullingParameters& out) const;
    // Replaces the near and far planes with exact ones from the camera's
    // position and axis (far at farDistance) unless the view is explicit and
    // `force` is false; returns the far-plane base.
    float CalculateNearFarPlanes(Plane planes[6], float farDistance, bool force) const;
    // The camera's part of the parameters around the given planes (at most
    // ten), without layer culling.
    void SetupSceneCullingParameters(const Plane* planes, int planeCount, SceneCullingParameters& out) const;
    void CalculateProjectionWithNearFar(Matrix4x4f& out, float nearPlane, float farPlane) const;
    void CalculateCustomProjection(Matrix4x4f& out, float nearPlane) const;

    // --- Coordinate conversions
    Vector3f WorldToScreenPoint(const Vector3f& world, bool* ok = nullptr) const;
    Vector3f WorldToViewportPoint(const Vector3f& world) const;
    Vector3f ScreenToViewportPoint(const Vector3f& screen) const;
    Vector3f ScreenToWorldPoint(const Vector3f& screen) const;
    Vector3f ViewportToWorldPoint(const Vector3f& viewport) const;
    Ray ScreenPointToRay(float x, float y) const;
    Vector3f ViewportToCameraPoint(const Vector3f& viewport) const;
    float CalculateFarPlaneWorldSpaceLength() const;

    // --- The frame (the render manager, the stereo and standalone renders)
    // Culls with lights and shadow casters (and occlusion when asked for).
    void Cull(CullResults& results);
    // Forced, for a render outside the render manager; a replacement shader
    // with its tag replaces the camera's own.
    void CullWithFlags(Shader* replacementShader, const char* replacementTag, CullResults& results);
    // The cull proper; the results stay invalid when the camera may not cull.
    void CustomCull(const CullingOptions& options, CullResults& results);
    // Fills the results' inputs: node lists, culling parameters, flags.
    void PrepareCullingParameters(const CullingOptions& options, int renderingPath, CullResults& results);
    // Renders valid results (RenderFlag bits).
    void Render(CullResults& results, int renderFlags);
    // Draws the screen-space GUI elements through the enabled GUI layer
    // (class 92) of the camera's game object, if it has one.
    void RenderGUILayer();
    // What draws a GUI layer: installed by the GUI module, null without it.
    using GUILayerRenderFunction = void (*)(Behaviour& layer);
    // The function installed before.
    static GUILayerRenderFunction SetGUILayerRenderFunction(GUILayerRenderFunction function);
    // Lens flares (when the game object has an enabled flare layer), then the
    // render manager's "OnRenderObject" scripts.
    void RenderFlaresAndRenderObjects();
    // Draws the flares for a camera; installed by the lens-flare manager,
    // none draws no flares.
    using FlareRenderFunction = void (*)(Camera& camera);
    // The function installed before.
    static FlareRenderFunction SetFlareRenderFunction(FlareRenderFunction function);
    // Draws the view; null runs the camera's render loop.
    using RenderFunction = void (*)(Camera& camera, RenderLoop& loop, CullResults& results);
    // "OnPreRender", the render function, "OnPostRender".
    void DoRender(CullResults& results, RenderFunction renderFunction, int renderFlags);
    // Targets, viewport, matrices and the camera's shader values on the device.
    void SetupRender(int renderFlags);
    void RenderStereo(int renderFlags);
    // Clears the current target by the clear mode (only its colour part
    // with `colorOnly`).
    void Clear(bool colorOnly = false);
    // Clears the rect of the current target with the bits (1 colour, 2
    // depth, 4 stencil).
    void ClearRect(const Rectf& rect, uint32_t clearBits, const ColorRGBAf& color);
    // The clear bits of the clear mode.
    uint32_t GetClearBits() const;
    // Draws the render settings' skybox when the clear mode is skybox.
    void RenderSkybox();
    // A complete render outside the render manager (script Camera.Render):
    // the render state of whatever was rendering is saved and restored.
    void StandaloneRender(int renderFlags, Shader* replacementShader, const char* replacementTag);
    // The camera becomes current and sets up its targets and matrices.
    void SetupStandaloneRender();
    // The rect of the current target drawn into, in pixels.
    Rectf GetCurrentTargetRect() const;
    bool IsRendering() const { return m_IsRendering; }
    bool IsCulling() const { return m_IsCulling; }

    RenderLoop& GetRenderLoop() { return *m_RenderLoop; }
    IntermediateRendererList& GetIntermediateRenderers() { return *m_IntermediateRenderers; }

    // The lazy state, for tests.
    bool IsWorldToCameraDirty() const { return m_DirtyWorldToCameraMatrix; }
    bool IsProjectionDirty() const { return m_DirtyProjectionMatrix; }
    bool IsWorldToClipDirty() const { return m_DirtyWorldToClipMatrix; }
    bool IsImplicitAspect() const { return m_ImplicitAspect; }
    const Matrix4x4f& GetCullingProjectionMatrix() const { return m_CullingProjectionMatrix; }

    // "OnTransformChanged": the view and world-to-clip must be recomputed.
    void OnTransformChanged();

private:
    void MarkProjectionDirty() { m_DirtyProjectionMatrix = m_DirtyWorldToClipMatrix = true; }
    void ResetAspectIfImplicit() {
        if (m_ImplicitAspect) ResetAspect();
    }
    void RefileInRenderManager();
    void CleanupDepthTextures();
    // The soft-particle keyword and the camera's depth textures for this render.
    void UpdateDepthTextures(CullResults& results);
    // Draws the visible objects with the shader into a new temporary texture
    // of the slot and publishes it globally; nothing without a shader.
    void RenderDepthTexture(CullResults& results, PPtr<RenderTexture>& slot, RenderTextureFormat format,
                            Shader* shader, const ColorRGBAf& clearColor, int propertyID);
    // Makes the current target (or the camera's stored surfaces) the
    // device's targets; the active colour surface.
    RenderSurfaceHandle SetActiveTargets(RenderTexture* currentTarget);
    void LogHDRWarnings() const;
    bool ComputeScreenRect(Rectf& rounded) const;

    mutable Matrix4x4f m_WorldToCameraMatrix;
    mutable Matrix4x4f m_ProjectionMatrix;
    mutable Matrix4x4f m_WorldToClipMatrix;
    // An inverse kept with the matrix it inverts, worked out again when that
    // matrix is another: keyed on the matrix itself, so every way it changes
    // (the transform, a matrix set from outside, a stereo eye) is seen.
    struct KeptInverse {
        Matrix4x4f inverse;
        Matrix4x4f source;
        bool has = false;
        const Matrix4x4f& Of(const Matrix4x4f& matrix);
    };
    mutable KeptInverse m_CameraToWorld;  // of the world-to-camera matrix
    mutable KeptInverse m_ClipToWorld;    // of the world-to-clip matrix
    Matrix4x4f m_CullingProjectionMatrix;
    RenderLoop* m_RenderLoop = nullptr;
    PPtr<RenderTexture> m_TargetTexture;
    RenderSurfaceHandle m_TargetColorBuffer[4];
    int m_TargetColorBufferCount = 1;
    RenderSurfaceHandle m_TargetDepthBuffer;
    PPtr<RenderTexture> m_TargetBuffersOriginatingRT[4];
    PPtr<RenderTexture> m_DepthTexture;
    PPtr<RenderTexture> m_DepthNormalsTexture;
    PPtr<RenderTexture> m_CurrentTargetTexture;
    uint32_t m_TargetDisplay = 0;
    PPtr<Shader> m_ReplacementShader;
    EngineString m_ReplacementTag;
    IntermediateRendererList* m_IntermediateRenderers = nullptr;
    uint32_t m_ClearFlags = kClearSkybox;
    ColorRGBAf m_BackGroundColor;
    Rectf m_NormalizedViewPortRect;
    Rectf m_DrawnRegion;
    BitField m_CullingMask{0xFFFFFFFFu};
    uint32_t m_EventMask = 0xFFFFFFFFu;
    float m_Depth = 0.f;
    Vector3f m_Velocity{0.f, 0.f, 0.f};
    Vector3f m_LastPosition{0.f, 0.f, 0.f};
    float m_OrthographicSize = 5.f;
    float m_FieldOfView = 60.f;
    float m_NearClip = 0.3f;
    float m_FarClip = 1000.f;
    int m_RenderingPath = kRenderPathUsePlayerSettings;
    float m_LayerCullDistances[32] = {};
    float m_Aspect = 1.f;
    int m_TransparencySortMode = 0;
    int m_TargetCubeFace = -1;
    int m_DepthTextureMode = 0;
    mutable bool m_DirtyWorldToCameraMatrix = true;
    mutable bool m_DirtyProjectionMatrix = true;
    mutable bool m_DirtyWorldToClipMatrix = true;
    bool m_ImplicitWorldToCameraMatrix = true;
    bool m_ImplicitProjectionMatrix = true;
    bool m_ImplicitCullingProjectionMatrix = true;
    bool m_ImplicitAspect = true;
    bool m_Orthographic = false;
    bool m_OcclusionCulling = true;
    bool m_LayerCullSpherical = false;
    bool m_HasDrawnRegion = false;
    bool m_HDR = false;
    bool m_UsingHDR = false;
    bool m_IsRendering = false;
    bool m_IsCulling = false;
    float m_StereoSeparation = 0.022f;
    float m_StereoConvergence = 10.f;
};

// While a hook is set, Cull, Render and RenderStereo report to it instead
// of culling and rendering (tests watch the render manager's order with it).
enum class CameraFrameStep { kCull, kRender, kRenderStereo };
using CameraFrameHook = void (*)(Camera& camera, CameraFrameStep step, CullResults* results, int renderFlags);
// Null: the steps cull and render.
void SetCameraFrameHook(CameraFrameHook hook);

// Draws a mesh for one frame: for the camera only when one is given, else
// for every camera. The local bounds are the mesh's (a zero box without one).
class Mesh;
void DrawMeshIntermediate(const Matrix4x4f& matrix, Mesh* mesh, PPtr<Material> material, int layer, bool castShadows,
                          bool receiveShadows, int subMeshIndex, Camera* camera);
