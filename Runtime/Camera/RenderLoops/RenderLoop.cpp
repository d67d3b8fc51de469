#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Graphics/TemporaryRenderTextures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/GfxDevice/ShaderKeywords.h"
#include "Runtime/Camera/RenderLoops/DeferredRenderLoop.h"
#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/Camera/RenderLoops/VertexLitRenderLoop.h"
#include "Runtime/Camera/RenderLoops/LightmapSetup.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Camera/Renderable.h"
#include "Runtime/Camera/ViewportUtility.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ObjectDepartures.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/MaterialServices.h"
#include "Runtime/Graphics/MeshRenderer.h"

namespace {

int s_LODFadeKeyword = -1;

// The loop's hold on the results and the device's wireframe flag, given
// back on every way out of a run.
class RunScope {
public:
    RunScope(RenderLoop& loop, CullResults& results) : m_Loop(loop) {
        m_Loop.cullResults = &results;
        m_Loop.shadowCullData = results.shadowCullData;
        if (IsGfxDevicePresent()) m_Wireframe = GetGfxDevice().GetWireframe();
    }
    ~RunScope() {
        if (IsGfxDevicePresent()) GetGfxDevice().SetWireframe(m_Wireframe);
        m_Loop.cullResults = nullptr;
        m_Loop.shadowCullData = nullptr;
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    RenderLoop& m_Loop;
    bool m_Wireframe = false;
};

// Infinity or NaN: all exponent bits set (an object scaled to zero).
bool IsFiniteScale(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return (bits & 0x7F800000u) != 0x7F800000u;
}

float CameraSpaceZ(const Matrix4x4f& worldToCamera, const Vector3f& p) {
    return worldToCamera.Get(2, 0) * p.x + worldToCamera.Get(2, 1) * p.y + worldToCamera.Get(2, 2) * p.z +
           worldToCamera.Get(2, 3);
}

void PrepareFrame(RenderLoop& loop, const CullResults& results) {
    Camera& camera = *loop.camera;
    loop.worldToCamera = camera.GetWorldToCameraMatrix();
    loop.targetRect = camera.GetCurrentTargetRect();
    loop.cameraPosition = camera.GetPosition();
    switch (camera.GetTransparencySortMode()) {
        case 2: loop.orthographicSorting = true; break;
        case 1: loop.orthographicSorting = false; break;
        default: loop.orthographicSorting = camera.GetOrthographic(); break;
    }
    loop.replacementShaderActive = results.replacementShader != nullptr;
    loop.opaqueQueue.Resize(0);
    loop.transparentQueue.Resize(0);
    loop.keptTextures.Resize(0);
}

Material* ResolveSlotMaterial(const BaseRenderer& renderer, int slot) {
    IMaterialServices& services = GetMaterialServices();
    Material* material = renderer.GetResolvedMaterial(slot);
    return material ? material : services.GetDefaultMaterial();
}

// What the queues read of a material and of its shader: the same for each
// slot that names the material in one build of the queues. Nothing the build
// calls runs a script or sets a material's shader or queue, so the answers
// hold while no object has left the object map (a material resolved afresh
// may load, and a load may unregister).
struct MaterialFacts {
    static constexpr int kUnasked = -0x7FFFFFFF;
    const Material* material = nullptr;
    Shader* shader = nullptr;
    int customQueue = -1;
    int shaderQueue = kUnasked;
    int materialID = 0;
    int usedShaderID = kUnasked;
};

class MaterialFactsTable {
public:
    explicit MaterialFactsTable(IMaterialServices& services)
        : m_Services(services), m_Departures(GetUnregisteredObjectCount()) {}

    MaterialFacts& Get(Material& material) {
        const uint32_t departures = GetUnregisteredObjectCount();
        if (departures != m_Departures) {
            for (MaterialFacts& facts : m_Facts) facts.material = nullptr;
            m_Departures = departures;
        }
        const uintptr_t address = reinterpret_cast<uintptr_t>(&material);
        MaterialFacts& facts = m_Facts[((address >> 4) ^ (address >> 10)) & (kSlots - 1)];
        if (facts.material == &material) return facts;
        facts = MaterialFacts();
        facts.material = &material;
        facts.shader = m_Services.GetMaterialShader(material);
        facts.customQueue = m_Services.GetMaterialCustomRenderQueue(material);
        facts.materialID = m_Services.GetMaterialInstanceID(material);
        return facts;
    }

private:
    static constexpr size_t kSlots = 32;
    IMaterialServices& m_Services;
    uint32_t m_Departures;
    MaterialFacts m_Facts[kSlots];
};

void BuildQueues(RenderLoop& loop, const CullResults& results) {
    IMaterialServices& services = GetMaterialServices();
    Shader* replacement = results.replacementShader;
    MaterialFactsTable materials(services);
    const size_t nodeCount = results.visibleNodes.size();
    for (size_t nodeIndex = 0; nodeIndex < nodeCount; ++nodeIndex) {
        // A mesh renderer's material slots sit in an array of their own,
        // which the frame reads first here: asked for two nodes ahead, it is
        // in by the node's turn. Other renderers are left to the cache (the
        // type's tag first: the class's name is compared only for a renderer
        // that says it draws a mesh).
        if (nodeIndex + 2 < nodeCount) {
            const BaseRenderer* ahead = results.visibleNodes[nodeIndex + 2].renderer;
            if (ahead && ahead->GetRendererType() == kRendererMesh && typeid(*ahead) == typeid(MeshRenderer))
                __builtin_prefetch(static_cast<const MeshRenderer*>(ahead)->GetMaterialArray().data());
        }
        const VisibleNode& node = results.visibleNodes[nodeIndex];
        if (!IsFiniteScale(node.transformInfo.invScale)) continue;
        const Vector3f center = node.transformInfo.worldAABB.center;
        const float z = CameraSpaceZ(loop.worldToCamera, center);
        const float depth = -z;
        const float distance = loop.orthographicSorting ? z : -SqrMagnitude(center - loop.cameraPosition);
        BaseRenderer& renderer = *node.renderer;
        for (int slot = 0; slot < renderer.GetMaterialCount(); ++slot) {
            Material* material = ResolveSlotMaterial(renderer, slot);
            if (!material) continue;
            MaterialFacts& facts = materials.Get(*material);
            Shader* shader = facts.shader;
            int subShader = -1;
            if (replacement) {
                subShader = 0;
                if (results.replacementTagSet) {
                    const int value = shader ? services.GetShaderTagValue(*shader, results.replacementTag) : -1;
                    if (value < 0) continue;
                    subShader = services.FindSubShaderWithTagValue(*replacement, results.replacementTag, value);
                    if (subShader < 0) continue;
                }
            }
            Shader* used = replacement ? replacement : shader;
            if (!used) continue;
            int queue = facts.customQueue;
            if (queue < 0) {
                if (replacement) {
                    queue = services.GetSubShaderRenderQueue(*replacement, subShader);
                    if (queue < 0) queue = services.GetShaderRenderQueue(*replacement);
                } else {
                    if (facts.shaderQueue == MaterialFacts::kUnasked)
                        facts.shaderQueue = services.GetShaderRenderQueue(*shader);
                    queue = facts.shaderQueue;
                }
            }
            RenderQueueEntry& entry =
                (queue <= kQueueIndexOpaqueLast ? loop.opaqueQueue : loop.transparentQueue).EmplaceBack();
            entry.material = material;
            entry.queueIndex = int16_t(queue);
            entry.subsetIndex = int16_t(renderer.GetSubsetIndex(slot));
            entry.subShaderIndex = int16_t(subShader);
            entry.materialIndex = uint16_t(slot);
            entry.lightmapIndex = renderer.GetLightmapIndex();
            entry.distanceSortingOrder = renderer.GetDistanceSortingOrder();
            entry.staticBatchIndex = renderer.GetStaticBatchIndex();
            entry.distance = distance - renderer.GetSortingFudge();
            entry.depth = depth;
            entry.node = &node;
            entry.shader = used;
            entry.sortingLayerValue = renderer.GetSortingLayerValue();
            entry.sortingOrder = renderer.GetSortingOrder();
            if (facts.usedShaderID == MaterialFacts::kUnasked) facts.usedShaderID = services.GetShaderInstanceID(*used);
            entry.shaderID = facts.usedShaderID;
            entry.materialID = facts.materialID;
        }
    }
}

// One object drawn with a replacement shader.
struct ShaderReplaceItem {
    float depthKey;
    int subShader;
    Material* material;
    const VisibleNode* node;
    Shader* shader;
    int materialIndex;
    int16_t sortingLayerValue;
    int16_t sortingOrder;
    int distanceSortingOrder;
};

bool ShaderReplaceItemLess(const ShaderReplaceItem& a, const ShaderReplaceItem& b) {
    if (a.sortingLayerValue != b.sortingLayerValue) return a.sortingLayerValue < b.sortingLayerValue;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.subShader != b.subShader) return a.subShader < b.subShader;
    if (a.depthKey != b.depthKey) return a.depthKey > b.depthKey;
    return a.distanceSortingOrder > b.distanceSortingOrder;
}

bool AddShaderReplaceItem(DynamicArray<ShaderReplaceItem>& items, const VisibleNode& node, int slot, Shader& shader,
                          int tagID, bool tagSet, float depthKey) {
    IMaterialServices& services = GetMaterialServices();
    Material* material = ResolveSlotMaterial(*node.renderer, slot);
    if (!material) return false;
    int subShader = 0;
    if (tagSet) {
        Shader* own = services.GetMaterialShader(*material);
        const int value = own ? services.GetShaderTagValue(*own, tagID) : -1;
        if (value < 0) return false;
        subShader = services.FindSubShaderWithTagValue(shader, tagID, value);
        if (subShader < 0) return false;
    }
    items.push_back({depthKey, subShader, material, &node, &shader, slot, node.renderer->GetSortingLayerValue(),
                     node.renderer->GetSortingOrder(), int(node.renderer->GetDistanceSortingOrder())});
    return true;
}

void DrawShaderReplaceItems(DynamicArray<ShaderReplaceItem>& items, const Matrix4x4f& worldToCamera) {
    std::sort(items.begin(), items.end(), &ShaderReplaceItemLess);
    if (!IsGfxDevicePresent()) return;
    GfxDevice& device = GetGfxDevice();
    IMaterialServices& services = GetMaterialServices();
    device.SetViewMatrix(worldToCamera.GetPtr());
    for (const ShaderReplaceItem& item : items) {
        device.SetInverseScale(1.f);
        BaseRenderer& renderer = *item.node->renderer;
        renderer.ApplyCustomProperties(*item.material, item.shader, item.subShader);
        const int passes = services.GetPassCount(*item.shader, item.subShader);
        for (int pass = 0; pass < passes; ++pass) {
            const ChannelAssigns* channels =
                services.SetPassWithShader(*item.material, pass, *item.shader, item.subShader);
            if (!channels) continue;
            device.SetWorldMatrixAndType(item.node->transformInfo.worldMatrix.GetPtr(),
                                         item.node->transformInfo.transformType);
            renderer.Render(renderer.GetSubsetIndex(item.materialIndex), *channels);
        }
    }
}

Matrix4x4f CurrentCameraWorldToCamera() {
    if (RenderManager* manager = FindRenderManager())
        if (Camera* camera = manager->GetCurrentCamera()) return camera->GetWorldToCameraMatrix();
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

}  // namespace

RenderLoop* CreateRenderLoop(Camera& camera) { return ORVAN_NEW(RenderLoop, kMemRenderer, camera); }

void DeleteRenderLoop(RenderLoop* loop) {
    if (!loop) return;
    DeleteForwardRunArrays(loop->forwardArrays);
    ORVAN_DELETE(loop, kMemRenderer);
}

void InitializeRenderLoopKeywords() { s_LODFadeKeyword = CreateShaderKeyword("ENABLE_LOD_FADE"); }

int GetLODFadeKeyword() {
    if (s_LODFadeKeyword < 0) InitializeRenderLoopKeywords();
    return s_LODFadeKeyword;
}

void RunRenderLoop(RenderLoop& loop, int renderingPath, CullResults& results) {
    RunScope scope(loop, results);
    Camera& camera = *loop.camera;
    PrepareFrame(loop, results);
    BuildQueues(loop, results);

    const bool linear = GetRenderingEnvironment().GetActiveColorSpace() == 1;
    loop.queueRangeStart = 0;
    loop.queueRangeEnd = kQueueIndexOpaqueLast + 1;
    const bool forwardTransparent = renderingPath != Camera::kRenderPathVertexLit;
    PrepassDepthTextures depthTextures;
    if (renderingPath == Camera::kRenderPathForward) {
        ForwardRenderLoop::Run(loop, loop.opaqueQueue, true, false, nullptr, results.culledLights, linear, true);
    } else if (renderingPath == Camera::kRenderPathVertexLit) {
        VertexLitRenderLoop::Run(loop, loop.opaqueQueue, true, results.culledLights, linear, true);
    } else {
        // Deferred lighting; what has no deferred pass draws forward after it.
        DynamicArray<RenderQueueEntry> leftover(kMemTempAlloc);
        PrepassRenderLoop::Run(loop, loop.opaqueQueue, leftover, results.culledLights, linear, &depthTextures);
        if (!leftover.empty()) {
            ForwardRenderLoop::Run(loop, leftover, true, false, depthTextures.mainShadowMap, results.culledLights,
                                   linear, false);
            RenderDepthTextures(camera, depthTextures, leftover, true, true);
        }
    }

    GfxDevice* device = IsGfxDevicePresent() ? &GetGfxDevice() : nullptr;
    if (device) device->SetSRGBWrite(linear);
    camera.RenderSkybox();
    if (device) device->SetSRGBWrite(false);

    RunImageEffects(loop, camera.GetTargetTexture(), true);

    loop.queueRangeStart = kQueueIndexOpaqueLast + 1;
    loop.queueRangeEnd = 5000;
    if (forwardTransparent)
        ForwardRenderLoop::Run(loop, loop.transparentQueue, false, false, nullptr, results.culledLights, linear,
                               false);
    else
        VertexLitRenderLoop::Run(loop, loop.transparentQueue, false, results.culledLights, linear, false);
    // Only deferred lighting makes depth textures here.
    RenderDepthTextures(camera, depthTextures, loop.transparentQueue, false, false);
}

void RenderDepthTextures(Camera& camera, const PrepassDepthTextures& textures,
                         const DynamicArray<RenderQueueEntry>& queue, bool depthAlreadyDone, bool afterOpaque) {
    if (!textures.depth || queue.empty() || !IsGfxDevicePresent()) return;
    GfxDevice& device = GetGfxDevice();
    IMaterialServices& services = GetMaterialServices();
    auto findShader = [&services](const char* name) -> Shader* {
        Shader* shader = services.FindShader(name);
        return shader && services.IsShaderSupported(*shader) ? shader : nullptr;
    };
    // The colour surface of a texture over the depth of the camera's target.
    auto overTargetDepth = [&device, &camera](RenderTexture& texture) {
        RenderTexture* target = camera.GetCurrentTargetTexture();
        const RenderSurfaceHandle color = RenderTexture::EnsureCreated(&texture)->GetColorSurfaceHandle();
        const RenderSurfaceHandle depth =
            target ? RenderTexture::EnsureCreated(target)->GetDepthSurfaceHandle() : device.GetBackBufferDepthSurface();
        RenderTexture* owners[1] = {&texture};
        RenderTexture::SetActiveSurfaces(1, &color, depth, owners);
    };
    const int restoreFlags = afterOpaque ? Camera::kRenderFlagSetRenderTarget
                                         : Camera::kRenderFlagSetRenderTarget | Camera::kRenderFlagSetRenderTargetFinal;
    const int mode = camera.GetDepthTextureMode();
    if (GetGraphicsCaps().supportsDepthTextures && !depthAlreadyDone && (mode & Camera::kDepthTexDepthBit))
        if (Shader* shader = findShader("Hidden/Camera-DepthTexture")) {
            if (textures.depthIsSeparate)
                RenderTexture::SetActive(textures.depth);
            else
                overTargetDepth(*textures.depth);
            RenderQueueWithShader(queue, *shader, "RenderType");
            camera.SetupRender(restoreFlags);
        }
    if (textures.depthNormals && (mode & Camera::kDepthTexDepthNormalsBit))
        if (Shader* shader = findShader("Hidden/Camera-DepthNormalTexture")) {
            overTargetDepth(*textures.depthNormals);
            RenderQueueWithShader(queue, *shader, "RenderType");
            camera.SetupRender(restoreFlags);
        }
}

void RunImageEffects(RenderLoop& loop, RenderTexture* target, bool afterOpaque) {
    Camera& camera = *loop.camera;
    ImageFilters& filters = loop.imageFilters;
    const bool needsIntermediate = camera.NeedsIntermediateTarget();
    if (!filters.HasImageFilters() && !needsIntermediate) return;
    const bool grabbing = filters.HasImageFilters() && camera.ImageEffectsGrabBackBuffer(needsIntermediate);
    if (grabbing) {
        RenderTexture* grab = afterOpaque ? (filters.GetAfterOpaqueFilters().empty() ? nullptr : filters.GetFirstTarget())
                                          : filters.GetTargetBeforeOpaqueFilters(needsIntermediate, true);
        if (grab && IsGfxDevicePresent()) {
            GetGfxDevice().ResetActiveSurfaceContentState();
            const RectInt rect = RoundRectToPixels(camera.GetPixelViewportRect(false));
            grab->CopyFromCurrentTarget(rect.x, rect.y, std::min(rect.width, grab->GetWidth()),
                                        std::min(rect.height, grab->GetHeight()));
            grab->SetTexelHeightSign(true);
        }
    }
    filters.DoRender(target, needsIntermediate, afterOpaque, grabbing, camera.GetUsingHDR());
    if (!grabbing && afterOpaque)
        if (RenderTexture* image = filters.GetTargetBeforeOpaqueFilters(needsIntermediate, false))
            camera.SetCurrentTargetTexture(image);
}

void KeepTempTexture(RenderLoop& loop, RenderTexture* texture) { loop.keptTextures.push_back(texture); }

void ReleaseTempTextures(RenderLoop& loop) {
    if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
        for (RenderTexture* texture : loop.keptTextures) pool->ReleaseTemporary(texture);
    loop.keptTextures.Resize(0);
}

void RenderSceneWithShader(const DynamicArray<VisibleNode>& nodes, Shader& shader, const char* tag) {
    const int tagID = GetMaterialServices().GetShaderTagID(tag ? tag : "");
    const bool tagSet = tag && tag[0] != '\0';
    const Matrix4x4f worldToCamera = CurrentCameraWorldToCamera();
    DynamicArray<ShaderReplaceItem> items(kMemTempAlloc);
    items.Reserve(nodes.size() / 4);
    for (const VisibleNode& node : nodes) {
        const float z = CameraSpaceZ(worldToCamera, node.transformInfo.worldAABB.center);
        for (int slot = 0; slot < node.renderer->GetMaterialCount(); ++slot)
            AddShaderReplaceItem(items, node, slot, shader, tagID, tagSet, z);
    }
    DrawShaderReplaceItems(items, worldToCamera);
}

void RenderQueueWithShader(const DynamicArray<RenderQueueEntry>& queue, Shader& shader, const char* tag) {
    const int tagID = GetMaterialServices().GetShaderTagID(tag ? tag : "");
    const bool tagSet = tag && tag[0] != '\0';
    const Matrix4x4f worldToCamera = CurrentCameraWorldToCamera();
    DynamicArray<ShaderReplaceItem> items(kMemTempAlloc);
    items.Reserve(queue.size() / 4);
    for (const RenderQueueEntry& entry : queue)
        AddShaderReplaceItem(items, *entry.node, entry.materialIndex, shader, tagID, tagSet, entry.distance);
    DrawShaderReplaceItems(items, worldToCamera);
}

void SetLODFade(GfxDevice& device, float fade, float inverseScale) {
    device.SetInverseScale(inverseScale);
    device.GetBuiltinParamValues().SetInstanceVectorParam(kShaderInstanceVecScale,
                                                          Vector4f(0.f, 0.f, fade, inverseScale));
    SetGlobalShaderKeyword(GetLODFadeKeyword(), fade != kLODFadeNone);
}

RenderablesWalker::RenderablesWalker(const CullResults& results, int rangeStart, int rangeEnd)
    : m_Results(results), m_RangeEnd(rangeEnd), m_Highest(rangeStart) {
    static const RenderManager::Renderables kNone;
    const RenderManager::Renderables& map = FindRenderManager() ? FindRenderManager()->GetRenderables() : kNone;
    m_It = map.lower_bound(rangeStart);
    m_End = map.end();
}

void RenderablesWalker::DrawUpTo(int queueIndex) {
    m_Highest = std::max(m_Highest, queueIndex);
    for (; m_It != m_End && m_It->first <= queueIndex; ++m_It)
        m_It->second->RenderRenderable(m_Results);
}

void RenderablesWalker::DrawRemaining() {
    for (; m_It != m_End && m_It->first < m_RangeEnd; ++m_It) m_It->second->RenderRenderable(m_Results);
}
