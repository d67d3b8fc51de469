// One camera's frame: its cull into a CullResults and its render of those
// results (targets, viewport, matrices, messages, the render loop, clears).
#include <algorithm>
#include <cmath>
#include <utility>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/CameraSceneManagers.h"
#include "Runtime/Graphics/LOD/LODRegistry.h"
#include "Runtime/Camera/CullingOptions.h"
#include "Runtime/GfxDevice/ShaderKeywords.h"
#include "Runtime/Camera/Lighting/ShadowCulling.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Camera/ViewportUtility.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTextures.h"
#include "Runtime/Graphics/ColorSpaceConversion.h"
#include "Runtime/Graphics/Culling/CullingScene.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"
#include "Runtime/Graphics/IntermediateRendererList.h"
#include "Runtime/Graphics/Renderer.h"
#include "Runtime/Graphics/MaterialServices.h"

namespace {

CameraFrameHook s_FrameHook = nullptr;

int GetSoftParticlesKeyword() {
    static const int keyword = CreateShaderKeyword("SOFTPARTICLES_ON");
    return keyword;
}

GfxDevice* FindDevice() { return IsGfxDevicePresent() ? &GetGfxDevice() : nullptr; }

// Clears a camera's guard flag on every way out, an exception included.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_Flag(flag) { m_Flag = true; }
    ~FlagScope() { m_Flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_Flag;
};

// On the deferred path a renderer is drawn forward when one of its
// materials has a shader without a deferred pass.
bool MarkForwardOnly(BaseRenderer& renderer) {
    IMaterialServices& materials = GetMaterialServices();
    bool forwardOnly = false;
    for (int i = 0; i < renderer.GetMaterialCount() && !forwardOnly; ++i) {
        Material* material = renderer.GetResolvedMaterial(i);
        Shader* shader = material ? materials.GetMaterialShader(*material) : nullptr;
        forwardOnly = shader && !materials.HasDeferredPass(*shader);
    }
    renderer.SetHasNonDeferredMaterial(forwardOnly);
    return forwardOnly;
}

}  // namespace

void SetCameraFrameHook(CameraFrameHook hook) { s_FrameHook = hook; }

namespace {
ICameraTerrainManager* s_TerrainManager = nullptr;
ICameraCanvasManager* s_CanvasManager = nullptr;
}  // namespace

ICameraTerrainManager* GetCameraTerrainManager() { return s_TerrainManager; }
void SetCameraTerrainManager(ICameraTerrainManager* manager) { s_TerrainManager = manager; }
ICameraCanvasManager* GetCameraCanvasManager() { return s_CanvasManager; }
void SetCameraCanvasManager(ICameraCanvasManager* manager) { s_CanvasManager = manager; }

// --- Cull

void Camera::Cull(CullResults& results) {
    if (s_FrameHook) {
        s_FrameHook(*this, CameraFrameStep::kCull, &results, 0);
        return;
    }
    CullingOptions options;
    options.camera = this;
    options.cullFlags = kCullFlagNeedsLighting | (m_OcclusionCulling ? kCullFlagOcclusionCull : 0);
    CustomCull(options, results);
}

void Camera::CullWithFlags(Shader* replacementShader, const char* replacementTag, CullResults& results) {
    CullingOptions options;
    options.camera = this;
    options.cullFlags = kCullFlagForce | kCullFlagNeedsLighting | (m_OcclusionCulling ? kCullFlagOcclusionCull : 0);
    if (replacementShader) {
        options.replacementShader = replacementShader;
        options.replacementTag = GetMaterialServices().GetShaderTagID(replacementTag ? replacementTag : "");
        options.replacementTagSet = replacementTag && replacementTag[0] != '\0';
    }
    CustomCull(options, results);
}

void Camera::CustomCull(const CullingOptions& options, CullResults& results) {
    if (m_IsCulling) {
        LogMessage("Recursive culling with the same camera is not possible.", 0, __FILE__, __LINE__, kLogError,
                   GetInstanceID(), 0);
        return;
    }
    if (!IsValidToRender()) return;

    // The guard is up before "OnPreCull": a script that culls this camera
    // from there is refused instead of recursing without end.
    FlagScope culling(m_IsCulling);
    // Scripts may move or reconfigure the camera here; everything below
    // reads it afterwards.
    if (Orvan::GameObject* gameObject = GetGameObjectPtr()) gameObject->SendMessage(kOnPreCull);
    const Orvan::GameObject* gameObject = GetGameObjectPtr();
    const bool live = gameObject && gameObject->IsActive() && GetEnabled();
    if (!live && (options.cullFlags & kCullFlagForce) == 0) return;

    if (m_CullingMask.m_Bits != 0)
        if (ICameraTerrainManager* terrains = GetCameraTerrainManager()) terrains->CullAllTerrains(int(m_CullingMask.m_Bits));
    Renderer::UpdateQueuedRenderers();
    GetCullingScene().UpdateDirtyNodes();
    PrepareCullingParameters(options, CalculateRenderingPath(), results);

    if (options.replacementShader) {
        results.replacementShader = options.replacementShader;
        results.replacementTag = options.replacementTag;
        results.replacementTagSet = options.replacementTagSet;
    } else if (Shader* shader = GetMaterialServices().ResolveShader(m_ReplacementShader.GetInstanceID())) {
        results.replacementShader = shader;
        results.replacementTag = GetMaterialServices().GetShaderTagID(m_ReplacementTag.c_str());
        results.replacementTagSet = !m_ReplacementTag.empty();
    }
    if (results.lightAndShadowCulling) {
        if (!results.shadowCullData) results.shadowCullData = ORVAN_NEW(ShadowCullData, kMemCulling);
        SetupShadowCullData(*this, GetPosition(), results.replacementShader, results.replacementTag,
                            results.replacementTagSet, &results.sceneCullParameters, *results.shadowCullData);
        // Casters would be tested against the camera's visibility with
        // occlusion culling.
        if (results.useOcclusionCulling && results.occlusionQueryState)
            results.shadowCullData->visibleResults = &results;
        results.shadowCullData->nodeLists = results.nodeLists;
    }

    CullScene(results.sceneCullParameters, results);
    if (m_HasDrawnRegion) KeepNodesInDrawnRegion(GetWorldToClipMatrix(), m_DrawnRegion, results);
    results.isValid = true;
}

void Camera::SetDrawnRegion(const Rectf& region) {
    m_DrawnRegion = region;
    m_HasDrawnRegion = true;
}

void KeepNodesInDrawnRegion(const Matrix4x4f& worldToClip, const Rectf& region, CullResults& results) {
    // The region's four edges as planes of clip space, x >= left * w and so
    // on, carried into the world by the camera's matrix.
    const float left = 2.f * region.x - 1.f, right = 2.f * (region.x + region.width) - 1.f;
    const float bottom = 2.f * region.y - 1.f, top = 2.f * (region.y + region.height) - 1.f;
    const auto row = [&worldToClip](int r, int c) { return worldToClip.Get(r, c); };
    Plane edges[4];
    const struct {
        int axis;
        float sign, bound;
    } sides[4] = {{0, 1.f, left}, {0, -1.f, right}, {1, 1.f, bottom}, {1, -1.f, top}};
    for (int i = 0; i < 4; ++i) {
        const int a = sides[i].axis;
        const float s = sides[i].sign, b = sides[i].bound;
        edges[i].Set(s * (row(a, 0) - b * row(3, 0)), s * (row(a, 1) - b * row(3, 1)), s * (row(a, 2) - b * row(3, 2)),
                     s * (row(a, 3) - b * row(3, 3)));
        edges[i].Normalize();
    }
    DynamicArray<VisibleNode>& nodes = results.visibleNodes;
    DynamicArray<int>& offsets = results.perObjectLightOffsets;
    DynamicArray<int>& lights = results.perObjectLightIndices;
    const bool withLights = offsets.size() == nodes.size() + 1;
    size_t kept = 0;
    int keptLights = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!IntersectAABBPlanes(nodes[i].transformInfo.worldAABB, edges, 4)) continue;
        if (withLights) {
            const int begin = offsets[i], end = offsets[i + 1];
            offsets[kept] = keptLights;
            for (int l = begin; l < end; ++l) lights[size_t(keptLights++)] = lights[size_t(l)];
        }
        if (kept != i) nodes[kept] = nodes[i];
        ++kept;
    }
    if (kept == nodes.size()) return;
    nodes.Resize(kept);
    if (withLights) {
        offsets[kept] = keptLights;
        offsets.Resize(kept + 1);
        lights.Resize(size_t(keptLights));
    }
}

void Camera::PrepareCullingParameters(const CullingOptions& options, int renderingPath, CullResults& results) {
    CullingScene& scene = GetCullingScene();
    // The level's occlusion data, when it carries some and the camera asks.
    const bool occlusion = (options.cullFlags & kCullFlagOcclusionCull) != 0 && scene.HasOcclusionData();
    const void* occlusionData[2] = {occlusion ? scene.GetOcclusionDatabase() : nullptr, nullptr};
    const int staticCount = scene.HasOcclusionData() ? scene.GetStaticNodeCount() : 0;

    IntermediateRendererList& global = scene.GetGlobalIntermediateRenderers();
    IntermediateRendererList& own = *m_IntermediateRenderers;
    results.nodeLists[kStaticSceneNodes] = {scene.GetBounds(), scene.GetNodes(), staticCount};
    results.nodeLists[kDynamicSceneNodes] = {scene.GetBounds() + staticCount, scene.GetNodes() + staticCount,
                                             scene.GetNodeCount() - staticCount};
    results.nodeLists[kGlobalIntermediateNodes] = {global.GetBounds(), global.GetNodes(), global.GetCount()};
    results.nodeLists[kCameraIntermediateNodes] = {own.GetBounds(), own.GetNodes(), own.GetCount()};
    results.treeRenderers.Resize(0);
    results.treeBounds.Resize(0);
    results.treeNodes.Resize(0);
    if (ICameraTerrainManager* terrains = GetCameraTerrainManager())
        terrains->CollectTreeRenderers(results.treeRenderers, results.treeBounds);
    const size_t treeCount = std::min(results.treeRenderers.size(), results.treeBounds.size());
    results.treeNodes.Resize(treeCount);
    for (size_t i = 0; i < treeCount; ++i) {
        SceneNode node;
        node.renderer = results.treeRenderers[i];
        node.layer = node.renderer ? node.renderer->GetLayer() : 0;
        results.treeNodes[i] = node;
    }
    results.nodeLists[kTreeRendererNodes] = {results.treeBounds.data(), results.treeNodes.data(), int(treeCount)};

    CreateOcclusionQueryState(results, occlusionData, results.nodeLists);
    CalculateCullingParameters(results.sceneCullParameters);

    results.useOcclusionCulling = occlusionData[0] != nullptr || occlusionData[1] != nullptr;
    results.occlusionVisibility[0] = results.occlusionVisibility[1] =
        results.useOcclusionCulling && occlusionData[0] != nullptr;
    results.self = &results;
    results.customData = options.customData;
    results.customValue = options.customValue;
    results.occlusionData[0] = occlusionData[0];
    results.occlusionData[1] = occlusionData[1];
    results.sceneOcclusionQuery = scene.GetOcclusionQuery();
    results.lightAndShadowCulling = (options.cullFlags & kCullFlagNeedsLighting) != 0;

    // Dual lightmaps in forward rendering would clear the flag; the
    // lightmap settings come with the lightmaps.
    results.forwardLightmapFlag = renderingPath == kRenderPathForward;
    if (renderingPath == kRenderPathPrepass) {
        bool anyForwardOnly = false;
        for (int list = 0; list < kCullingNodeListCount; ++list) {
            const CullingNodeList& nodes = results.nodeLists[list];
            for (int i = 0; i < nodes.count && nodes.nodes; ++i)
                if (nodes.nodes[i].renderer && MarkForwardOnly(*nodes.nodes[i].renderer)) anyForwardOnly = true;
        }
        results.needsPerObjectLights = anyForwardOnly;
    } else {
        results.needsPerObjectLights = true;
    }
    results.renderingPath = renderingPath;

    SceneCullingParameters& parameters = results.sceneCullParameters;
    parameters.useOcclusionCulling = occlusion;
    parameters.occlusionQuery = occlusion ? scene.GetOcclusionQuery() : nullptr;
    parameters.portalStates = occlusion ? scene.GetPortalStates() : nullptr;
    parameters.occlusionQueryFlags = 0;

    // The LOD levels this camera shows, one mask per LOD group.
    LODRegistry* lods = GetLODRegistry();
    const int lodCount = lods ? lods->GetEntryCount() : 0;
    results.lodMaskArray.Resize(size_t(lodCount));
    results.lodFadeArray.Resize(size_t(lodCount));
    if (lodCount > 0) {
        CameraLODParameters camera;
        camera.position = parameters.cameraPosition;
        camera.fieldOfView = parameters.fieldOfView;
        camera.orthoSize = parameters.orthoSize;
        camera.isOrthographic = parameters.isOrthographic;
        lods->SelectLevels(camera, results.lodMaskArray.data(), results.lodFadeArray.data());
    }
    results.lodMasks = results.lodMaskArray.data();
    results.lodMaskCount = lodCount;
    parameters.lodMasks = results.lodMasks;
    parameters.lodMaskCount = lodCount;
}

// --- Render

void Camera::Render(CullResults& results, int renderFlags) {
    if (s_FrameHook) {
        s_FrameHook(*this, CameraFrameStep::kRender, &results, renderFlags);
        return;
    }
    if (!IsValidToRender() || !results.isValid) return;
    if (m_IsRendering) {
        LogMessage("Attempting to render from a camera that is currently rendering. Create a copy of the camera "
                   "(Camear.CopyFrom) if you wish to do this.",
                   0, __FILE__, __LINE__, kLogWarning, GetInstanceID(), 0);
        return;
    }
    {
        FlagScope rendering(m_IsRendering);
        const Vector3f position = GetPosition();
        const ITimeManager* time = GetTimeManagerInterface();
        m_Velocity = (position - m_LastPosition) * (time ? time->GetInvDeltaTime() : 0.f);
        m_LastPosition = position;
        if (RenderManager* manager = FindRenderManager()) manager->SetCurrentCamera(this);
        UpdateDepthTextures(results);
        SetupRender(renderFlags | kRenderFlagPrepareImageFilters);
        DoRender(results, nullptr, renderFlags);
        const bool forced = (renderFlags & kRenderFlagForced) != 0;
        if (forced || GetEnabled()) {
            if (!results.replacementShader) RenderFlaresAndRenderObjects();
            RunImageEffects(*m_RenderLoop, m_TargetTexture.Get(), false);
        }
        m_CurrentTargetTexture = m_TargetTexture;
    }
    if ((renderFlags & kRenderFlagDontRenderImageFilters) == 0 && ((renderFlags & kRenderFlagForced) || GetEnabled()))
        RenderGUILayer();
    if ((renderFlags & kRenderFlagKeepIntermediateRenderers) == 0) m_IntermediateRenderers->Clear(0);
    ReleaseTempTextures(*m_RenderLoop);
    CleanupDepthTextures();
}

namespace {
Camera::GUILayerRenderFunction s_GUILayerRender = nullptr;
}

Camera::GUILayerRenderFunction Camera::SetGUILayerRenderFunction(GUILayerRenderFunction function) {
    return std::exchange(s_GUILayerRender, function);
}

namespace {
Camera::FlareRenderFunction s_FlareRender = nullptr;
}

Camera::FlareRenderFunction Camera::SetFlareRenderFunction(FlareRenderFunction function) {
    return std::exchange(s_FlareRender, function);
}

void Camera::RenderFlaresAndRenderObjects() {
    if (Orvan::GameObject* gameObject = GetGameObjectPtr()) {
        auto* layer = static_cast<Behaviour*>(gameObject->FindComponentDerivedFrom(kClassFlareLayer));
        if (s_FlareRender && layer && layer->GetEnabled()) s_FlareRender(*this);
    }
    if (RenderManager* manager = FindRenderManager()) manager->InvokeOnRenderObject();
}

void Camera::RenderGUILayer() {
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (!s_GUILayerRender || !gameObject) return;
    auto* layer = static_cast<Behaviour*>(gameObject->FindComponentDerivedFrom(kClassGUILayer));
    if (layer && layer->GetEnabled()) s_GUILayerRender(*layer);
}

void Camera::DoRender(CullResults& results, RenderFunction renderFunction, int renderFlags) {
    if (!IsValidToRender()) return;
    const bool messages = (renderFlags & kRenderFlagDontRenderImageFilters) == 0;
    if (messages)
        if (Orvan::GameObject* gameObject = GetGameObjectPtr()) gameObject->SendMessage(kOnPreRender);
    if (renderFunction)
        renderFunction(*this, *m_RenderLoop, results);
    else
        RunRenderLoop(*m_RenderLoop, results.renderingPath, results);
    if (messages)
        if (Orvan::GameObject* gameObject = GetGameObjectPtr()) gameObject->SendMessage(kOnPostRender);
    if (GfxDevice* device = FindDevice()) device->SetNormalizationAndBackface(0, false);
}

namespace {

// The indices of the time values among the built-in vector parameters.
struct TimeParamIndices {
    int time = -1, sinTime = -1, cosTime = -1, piTime = -1, deltaTime = -1;
};

const TimeParamIndices& GetTimeParamIndices() {
    static const TimeParamIndices indices = [] {
        TimeParamIndices found;
        GetBuiltinVectorParamIndex("_Time", found.time);
        GetBuiltinVectorParamIndex("_SinTime", found.sinTime);
        GetBuiltinVectorParamIndex("_CosTime", found.cosTime);
        GetBuiltinVectorParamIndex("_PiTime", found.piTime);
        GetBuiltinVectorParamIndex("orvan_DeltaTime", found.deltaTime);
        return found;
    }();
    return indices;
}

void SetVectorIfKnown(BuiltinShaderParamValues& values, int index, const Vector4f& value) {
    if (index >= 0) values.SetVectorParam(index, value);
}

// t counts from the level load; the steps are clamped to 0.005..0.2 so that
// their inverses stay finite and small.
void SetTimeShaderProps(BuiltinShaderParamValues& values, const ITimeManager& time) {
    const TimeParamIndices& at = GetTimeParamIndices();
    const float t = float(time.GetTimeSinceLevelLoad());
    const float pi = 3.1415927f;
    SetVectorIfKnown(values, at.time, Vector4f(t / 20.f, t, 2.f * t, 3.f * t));
    SetVectorIfKnown(values, at.sinTime, Vector4f(std::sin(t / 8.f), std::sin(t / 4.f), std::sin(t / 2.f), std::sin(t)));
    SetVectorIfKnown(values, at.cosTime, Vector4f(std::cos(t / 8.f), std::cos(t / 4.f), std::cos(t / 2.f), std::cos(t)));
    SetVectorIfKnown(values, at.piTime,
                     Vector4f(std::fmod(t, pi), std::fmod(2.f * t, pi), std::fmod(3.f * t, pi), std::fmod(4.f * t, pi)));
    const float dt = std::clamp(time.GetDeltaTime(), 0.005f, 0.2f);
    const float smooth = std::clamp(time.GetSmoothDeltaTime(), 0.005f, 0.2f);
    SetVectorIfKnown(values, at.deltaTime, Vector4f(dt, 1.f / dt, smooth, 1.f / smooth));
}

}  // namespace

void Camera::SetupRender(int renderFlags) {
    m_UsingHDR = CalculateUsingHDR();
    const bool needsIntermediate = NeedsIntermediateTarget();
    ImageFilters& filters = m_RenderLoop->imageFilters;
    if (renderFlags & kRenderFlagPrepareImageFilters) filters.Prepare(needsIntermediate, m_UsingHDR, GetTargetAntiAliasing());
    // The image filters' intermediate target, unless the effects grab the
    // back buffer; else the target texture.
    RenderTexture* currentTarget = nullptr;
    if (!ImageEffectsGrabBackBuffer(needsIntermediate)) {
        if (renderFlags & kRenderFlagSetRenderTargetFinal) {
            currentTarget = filters.GetFinalTarget();
        } else {
            currentTarget = filters.GetFirstTarget();
            if (currentTarget && m_TargetTexture.Get() && (m_ClearFlags == kClearDepthOnly || m_ClearFlags == kClearNothing))
                ImageFilters::BlitCopy(m_TargetTexture.Get(), currentTarget);
        }
    }
    if (!currentTarget) currentTarget = m_TargetTexture.Get();
    m_CurrentTargetTexture = PPtr<RenderTexture>(currentTarget);

    const RectInt viewport = RoundRectToPixels(GetPixelViewportRect(false));
    const int current[4] = {viewport.x, viewport.y, viewport.width, viewport.height};
    RenderManager* manager = FindRenderManager();
    if (manager) manager->SetCurrentViewport(current);

    GfxDevice* device = FindDevice();
    if (!device) return;
    if (renderFlags & kRenderFlagSetRenderTarget) {
        // A non-zero target display would switch the device's display here;
        // this platform provides no display surfaces, so the main one stays.
        currentTarget = RenderTexture::EnsureCreated(currentTarget);
        m_CurrentTargetTexture = PPtr<RenderTexture>(currentTarget);
        const RenderSurfaceHandle active = SetActiveTargets(currentTarget);
        if (m_TargetDisplay == 0) {
            const bool backBuffer = active.IsValid() && active.object->backBuffer;
            const RectInt rect = backBuffer ? viewport : RoundRectToPixels(GetCurrentTargetRect());
            device->SetViewport(FlipRectForDevice(*device, rect));
        }
    }
    device->SetProjectionMatrix(GetProjectionMatrix());
    device->SetViewMatrix(GetWorldToCameraMatrix().GetPtr());

    // The camera's own shader values, the time values among them.
    BuiltinShaderParamValues& values = device->GetBuiltinParamValues();
    const Vector3f position = GetPosition();
    values.SetVectorParam(kShaderVecWorldSpaceCameraPos, Vector4f(position.x, position.y, position.z, 0.f));
    const Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (const Transform* transform = gameObject ? gameObject->QueryTransform() : nullptr) {
        values.SetMatrixParam(kShaderMatWorldToCamera, transform->GetWorldToLocalMatrixNoScale());
        values.SetMatrixParam(kShaderMatCameraToWorld, transform->GetLocalToWorldMatrixNoScale());
        // Reflection shaders mirror the camera's frame in its up axis.
        Matrix4x4f mirror;
        mirror.SetScale(Vector3f(1.f, -1.f, 1.f));
        GetMaterialServices().SetGlobalMatrix(GetShaderPropertyID("_Reflection"),
                                              transform->GetLocalToWorldMatrixNoScale() * mirror);
    }
    SetCameraWorldClipPlanes(*device);
    const float nearPlane = GetProjectionNear();
    const float farPlane = GetProjectionFar();
    values.SetVectorParam(kShaderVecProjectionParams, Vector4f(device->GetInvertProjectionMatrix() ? -1.f : 1.f,
                                                               nearPlane, farPlane, 1.f / farPlane));
    const Rectf screen = GetPixelViewportRect(true);
    values.SetVectorParam(kShaderVecScreenParams,
                          Vector4f(screen.width, screen.height, 1.f + 1.f / screen.width, 1.f + 1.f / screen.height));
    const float ratio = farPlane / nearPlane;
    values.SetVectorParam(kShaderVecZBufferParams,
                          Vector4f(1.f - ratio, ratio, (1.f - ratio) / farPlane, ratio / farPlane));
    static int s_ColorSpaceGrey = -1;
    if (s_ColorSpaceGrey < 0) GetBuiltinVectorParamIndex("orvan_ColorSpaceGrey", s_ColorSpaceGrey);
    const float grey = GetRenderingEnvironment().GetActiveColorSpace() == 1 ? std::pow(0.52606636f, 2.4f) : 0.5f;
    if (s_ColorSpaceGrey >= 0) values.SetVectorParam(s_ColorSpaceGrey, Vector4f(grey, grey, grey, 0.5f));
    if (const ITimeManager* time = GetTimeManagerInterface()) SetTimeShaderProps(values, *time);
}

void Camera::UpdateDepthTextures(CullResults& results) {
    const int softParticles = GetSoftParticlesKeyword();
    DisableGlobalShaderKeyword(softParticles);
    const bool soft = GetRenderingEnvironment().GetQualityLevel().softParticles;
    const bool deferred = CalculateRenderingPath() == kRenderPathPrepass;
    if (soft && deferred) EnableGlobalShaderKeyword(softParticles);
    // The deferred loop makes its own depth texture (and the depth-normals
    // one from its normals buffer).
    int mode = m_DepthTextureMode;
    if (deferred) mode &= ~(kDepthTexDepthBit | kDepthTexDepthNormalsBit);
    if (mode == 0) return;
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (caps.shaderModelLevel < 20 || !RenderTexture::IsEnabled() || !caps.supportsRenderTextureFormat[kRTFormatDepth])
        return;
    if ((mode & kDepthTexDepthBit) && soft) EnableGlobalShaderKeyword(softParticles);
    if (!IsValidToRender()) return;

    IMaterialServices& services = GetMaterialServices();
    auto findShader = [&services](const char* name) -> Shader* {
        Shader* shader = services.FindShader(name);
        return shader && services.IsShaderSupported(*shader) ? shader : nullptr;
    };
    if (mode & kDepthTexDepthBit)
        RenderDepthTexture(results, m_DepthTexture, kRTFormatDepth, findShader("Hidden/Camera-DepthTexture"),
                           ColorRGBAf(1.f, 1.f, 1.f, 1.f), GetShaderPropertyID("_CameraDepthTexture"));
    if (mode & kDepthTexDepthNormalsBit)
        RenderDepthTexture(results, m_DepthNormalsTexture, kRTFormatARGB32,
                           findShader("Hidden/Camera-DepthNormalTexture"), ColorRGBAf(0.5f, 0.5f, 1.f, 1.f),
                           GetShaderPropertyID("_CameraDepthNormalsTexture"));
    // The OpenGL ES devices draw on into the camera's own target.
    if (GfxDevice* device = FindDevice()) {
        const GfxDeviceRenderer renderer = device->GetRenderer();
        if (renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES20Second ||
            renderer == kGfxRendererOpenGLES30)
            RenderTexture::SetActive(m_CurrentTargetTexture.Get(), 0, kCubeFaceUnknown);
    }
}

void Camera::RenderDepthTexture(CullResults& results, PPtr<RenderTexture>& slot, RenderTextureFormat format,
                                Shader* shader, const ColorRGBAf& clearColor, int propertyID) {
    if (!shader) return;
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    if (RenderTexture* old = slot.Get(); old && pool) pool->ReleaseTemporary(old);
    slot = PPtr<RenderTexture>();
    GfxDevice* device = FindDevice();
    if (!pool || !device) return;
    RenderTexture* texture = pool->GetTemporary(-1, -1, 1, format, 0, 1, 1);
    if (!texture) return;
    slot = PPtr<RenderTexture>(texture);
    texture->SetFilterMode(kTexFilterNearest);
    RenderTexture::SetActive(texture, 0, kCubeFaceUnknown);
    const float rgba[4] = {clearColor.r, clearColor.g, clearColor.b, clearColor.a};
    device->Clear(7, rgba, 1.f, 0);
    SetupRender(0);
    RenderSceneWithShader(results.visibleNodes, *shader, "RenderType");
    device->SetNormalizationAndBackface(0, false);
    GetMaterialServices().SetGlobalTexture(propertyID, texture);
}

void Camera::RenderSkybox() {
    if (m_ClearFlags != kClearSkybox) return;
    // Without a material the clear colour shows.
    DrawSkybox(FindSkyboxMaterial(*this), *this);
}

void Camera::SetupStandaloneRender() {
    if (RenderManager* manager = FindRenderManager()) manager->SetCurrentCamera(this);
    SetupRender(kRenderFlagForced | kRenderFlagSetRenderTarget);
}

namespace {

// What a standalone render changes of whatever was rendering around it.
struct SavedRenderState {
    RectInt viewport;
    RenderTexture* activeTexture = nullptr;
    int currentCamera = 0;
    Matrix4x4f view, world, projection;
};

void SaveRenderState(SavedRenderState& state) {
    GfxDevice& device = GetGfxDevice();
    state.viewport = device.GetViewport();
    state.activeTexture = RenderTexture::GetActive();
    if (RenderManager* manager = FindRenderManager()) state.currentCamera = manager->GetCurrentCameraID();
    device.GetViewMatrix(state.view);
    device.GetWorldMatrix(state.world);
    device.GetDeviceProjectionMatrix(state.projection);
}

void RestoreRenderState(const SavedRenderState& state) {
    GfxDevice& device = GetGfxDevice();
    Camera* camera = PPtr<Camera>(state.currentCamera).Get();
    if (RenderManager* manager = FindRenderManager()) manager->SetCurrentCamera(camera);
    if (camera) camera->SetupRender(0);
    RenderTexture::SetActive(state.activeTexture, 0, kCubeFaceUnknown);
    device.SetViewport(state.viewport);
    device.SetProjectionMatrix(state.projection);
    device.SetViewMatrix(state.view.GetPtr());
    device.SetWorldMatrix(state.world.GetPtr());
    SetCameraWorldClipPlanes(device);
}

// Ends the frame a standalone render began, also when rendering throws.
class FrameScope {
public:
    explicit FrameScope(GfxDevice* device) : m_Device(device) {}
    ~FrameScope() {
        if (m_Device) m_Device->EndFrame();
    }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    GfxDevice* m_Device;
};

}  // namespace

void Camera::StandaloneRender(int renderFlags, Shader* replacementShader, const char* replacementTag) {
    // A render of its own, outside the frame's cameras: materials anew.
    BaseRenderer::BeginResolvedMaterialsFrame();
    GfxDevice* device = FindDevice();
    if (RenderManager* manager = FindRenderManager()) manager->UpdateAllRenderers();
    // The player loop's pre-render hooks join here with their modules.
    if (ICameraCanvasManager* canvases = GetCameraCanvasManager()) canvases->PrepareCanvasesForCamera(*this);
    const bool saveState = device && (renderFlags & kRenderFlagStandalone) == 0;
    SavedRenderState saved;
    if (saveState) SaveRenderState(saved);
    if (RenderManager* manager = FindRenderManager()) manager->SetCurrentCamera(this);
    ResetAspectIfImplicit();

    KeptCullResults kept;
    CullResults& results = kept.Get();
    CullWithFlags(replacementShader, replacementTag, results);
    {
        GfxDevice* began = nullptr;
        bool render = true;
        if (device && !device->IsInsideFrame()) {
            device->BeginFrame();
            began = device;
            if (!device->IsValidState()) render = false;
        }
        FrameScope frame(began);
        if (render)
            Render(results, renderFlags | kRenderFlagForced |
                                (replacementShader ? kRenderFlagDontRenderImageFilters : 0));
        if (saveState) RestoreRenderState(saved);
    }
}

RenderSurfaceHandle Camera::SetActiveTargets(RenderTexture* currentTarget) {
    constexpr uint32_t kKeepViewport = 0x1;
    if (currentTarget) {
        const CubemapFace face = currentTarget->GetDimension() == kTexDimCUBE ? CubemapFace(m_TargetCubeFace)
                                                                              : kCubeFaceUnknown;
        // The camera sets its own viewport.
        RenderTexture::SetActive(currentTarget, 0, face, kKeepViewport);
        return currentTarget->GetColorSurfaceHandle();
    }
    RenderTexture* owners[4] = {};
    for (int i = 0; i < 4; ++i) owners[i] = m_TargetBuffersOriginatingRT[i].Get();
    RenderTexture::SetActiveSurfaces(m_TargetColorBufferCount, m_TargetColorBuffer, m_TargetDepthBuffer, owners, 0,
                                     kCubeFaceUnknown, kKeepViewport);
    m_CurrentTargetTexture = m_TargetBuffersOriginatingRT[0];
    return m_TargetColorBufferCount > 0 ? m_TargetColorBuffer[0] : RenderSurfaceHandle();
}

Rectf Camera::GetCurrentTargetRect() const {
    // An intermediate target of the image filters would be drawn whole.
    return GetPixelViewportRect(false);
}

uint32_t Camera::GetClearBits() const {
    switch (m_ClearFlags) {
        case kClearDepthOnly: return 6;
        case kClearNothing: return 0;
        default: return 7;  // skybox, solid colour and unknown modes
    }
}

void Camera::Clear(bool colorOnly) {
    uint32_t bits = GetClearBits();
    if (colorOnly) bits &= 1;
    if (bits == 0) return;
    ColorRGBAf color = m_BackGroundColor;
    if (GetRenderingEnvironment().GetActiveColorSpace() == 1) color = GammaToLinearSpace(color);
    ClearRect(GetCurrentTargetRect(), bits, color);
}

void Camera::ClearRect(const Rectf& rect, uint32_t clearBits, const ColorRGBAf& color) {
    GfxDevice* device = FindDevice();
    if (!device) return;
    device->SetScissorRect(FlipRectForDevice(*device, RoundRectToPixels(rect)));
    const float rgba[4] = {color.r, color.g, color.b, color.a};
    device->Clear(clearBits, rgba, 1.f, 0);
    device->DisableScissor();
}

void Camera::RenderStereo(int renderFlags) {
    if (s_FrameHook) {
        s_FrameHook(*this, CameraFrameStep::kRenderStereo, nullptr, renderFlags);
        return;
    }
    const Matrix4x4f view = GetWorldToCameraMatrix();
    const Matrix4x4f projection = GetProjectionMatrix();
    const bool implicitView = m_ImplicitWorldToCameraMatrix;
    const bool implicitProjection = m_ImplicitProjectionMatrix;
    const bool implicitCulling = m_ImplicitCullingProjectionMatrix;
    const Matrix4x4f cullingProjection = m_CullingProjectionMatrix;

    const float separation = m_StereoSeparation;
    const float offset = -(separation * 0.5f * m_NearClip / m_StereoConvergence) /
                         (m_NearClip * std::tan(m_FieldOfView * 0.5f * 3.14159265f / 180.f) * m_Aspect);
    Matrix4x4f eyeView[2], eyeProjection[2];
    KeptCullResults kept[2];
    CullResults* results[2] = {&kept[0].Get(), &kept[1].Get()};
    for (int eye = 0; eye < 2; ++eye) {
        const float s = float(2 * eye - 1);
        eyeView[eye] = view;
        eyeView[eye].Get(0, 3) += s * separation * 0.5f;
        eyeProjection[eye] = projection;
        eyeProjection[eye].Get(0, 2) += s * offset;
        SetWorldToCameraMatrix(eyeView[eye]);
        SetProjectionMatrix(eyeProjection[eye]);
        Cull(*results[eye]);
    }
    if (GetEnabled()) {
        GfxDevice* device = FindDevice();
        for (int eye = 0; eye < 2; ++eye) {
            if (device) device->SetStereoTarget(eye);
            SetWorldToCameraMatrix(eyeView[eye]);
            SetProjectionMatrix(eyeProjection[eye]);
            Render(*results[eye], eye == 0 ? renderFlags | kRenderFlagKeepIntermediateRenderers : renderFlags);
        }
        if (device) device->SetStereoTarget(0);
    }
    m_WorldToCameraMatrix = view;
    m_ProjectionMatrix = projection;
    m_CullingProjectionMatrix = cullingProjection;
    m_ImplicitWorldToCameraMatrix = implicitView;
    m_ImplicitProjectionMatrix = implicitProjection;
    m_ImplicitCullingProjectionMatrix = implicitCulling;
    m_DirtyWorldToCameraMatrix = m_DirtyProjectionMatrix = m_DirtyWorldToClipMatrix = true;
}
