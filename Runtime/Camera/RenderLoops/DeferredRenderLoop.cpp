#include "Runtime/Camera/RenderLoops/DeferredRenderLoop.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/DeviceMatricesState.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/LightList.h"
#include "Runtime/Camera/Lighting/LightProbes.h"
#include "Runtime/Camera/Lighting/LightmapSettings.h"
#include "Runtime/Camera/Lighting/VertexLights.h"
#include "Runtime/Camera/RenderLoops/BatchRenderer.h"
#include "Runtime/Camera/RenderLoops/LightmapSetup.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/Lighting/ShadowCulling.h"
#include "Runtime/Camera/Shadows/ShadowKeywords.h"
#include "Runtime/Camera/Shadows/ShadowMaps.h"
#include "Runtime/Camera/Shadows/ShadowReceivers.h"
#include "Runtime/Camera/ViewportUtility.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderKeywords.h"
#include "Runtime/GfxDevice/ShaderLightMode.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/ColorSpaceConversion.h"
#include "Runtime/Graphics/MaterialServices.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshDrawing.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTextures.h"

namespace {

constexpr int kHideAndDontSave = 13;

// The lighting resources, made or found once and found again by ID.
struct PrepassResources {
    int lightingMaterial = 0;
    int properties[8] = {};
    bool propertiesMade = false;
};
PrepassResources s_Resources;

enum PrepassProperty { kLightPos, kLightDir, kLightColor, kLightTexture0, kLightBuffer, kLightAsQuad, kLightTextureB0,
                       kCameraNormalsTexture };

int PrepassPropertyID(PrepassProperty which) {
    if (!s_Resources.propertiesMade) {
        const char* names[8] = {"_LightPos",      "_LightDir",     "_LightColor",     "_LightTexture0",
                                "_LightBuffer",   "_LightAsQuad",  "_LightTextureB0", "_CameraNormalsTexture"};
        for (int i = 0; i < 8; ++i) s_Resources.properties[i] = GetShaderPropertyID(names[i]);
        s_Resources.propertiesMade = true;
    }
    return s_Resources.properties[which];
}

// A hidden material of a built-in shader, made once and found again by ID
// while its shader is still the one of that name: a material kept over a
// reloaded shader would draw with the old one's states.
Material* HiddenMaterial(int& instanceID, const char* shaderName) {
    IMaterialServices& services = GetMaterialServices();
    Shader* shader = services.FindShader(shaderName);
    if (instanceID)
        if (Material* material = services.ResolveMaterial(instanceID))
            if (Shader* current = services.GetMaterialShader(*material))
                if (shader && services.GetShaderInstanceID(*current) == services.GetShaderInstanceID(*shader))
                    return material;
    Material* material = shader ? services.CreateMaterial(*shader, kHideAndDontSave) : nullptr;
    instanceID = material ? services.GetMaterialInstanceID(*material) : 0;
    return material;
}

Material* LightingMaterial() { return HiddenMaterial(s_Resources.lightingMaterial, "Hidden/Internal-PrePassLighting"); }

Material* CollectShadowsMaterial() {
    static int s_CollectMaterial = 0;
    return HiddenMaterial(s_CollectMaterial, "Hidden/Internal-PrePassCollectShadows");
}

Mesh* BuiltinMesh(const char* name) {
    return dynamic_cast<Mesh*>(GetRenderingEnvironment().GetBuiltinResource(kClassMesh, name));
}

bool PrepassIsLinear() { return GetRenderingEnvironment().GetActiveColorSpace() == 1; }

void SetBuiltinVector(const char* name, const Vector4f& value) {
    int index = -1;
    if (IsGfxDevicePresent() && GetBuiltinVectorParamIndex(name, index))
        GetGfxDevice().GetBuiltinParamValues().SetVectorParam(index, value);
}

int PrepassMaterialID(Material* material) { return material ? GetMaterialServices().GetMaterialInstanceID(*material) : 0; }

// The state the base and final passes compare between consecutive entries.
struct PrepassBatchKey {
    int transformType = -1;
    Material* material = nullptr;
    Shader* shader = nullptr;
    int subShader = -1;
    int lightmapIndex = -1;
    Vector4f lightmapST{-1.f, -1.f, -1.f, -1.f};
    float inverseScale = -1.f;
    float lodFade = -1.f;
    uint32_t customPropertiesHash = 0;
};

bool SameBatch(const PrepassBatchKey& a, const PrepassBatchKey& b, float lodTolerance, bool withLightmaps) {
    if (a.transformType != b.transformType || a.material != b.material || a.shader != b.shader ||
        a.subShader != b.subShader || a.customPropertiesHash != b.customPropertiesHash)
        return false;
    if (withLightmaps && (a.lightmapIndex != b.lightmapIndex || std::memcmp(&a.lightmapST, &b.lightmapST, 16) != 0))
        return false;
    return std::fabs(a.inverseScale - b.inverseScale) < 1e-6f && std::fabs(a.lodFade - b.lodFade) < lodTolerance;
}

bool LevelHasProbes() {
    const LightmapSettings* settings = GetLightmapSettings();
    const LightProbes* probes = settings ? settings->GetLightProbes() : nullptr;
    return probes && probes->GetProbeCount() > 0;
}

RenderTexture* ScreenTexture(int format) {
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    RenderTexture* texture = pool ? pool->GetTemporary(0, 0, 0, RenderTextureFormat(format)) : nullptr;
    if (texture) {
        texture->SetFilterMode(kTexFilterNearest);
        RenderTexture::EnsureCreated(texture);
    }
    return texture;
}

RenderSurfaceHandle TargetDepth(RenderTexture* target) {
    return target ? target->GetDepthSurfaceHandle() : GetGfxDevice().GetBackBufferDepthSurface();
}

// Binds the texture's colour with the camera target's depth.
void BindWithTargetDepth(RenderTexture* texture, RenderTexture* target) {
    RenderSurfaceHandle color = texture->GetColorSurfaceHandle();
    RenderTexture::SetActiveSurfaces(1, &color, TargetDepth(target), &texture);
}

// Marking a light's volume: bit 4 flips wherever a face of the volume lies
// behind the scene, so pixels inside the volume end with it set.
DeviceStencilState* PrepassVolumeMarkStencil(bool excludesLayers) {
    GfxStencilState state;
    state.stencilEnable = 1;
    state.writeMask = kPrepassStencilLightVolume;
    state.stencilFuncFront = state.stencilFuncBack = excludesLayers ? kFuncNotEqual : kFuncAlways;
    state.stencilZFailOpFront = state.stencilZFailOpBack = kStencilOpInvert;
    return GetGfxDevice().CreateStencilState(state);
}

// A marked light's pass: only pixels inside the volume, clearing the mark
// where it draws.
DeviceStencilState* PrepassMarkedLightStencil(int readMask) {
    GfxStencilState state;
    state.stencilEnable = 1;
    state.readMask = uint8_t(readMask | kPrepassStencilLightVolume);
    state.writeMask = kPrepassStencilLightVolume;
    state.stencilFuncFront = state.stencilFuncBack = kFuncEqual;
    state.stencilPassOpFront = state.stencilPassOpBack = kStencilOpZero;
    state.stencilFailOpFront = state.stencilFailOpBack = kStencilOpZero;
    state.stencilZFailOpFront = state.stencilZFailOpBack = kStencilOpZero;
    return GetGfxDevice().CreateStencilState(state);
}

DeviceStencilState* StencilState(int readMask, int writeMask, int func, int passOp) {
    GfxStencilState state;
    state.stencilEnable = 1;
    state.readMask = uint8_t(readMask);
    state.writeMask = uint8_t(writeMask);
    state.stencilFuncFront = state.stencilFuncBack = func;
    state.stencilPassOpFront = state.stencilPassOpBack = passOp;
    return GetGfxDevice().CreateStencilState(state);
}

}  // namespace

// --- Rules

LayerStencilTable BuildLayerStencilTable(uint32_t mask) {
    LayerStencilTable table;
    table.mask = int32_t(mask);
    std::fill(std::begin(table.bits), std::end(table.bits), -1);
    int next = 3;
    for (int layer = 0; layer < 32; ++layer) {
        if ((mask & (1u << layer)) == 0) continue;
        ++table.count;
        if (next >= 0) table.bits[layer] = next--;
    }
    return table;
}

uint32_t ComputeExcludedLayerMask(const LightList& constLights) {
    LightList& lights = const_cast<LightList&>(constLights);
    uint32_t all = ~0u;
    bool any = false;
    List<Light>& list = lights.GetLights();
    for (ListNode<Light>* node = list.First(); node; node = list.Next(node)) {
        const uint32_t mask = node->GetOwner()->GetCullingMask();
        if (mask == 0) continue;
        all &= mask;
        any = true;
    }
    return any ? ~all : 0u;
}

int LayerStencilBits(const LayerStencilTable& table, uint32_t lightCullingMask) {
    int bits = 0;
    for (int layer = 0; layer < 32; ++layer)
        if ((lightCullingMask & (1u << layer)) == 0 && table.bits[layer] >= 0) bits |= 1 << table.bits[layer];
    return bits;
}

int PrepassBaseStencilRef(const BaseRenderer& renderer, bool probesInUse, bool inShadowRange,
                          const LayerStencilTable& table) {
    int reference = kPrepassStencilDrawn | kPrepassStencilAllLights;
    if (renderer.GetLightmapIndex() < 254)
        reference = kPrepassStencilDrawn;
    else if (probesInUse && RendererUsesLightProbes(renderer))
        reference = kPrepassStencilDrawn;
    if (!inShadowRange) reference += kPrepassStencilNoShadows;
    const int layer = renderer.GetLayer();
    if (layer >= 0 && layer < 32 && table.bits[layer] >= 0) reference += 1 << table.bits[layer];
    return reference;
}

const char* PointLightMeshName(float screenRectHeight) {
    return screenRectHeight > 0.25f ? "icosphere.fbx" : "icosahedron.fbx";
}

bool PrepassEntryLess(const RenderQueueEntry& a, const RenderQueueEntry& b) {
    if (a.sortingLayerValue != b.sortingLayerValue) return a.sortingLayerValue < b.sortingLayerValue;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.queueIndex != b.queueIndex) return a.queueIndex < b.queueIndex;
    if (a.lightmapIndex != b.lightmapIndex) return a.lightmapIndex < b.lightmapIndex;
    if (a.staticBatchIndex != b.staticBatchIndex) return a.staticBatchIndex > b.staticBatchIndex;
    const int ma = PrepassMaterialID(a.material), mb = PrepassMaterialID(b.material);
    if (ma != mb) return ma < mb;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.distanceSortingOrder > b.distanceSortingOrder;
}

int PrepassLightPasses(int lightmapping, bool dualLightmaps, int layerBits, PrepassLightPass out[2]) {
    if (lightmapping == 0) {
        out[0] = {layerBits | 128, 128, false};
        return 1;
    }
    out[0] = {layerBits | 192, 192, false};
    if (lightmapping == 1 && !dualLightmaps) return 1;
    out[1] = {layerBits | 224, 128, true};
    return 2;
}

// --- The loop

namespace {

struct PrepassContext {
    RenderLoop& loop;
    Camera& camera;
    DynamicArray<RenderQueueEntry>& queue;
    DynamicArray<RenderQueueEntry>& leftover;
    RenderTexture* target;
    LayerStencilTable table;
    DynamicArray<int32_t> deferredSubShaders{kMemTempAlloc};  // per entry; -1: forward
    // The world box of everything that receives shadows within range.
    MinMaxBounds receivers{};
    // The frame's shadow fade terms and fade centre.
    Vector4f fade{0.f, 0.f, 0.f, 0.f};
    Vector4f fadeCenter{0.f, 0.f, 0.f, 0.f};
    RenderTexture* mainShadowMap = nullptr;
    const CulledLight* mainLight = nullptr;
    int qualityShadows = 0;
};

RenderTexture* RenderBasePass(PrepassContext& c) {
    IMaterialServices& services = GetMaterialServices();
    GfxDevice& device = GetGfxDevice();
    RenderTexture* normals = ScreenTexture(kRTFormatARGB32);
    if (!normals) return nullptr;
    KeepTempTexture(c.loop, normals);
    BindWithTargetDepth(normals, c.target);
    const float black[4] = {0.f, 0.f, 0.f, 0.f};
    device.Clear(c.camera.GetClearFlags() == Camera::kClearNothing ? kGfxClearColor : kGfxClearAll, black, 1.f, 0);
    device.SetViewMatrix(c.loop.worldToCamera.GetPtr());

    const LightmapSettings* lightmapSettings = GetLightmapSettings();
    const bool probesInUse = LevelHasProbes() && !(lightmapSettings && lightmapSettings->GetLightmapsMode() == 1);
    const float shadowDistance = c.loop.shadowCullData ? c.loop.shadowCullData->shadowDistance
                                                       : GetRenderingEnvironment().GetQualityLevel().shadowDistance;
    const Vector3f viewAxis(c.loop.worldToCamera.Get(2, 0), c.loop.worldToCamera.Get(2, 1),
                            c.loop.worldToCamera.Get(2, 2));
    const DeviceStencilState* stencil = StencilState(255, 239, kFuncAlways, kStencilOpReplace);

    BatchRenderer batch(true);
    PrepassBatchKey previous;
    int equalCount = 0, previousPass = -1, previousRef = -1;
    for (size_t i = 0; i < c.queue.size(); ++i) {
        const RenderQueueEntry& entry = c.queue[i];
        const VisibleNode& node = *entry.node;
        BaseRenderer& renderer = *node.renderer;
        int subShader = entry.subShaderIndex >= 0 ? entry.subShaderIndex
                                                  : services.GetDefaultSubShaderIndex(*entry.shader, 3);
        if (subShader >= 0 && !services.HasDeferredPass(*entry.shader)) subShader = -1;
        c.deferredSubShaders.push_back(subShader);
        const AABB& box = node.transformInfo.worldAABB;
        const float along = std::fabs(viewAxis.x) * box.extent.x + std::fabs(viewAxis.y) * box.extent.y +
                            std::fabs(viewAxis.z) * box.extent.z;
        const bool inShadowRange = !(shadowDistance < entry.depth && shadowDistance < entry.depth - along);
        if (inShadowRange && renderer.GetReceiveShadows())
            c.receivers = MinMaxBounds::Union(c.receivers, MinMaxBounds(box.GetMin(), box.GetMax()));
        if (subShader < 0) {
            c.leftover.push_back(entry);
            continue;
        }
        PrepassBatchKey key;
        key.transformType = node.transformInfo.transformType;
        key.material = entry.material;
        key.shader = entry.shader;
        key.subShader = subShader;
        key.inverseScale = node.transformInfo.invScale;
        key.lodFade = node.lodFade;
        key.customPropertiesHash = renderer.GetCustomPropertiesHash();
        if (renderer.GetStaticBatchIndex() != 0 && SameBatch(key, previous, 0.0625f, false)) {
            ++equalCount;
        } else {
            batch.Flush();
            previous = key;
            equalCount = 0;
        }
        SetLODFade(device, node.lodFade, node.transformInfo.invScale);
        renderer.ApplyCustomProperties(*entry.material, entry.shader, subShader);
        const int reference = PrepassBaseStencilRef(renderer, probesInUse, inShadowRange, c.table);
        const int passCount = services.GetPassCount(*entry.shader, subShader);
        for (int pass = 0; pass < passCount; ++pass) {
            if (services.GetPassLightMode(*entry.shader, subShader, pass) != kLightModePrePassBase) continue;
            if (pass != previousPass || reference != previousRef) {
                batch.Flush();
                equalCount = 0;
            }
            previousPass = pass;
            previousRef = reference;
            if (equalCount > 1) continue;
            const ChannelAssigns* channels = services.SetPassWithShader(*entry.material, pass, *entry.shader, subShader);
            device.SetStencilState(stencil, reference);
            if (channels)
                batch.Add(&renderer, entry.subsetIndex, channels, node.transformInfo.worldMatrix,
                          node.transformInfo.transformType);
        }
    }
    batch.Flush();
    return normals;
}

void DrawLightGeometry(const CulledLight& culled, bool asQuad, const Camera& camera) {
    GfxDevice& device = GetGfxDevice();
    const Light& light = *culled.light;
    if (asQuad) {
        DeviceViewProjMatricesState saved(device);
        LoadFullScreenOrthoMatrix(true, device, 0.f, camera.GetFar());
        const Rectf& r = culled.screenRect;
        const float nearPlane = camera.GetNear() * 1.001f;
        // Clockwise on screen, as the engine's front faces are: the light
        // passes cull back faces.
        const Vector2f corners[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height},
                                     {r.x + r.width, r.y}};
        device.ImmediateBegin(kPrimitiveQuads);
        for (const Vector2f& corner : corners) {
            const Vector3f ray = camera.ViewportToCameraPoint(Vector3f(corner.x, corner.y, nearPlane));
            device.ImmediateNormal(ray.x, ray.y, ray.z);
            device.ImmediateVertex(corner.x, corner.y, 0.f);
        }
        device.ImmediateEnd();
        return;
    }
    Mesh* mesh = nullptr;
    Matrix4x4f world;
    const float range = light.GetRange();
    if (culled.type == kLightSpot) {
        mesh = BuiltinMesh("pyramid.fbx");
        const float side = range / light.GetCotanHalfSpotAngle();
        Matrix4x4f scale;
        scale.SetScale(Vector3f(side, side, range));
        world = light.GetLocalToWorldMatrixNoScale() * scale;
    } else {
        mesh = BuiltinMesh(PointLightMeshName(culled.screenRect.height));
        world.SetScale(Vector3f(range, range, range));
        const Vector3f p = light.GetWorldPosition();
        world.Get(0, 3) = p.x;
        world.Get(1, 3) = p.y;
        world.Get(2, 3) = p.z;
    }
    if (!mesh) return;
    device.SetWorldMatrix(world.GetPtr());
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    for (int sub = 0; sub < mesh->GetSubMeshCount(); ++sub) DrawMeshSubmesh(channels, *mesh, sub);
}

void SetShadowOffsets(const RenderTexture& map) {
    const float u = 0.5f / std::max(float(map.GetWidth()), 1.f), v = 0.5f / std::max(float(map.GetHeight()), 1.f);
    SetBuiltinVector("_ShadowOffsets0", Vector4f(-u, -v, 0.f, 0.f));
    SetBuiltinVector("_ShadowOffsets1", Vector4f(u, -v, 0.f, 0.f));
    SetBuiltinVector("_ShadowOffsets2", Vector4f(-u, v, 0.f, 0.f));
    SetBuiltinVector("_ShadowOffsets3", Vector4f(u, v, 0.f, 0.f));
}

// A directional light's map resolved against the scene depth into a
// screen-sized texture of shadow terms; the map goes back to the pool.
RenderTexture* CollectScreenShadows(PrepassContext& c, const Light& light, int shadowType, RenderTexture* map) {
    GfxDevice& device = GetGfxDevice();
    IMaterialServices& services = GetMaterialServices();
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    Material* material = CollectShadowsMaterial();
    Shader* shader = material ? services.GetMaterialShader(*material) : nullptr;
    RenderTexture* collected = shader ? ScreenTexture(kRTFormatARGB32) : nullptr;
    if (!collected) return map;
    RenderTexture::SetActive(collected);
    const float cleared[4] = {1.f, 0.f, 1.f, 0.f};
    device.Clear(kGfxClearColor, cleared, 1.f, 0);
    SelectShadowKeywords(kLightDirectional, shadowType, false, false);
    LoadFullScreenOrthoMatrix(false, device, -1.f, 100.f);
    services.SetTexture(*material, GetShadowMapTexturePropertyID(), map);
    if (services.SetPassWithShader(*material, 0, *shader, 0)) {
        const float far = c.camera.GetFar();
        const float corners[4][2] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
        device.ImmediateBegin(kPrimitiveQuads);
        for (const auto& corner : corners) {
            const Vector3f ray = c.camera.ViewportToCameraPoint(Vector3f(corner[0], corner[1], far));
            device.ImmediateNormal(ray.x, ray.y, ray.z);
            device.ImmediateVertex(corner[0], corner[1], 0.1f);
        }
        device.ImmediateEnd();
    }
    if (pool) pool->ReleaseTemporary(map);
    SelectShadowKeywords(kLightDirectional, shadowType, true, true);
    if (shadowType == 2 && SoftShadowsEnabled())
        collected = BlurScreenShadows(collected, c.camera.GetFar(), light.GetShadows().m_Softness,
                                      light.GetShadows().m_SoftnessFade);
    return collected;
}

// The light's shadow map for the receivers of the frame, with the shadow
// keywords and receiver constants of its passes set; null (and the
// no-shadows keywords) when it casts none here.
RenderTexture* RenderLightShadows(PrepassContext& c, const CulledLight& culled, Material& lightingMaterial,
                                  RenderTexture* lightBuffer) {
    const Light& light = *culled.light;
    if (!culled.shadowSlot || c.receivers.IsEmpty() || c.qualityShadows == 0 || !c.loop.shadowCullData) return nullptr;
    GfxDevice& device = GetGfxDevice();
    DeviceMVPMatricesState saved(device);
    int shadowType = light.GetShadows().m_Type;
    if (shadowType == 2 && c.qualityShadows == 1) shadowType = 1;
    SelectShadowKeywords(culled.type, shadowType, false, true);
    device.SetViewMatrix(c.loop.worldToCamera.GetPtr());
    GfxStencilState off;
    device.SetStencilState(device.CreateStencilState(off), 0);
    device.ResetActiveSurfaceContentState();

    ShadowViewData view;
    view.SetupFromCamera(c.camera);
    view.cullData = c.loop.shadowCullData;
    ShadowedLight shadowed;
    shadowed.light = const_cast<Light*>(&light);
    shadowed.culled = &culled;
    shadowed.screenRectX = culled.screenRect.width;
    shadowed.screenRectY = culled.screenRect.height;
    shadowed.receivers = c.receivers;
    Matrix4x4f matrices[4];
    RenderTexture* map = RenderLightShadowMap(view, shadowed, c.receivers, matrices);
    if (!map) {
        DisableShadowKeywords();
        BindWithTargetDepth(lightBuffer, c.target);
        return nullptr;
    }
    SetBuiltinVector("_LightShadowData", Vector4f(1.f - light.GetShadows().m_Strength, 0.f, 0.f, 0.f));
    int world2Shadow = -1;
    if (GetBuiltinMatrixParamIndex("_World2Shadow", world2Shadow))
        device.GetBuiltinParamValues().SetMatrixParam(world2Shadow, matrices[0]);
    if (culled.type == kLightDirectional) {
        SetCascadeShaderParams(matrices, view.splitDistances, view.splitSpheres);
        map = CollectScreenShadows(c, light, shadowType, map);
    }
    SetShadowOffsets(*map);
    GetMaterialServices().SetTexture(lightingMaterial, GetShadowMapTexturePropertyID(), map);
    BindWithTargetDepth(lightBuffer, c.target);
    return map;
}

void RenderLight(PrepassContext& c, const CulledLight& culled, RenderTexture*& lightBuffer, bool dualLightmaps) {
    IMaterialServices& services = GetMaterialServices();
    GfxDevice& device = GetGfxDevice();
    Material* material = LightingMaterial();
    Shader* shader = material ? services.GetMaterialShader(*material) : nullptr;
    if (!shader) return;
    const Light& light = *culled.light;
    const bool hdr = c.camera.GetHDR();
    if (!lightBuffer) {
        lightBuffer = ScreenTexture(hdr ? int(device.GetDefaultHDRRenderTextureFormat()) : int(kRTFormatARGB32));
        if (!lightBuffer) return;
        BindWithTargetDepth(lightBuffer, c.target);
        const float white[4] = {1.f, 1.f, 1.f, 1.f}, none[4] = {0.f, 0.f, 0.f, 0.f};
        device.Clear(kGfxClearColor, hdr ? none : white, 1.f, 0);
    }
    light.ApplyKeyword();
    ColorRGBAf color = light.GetColor();
    if (PrepassIsLinear()) color = GammaToLinearSpace(color);
    const float scale = light.GetIntensity() * 2.f;
    const Vector4f lightColor(color.r * scale, color.g * scale, color.b * scale, light.GetColor().a * scale);

    Matrix4x4f lightMatrix;
    const Matrix4x4f& w = light.GetWorldToLocalMatrix();
    if (culled.type == kLightDirectional) {
        Matrix4x4f t, s;
        t.SetTranslate(Vector3f(0.5f, 0.5f, 0.f));
        const float inverse = 1.f / light.GetCookieSize();
        s.SetScale(Vector3f(inverse, inverse, 0.f));
        lightMatrix = t * s * w;
    } else if (culled.type == kLightSpot) {
        Matrix4x4f t, p, s;
        t.SetTranslate(Vector3f(0.5f, 0.5f, 0.f));
        p.SetIdentity();
        p.Get(0, 0) = p.Get(1, 1) = light.GetCotanHalfSpotAngle();
        p.Get(2, 2) = -1.f;
        p.Get(2, 3) = 0.f;
        p.Get(3, 2) = -1.f;
        p.Get(3, 3) = 0.f;
        s.SetScale(Vector3f(-0.5f, -0.5f, 1.f));
        lightMatrix = t * p * s * w;
    } else {
        lightMatrix = w;
    }
    device.GetBuiltinParamValues().SetMatrixParam(kShaderMatLightMatrix, lightMatrix);
    if (Texture* cookie = light.GetCookie().Get()) {
        services.SetTexture(*material, PrepassPropertyID(kLightTexture0), cookie);
    } else if (culled.type == kLightSpot) {
        if (RenderSettings* settings = GetRenderSettings())
            if (Texture* spot = settings->GetSpotCookie()) services.SetTexture(*material, PrepassPropertyID(kLightTexture0), spot);
    }
    const bool asQuad = (culled.crossesNearPlane && culled.crossesFarPlane) || culled.type == kLightDirectional ||
                        culled.type == kLightArea;
    const Vector3f position = light.GetWorldPosition();
    const Vector3f forward = light.GetForward();
    services.SetFloat(*material, PrepassPropertyID(kLightAsQuad), asQuad ? 1.f : 0.f);
    services.SetColor(*material, PrepassPropertyID(kLightPos),
                      ColorRGBAf(position.x, position.y, position.z, 1.f / (light.GetRange() * light.GetRange())));
    services.SetColor(*material, PrepassPropertyID(kLightDir), ColorRGBAf(forward.x, forward.y, forward.z, 0.f));
    services.SetColor(*material, PrepassPropertyID(kLightColor), ColorRGBAf(lightColor.x, lightColor.y, lightColor.z, lightColor.w));
    services.SetTexture(*material, PrepassPropertyID(kLightTextureB0), GetLightAttenuationTexture());

    RenderTexture* shadowMap = RenderLightShadows(c, culled, *material, lightBuffer);

    const int layerBits = LayerStencilBits(c.table, culled.cullingMask);
    PrepassLightPass passes[2];
    const int passCount = PrepassLightPasses(culled.lightmappingMode, dualLightmaps, layerBits, passes);
    const bool inside = !asQuad && culled.crossesNearPlane && !culled.crossesFarPlane;
    const int materialPass = hdr && services.GetPassCount(*shader, 0) > 1 ? 1 : 0;
    // A real-time light whose volume lies wholly between the planes first
    // marks the pixels inside it, so that its passes touch only those.
    const bool marked = culled.lightmappingMode == 0 && !culled.crossesNearPlane && !culled.crossesFarPlane &&
                        (culled.type == kLightSpot || culled.type == kLightPoint);
    if (marked && services.SetPassWithShader(*material, materialPass, *shader, 0)) {
        GfxBlendState noColor;
        noColor.renderTargetWriteMask = 0;
        GfxRasterState twoSided;
        twoSided.cullMode = kCullOff;
        GfxDepthState test;
        test.depthWrite = 0;
        test.depthFunc = kFuncLEqual;
        device.SetBlendState(device.CreateBlendState(noColor), 0.f);
        device.SetRasterState(device.CreateRasterState(twoSided));
        device.SetDepthState(device.CreateDepthState(test));
        device.SetStencilState(PrepassVolumeMarkStencil(layerBits != 0), layerBits | 192);
        DrawLightGeometry(culled, false, c.camera);
        device.SetBlendState(device.CreateBlendState(GfxBlendState()), 0.f);
    }
    const float shadowFade = 1.f - light.GetShadows().m_Strength;
    GfxRasterState raster;
    raster.cullMode = inside ? kCullFront : kCullBack;
    GfxDepthState depth;
    depth.depthWrite = 0;
    depth.depthFunc = inside ? kFuncGreater : kFuncLEqual;
    const DeviceRasterState* rasterState = device.CreateRasterState(raster);
    const DeviceDepthState* depthState = device.CreateDepthState(depth);
    for (int i = 0; i < passCount; ++i) {
        const PrepassLightPass& pass = passes[i];
        // The fade towards the shadow distance belongs to the real-time
        // shadows of the first pass and to the lightmaps of the second.
        SetBuiltinVector("orvan_LightmapFade", Vector4f(c.fade.x, c.fade.y, pass.second ? c.fade.z : 0.f,
                                                        pass.second ? c.fade.w : 0.f));
        SetBuiltinVector("_LightShadowData", Vector4f(shadowFade, c.fade.y, pass.second ? 0.f : c.fade.z,
                                                      pass.second ? 0.f : c.fade.w));
        const ChannelAssigns* channels = services.SetPassWithShader(*material, materialPass, *shader, 0);
        if (!channels) continue;
        device.SetRasterState(rasterState);
        device.SetDepthState(depthState);
        device.SetStencilState(marked ? PrepassMarkedLightStencil(pass.readMask)
                                      : StencilState(pass.readMask, 255, kFuncEqual, kStencilOpKeep),
                               marked ? pass.reference | kPrepassStencilLightVolume : pass.reference);
        DrawLightGeometry(culled, asQuad, c.camera);
    }
    if (!shadowMap) return;
    DisableShadowKeywords();
    if (&culled == c.mainLight) {
        KeepTempTexture(c.loop, shadowMap);
        c.mainShadowMap = shadowMap;
    } else if (TempRenderTexturePool* pool = GetTempRenderTexturePool()) {
        pool->ReleaseTemporary(shadowMap);
    }
}

// The camera's depth texture: on OpenGL ES 2 the base passes drawn again
// into a depth texture, on OpenGL ES 3 the target's depth resolved into one;
// elsewhere the normals buffer with the target's depth stands for it.
RenderTexture* RenderDepthTexture(PrepassContext& c, RenderTexture* normals) {
    GfxDevice& device = GetGfxDevice();
    IMaterialServices& services = GetMaterialServices();
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    const int renderer = device.GetRenderer();
    if (!pool || !GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatDepth]) return normals;
    if (renderer == kGfxRendererOpenGLES20) {
        RenderTexture* depth = pool->GetTemporary(0, 0, 2, kRTFormatDepth);
        if (!depth) return normals;
        depth->SetFilterMode(kTexFilterNearest);
        KeepTempTexture(c.loop, depth);
        RenderTexture::SetActive(depth);
        const float none[4] = {0.f, 0.f, 0.f, 0.f};
        device.Clear(kGfxClearAll, none, 1.f, 0);
        device.SetViewMatrix(c.loop.worldToCamera.GetPtr());
        for (size_t i = 0; i < c.queue.size(); ++i) {
            const int subShader = c.deferredSubShaders[i];
            if (subShader < 0) continue;
            const RenderQueueEntry& entry = c.queue[i];
            const VisibleNode& node = *entry.node;
            SetLODFade(device, node.lodFade, node.transformInfo.invScale);
            node.renderer->ApplyCustomProperties(*entry.material, entry.shader, subShader);
            for (int pass = 0, n = services.GetPassCount(*entry.shader, subShader); pass < n; ++pass) {
                if (services.GetPassLightMode(*entry.shader, subShader, pass) != kLightModePrePassBase) continue;
                if (const ChannelAssigns* channels =
                        services.SetPassWithShader(*entry.material, pass, *entry.shader, subShader)) {
                    device.SetWorldMatrixAndType(node.transformInfo.worldMatrix.GetPtr(),
                                                 node.transformInfo.transformType);
                    node.renderer->Render(entry.subsetIndex, *channels);
                }
            }
        }
        return depth;
    }
    return normals;
}

// Objects drawn forward after the deferred ones still belong in the depth
// texture: all of them when the camera asks for depth, else the shadow
// receivers a shadowed main light's screen-space shadows read it for.
void RenderForwardObjectsIntoDepth(PrepassContext& c, const CulledLightSet& lights, RenderTexture* normals,
                                   RenderTexture* depthTexture) {
    if (!GetGraphicsCaps().supportsDepthTextures || c.leftover.empty()) return;
    const bool askedForDepth = (c.camera.GetDepthTextureMode() & Camera::kDepthTexDepthBit) != 0;
    const bool shadowedMainLight = lights.hasMainLight && !lights.lights.empty() && lights.lights[0].light &&
                                   lights.lights[0].type == kLightDirectional &&
                                   lights.lights[0].light->GetShadowType() != 0;
    if (!askedForDepth && !shadowedMainLight) return;
    IMaterialServices& services = GetMaterialServices();
    Shader* depthShader = services.FindShader("Hidden/Camera-DepthTexture");
    if (!depthShader || !services.IsShaderSupported(*depthShader)) return;
    DynamicArray<RenderQueueEntry> receivers(kMemTempAlloc);
    const DynamicArray<RenderQueueEntry>* drawn = &c.leftover;
    if (!askedForDepth) {
        for (const RenderQueueEntry& entry : c.leftover)
            if (entry.node->renderer->GetReceiveShadows() && services.GetDefaultSubShaderIndex(*entry.shader, 2) >= 0)
                receivers.push_back(entry);
        if (receivers.empty()) return;
        drawn = &receivers;
    }
    if (depthTexture != normals)
        RenderTexture::SetActive(depthTexture);
    else
        BindWithTargetDepth(normals, c.target);
    RenderQueueWithShader(*drawn, *depthShader, "RenderType");
}

// OpenGL ES 3 reads the target's depth back into a depth texture of its own.
RenderTexture* ResolveDepthTexture(PrepassContext& c, RenderTexture* depthTexture) {
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    GfxDevice& device = GetGfxDevice();
    if (!pool || !c.target || device.GetRenderer() != kGfxRendererOpenGLES30 ||
        !GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatDepth])
        return depthTexture;
    RenderTexture* depth = pool->GetTemporary(0, 0, int(c.target->GetDepthFormat()), kRTFormatDepth);
    if (!depth) return depthTexture;
    KeepTempTexture(c.loop, depth);
    RenderTexture::EnsureCreated(depth);
    device.ResolveDepthIntoTexture(depth->GetColorSurfaceHandle(), depth->GetDepthSurfaceHandle());
    return depth;
}

RenderTexture* RenderLighting(PrepassContext& c, const CulledLightSet& lights, RenderTexture* normals,
                              RenderTexture* depthTexture) {
    GfxDevice& device = GetGfxDevice();
    IMaterialServices& services = GetMaterialServices();
    services.SetGlobalTexture(PrepassPropertyID(kCameraNormalsTexture), normals);
    services.SetGlobalTexture(GetShaderPropertyID("_CameraDepthTexture"), depthTexture);
    const bool wireframe = device.GetWireframe();
    device.SetWireframe(false);
    DeviceMVPMatricesState saved(device);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetWorldMatrix(identity.GetPtr());
    const LightmapSettings* lightmapSettings = GetLightmapSettings();
    const bool dual = lightmapSettings && lightmapSettings->GetLightmapsMode() == 1;
    c.qualityShadows = GetRenderingEnvironment().GetQualityLevel().shadows;
    GrowShadowReceiverBounds(c.receivers, 0.01f);

    RenderTexture* lightBuffer = nullptr;
    const int mainIndex = lights.hasMainLight && !lights.lights.empty() ? 0 : -1;
    c.mainLight = mainIndex == 0 ? &lights.lights[0] : nullptr;
    for (size_t i = 0; i < lights.lights.size(); ++i) {
        const CulledLight& culled = lights.lights[i];
        if (int(i) == mainIndex || culled.offScreen || !culled.light) continue;
        RenderLight(c, culled, lightBuffer, dual);
    }
    if (mainIndex == 0) RenderLight(c, lights.lights[0], lightBuffer, dual);

    DisableShadowKeywords();
    SetBuiltinVector("orvan_LightmapFade", Vector4f(c.fade.x, c.fade.y, dual ? c.fade.z : 1.f, dual ? c.fade.w : 1.f));
    GfxStencilState off;
    off.stencilEnable = 0;
    device.SetStencilState(device.CreateStencilState(off), 0);
    if (!lightBuffer) {
        TempRenderTexturePool* pool = GetTempRenderTexturePool();
        lightBuffer = pool ? pool->GetTemporary(16, 16, 0, kRTFormatARGB32) : nullptr;
        if (lightBuffer) {
            RenderTexture::SetActive(lightBuffer);
            const float white[4] = {1.f, 1.f, 1.f, 1.f}, black[4] = {0.f, 0.f, 0.f, 0.f};
            device.Clear(kGfxClearColor, c.camera.GetHDR() ? black : white, 1.f, 0);
        }
    }
    device.SetWireframe(wireframe);
    return lightBuffer;
}

void RenderFinalPass(PrepassContext& c, RenderTexture* lightBuffer, bool linear) {
    IMaterialServices& services = GetMaterialServices();
    GfxDevice& device = GetGfxDevice();
    const bool hdr = c.camera.GetHDR();
    RenderTexture::SetActive(c.target);
    device.SetSRGBWrite(!hdr && linear && (!c.target || c.target->GetSRGBReadWrite()));
    c.camera.Clear(true);
    device.SetViewMatrix(c.loop.worldToCamera.GetPtr());
    Texture* buffer = lightBuffer;
    if (!buffer) buffer = hdr ? static_cast<Texture*>(GetBlackTexture()) : static_cast<Texture*>(GetWhiteTexture());
    services.SetGlobalTexture(PrepassPropertyID(kLightBuffer), buffer);
    static int hdrKeyword = CreateShaderKeyword("HDR_LIGHT_PREPASS_ON");
    if (hdr)
        EnableGlobalShaderKeyword(hdrKeyword);
    else
        DisableGlobalShaderKeyword(hdrKeyword);

    ColorRGBAf ambient(0.f, 0.f, 0.f, 0.f);
    if (const RenderSettings* settings = GetRenderSettings()) ambient = settings->GetAmbientLight();
    if (PrepassIsLinear()) ambient = GammaToLinearSpace(ambient);
    const LightmapSettingsView& lightmaps = GetLightmapSettingsView();
    const bool probes = LevelHasProbes();

    BatchRenderer batch(true);
    PrepassBatchKey previous;
    int equalCount = 0, previousPass = -1;
    for (size_t i = 0; i < c.queue.size(); ++i) {
        const int subShader = c.deferredSubShaders[i];
        if (subShader < 0) continue;
        const RenderQueueEntry& entry = c.queue[i];
        const VisibleNode& node = *entry.node;
        BaseRenderer& renderer = *node.renderer;
        PrepassBatchKey key;
        key.transformType = node.transformInfo.transformType;
        key.material = entry.material;
        key.shader = entry.shader;
        key.subShader = subShader;
        key.lightmapIndex = entry.lightmapIndex;
        key.lightmapST = renderer.GetLightmapST();
        key.inverseScale = node.transformInfo.invScale;
        key.lodFade = node.lodFade;
        key.customPropertiesHash = renderer.GetCustomPropertiesHash();
        if (renderer.GetStaticBatchIndex() != 0 && SameBatch(key, previous, 1e-6f, true)) {
            ++equalCount;
        } else {
            batch.Flush();
            previous = key;
            equalCount = 0;
        }
        SetLODFade(device, node.lodFade, node.transformInfo.invScale);
        renderer.ApplyCustomProperties(*entry.material, entry.shader, subShader);
        const int passCount = services.GetPassCount(*entry.shader, subShader);
        for (int pass = 0; pass < passCount; ++pass) {
            if (services.GetPassLightMode(*entry.shader, subShader, pass) != kLightModePrePassFinal) continue;
            if (pass != previousPass) {
                batch.Flush();
                equalCount = 0;
            }
            previousPass = pass;
            if (equalCount > 1) continue;
            SetupLightmaps(lightmaps, entry.lightmapIndex == 255 ? -1 : entry.lightmapIndex, key.lightmapST, false);
            float sh[27] = {};
            sh[0] = ambient.r * 3.5449078f;
            sh[1] = ambient.g * 3.5449078f;
            sh[2] = ambient.b * 3.5449078f;
            if (probes && RendererUsesLightProbes(renderer))
                AddLightProbesToSH(renderer, node.transformInfo.worldAABB.center, sh);
            SetSHShaderParams(sh);
            const ChannelAssigns* channels = services.SetPassWithShader(*entry.material, pass, *entry.shader, subShader);
            if (channels)
                batch.Add(&renderer, entry.subsetIndex, channels, node.transformInfo.worldMatrix,
                          node.transformInfo.transformType);
        }
    }
    batch.Flush();
    device.SetSRGBWrite(false);
}

// The combined depth-normals texture, drawn from the depth and normals
// textures over the whole target; nothing without its shader.
RenderTexture* RenderDepthNormals(PrepassContext& c) {
    IMaterialServices& services = GetMaterialServices();
    GfxDevice& device = GetGfxDevice();
    static int s_CombineMaterial = 0;
    Material* material = HiddenMaterial(s_CombineMaterial, "Hidden/Internal-CombineDepthNormals");
    Shader* shader = material ? services.GetMaterialShader(*material) : nullptr;
    if (!shader) return nullptr;
    RenderTexture* combined = ScreenTexture(kRTFormatARGB32);
    if (!combined) return nullptr;
    RenderTexture::SetActive(combined);
    const float cleared[4] = {0.5f, 0.5f, 1.f, 1.f};
    device.Clear(kGfxClearColor, cleared, 1.f, 0);
    {
        DeviceMVPMatricesState saved(device);
        LoadFullScreenOrthoMatrix(false, device);
        if (services.SetPassWithShader(*material, 0, *shader, 0)) {
            device.ImmediateBegin(kPrimitiveQuads);
            const float corners[4][2] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
            for (const auto& corner : corners) {
                device.ImmediateTexCoordAll(corner[0], corner[1], 0.f);
                device.ImmediateVertex(corner[0], corner[1], 0.1f);
            }
            device.ImmediateEnd();
        }
    }
    KeepTempTexture(c.loop, combined);
    services.SetGlobalTexture(GetShaderPropertyID("_CameraDepthNormalsTexture"), combined);
    RenderTexture::SetActive(c.target);
    return combined;
}

}  // namespace

void PrepassRenderLoop::Run(RenderLoop& loop, DynamicArray<RenderQueueEntry>& queue,
                            DynamicArray<RenderQueueEntry>& leftover, const CulledLightSet& culledLights, bool linear,
                            PrepassDepthTextures* depthTextures) {
    if (depthTextures) *depthTextures = PrepassDepthTextures();
    if (!IsGfxDevicePresent()) return;
    GfxDevice& device = GetGfxDevice();
    Camera& camera = *loop.camera;
    std::sort(queue.begin(), queue.end(), PrepassEntryLess);

    ColorRGBAf ambient(0.f, 0.f, 0.f, 0.f);
    if (const RenderSettings* settings = GetRenderSettings()) ambient = settings->GetAmbientLight();
    const ColorRGBAf linearAmbient = PrepassIsLinear() ? GammaToLinearSpace(ambient) : ambient;

    RenderTexture* target = RenderTexture::EnsureCreated(camera.GetCurrentTargetTexture());
    PrepassContext context{loop, camera, queue, leftover, target, BuildLayerStencilTable(0)};
    CalculateShadowFadeParameters(camera, context.fade, context.fadeCenter, 1.f);
    SetBuiltinVector("orvan_LightmapFade", context.fade);
    SetBuiltinVector("orvan_ShadowFadeCenterAndType", context.fadeCenter);
    SetBuiltinVector("orvan_Ambient", Vector4f(linearAmbient.r, linearAmbient.g, linearAmbient.b, ambient.a));
    if (const LightList* lights = GetLightList()) context.table = BuildLayerStencilTable(ComputeExcludedLayerMask(*lights));

    // The base pass and the lights own the stencil buffer: the passes' own
    // stencil settings would undo their marks.
    IMaterialServices& services = GetMaterialServices();
    services.SetPassStencilEnabled(false);
    RenderTexture* normals = RenderBasePass(context);
    if (!normals) {
        services.SetPassStencilEnabled(true);
        // Without a normals buffer nothing can be lit: everything draws forward.
        leftover.Resize(0);
        for (const RenderQueueEntry& entry : queue) leftover.push_back(entry);
        RenderTexture::SetActive(target);
        camera.Clear(false);
        return;
    }
    RenderTexture* depthTexture = RenderDepthTexture(context, normals);
    RenderForwardObjectsIntoDepth(context, culledLights, normals, depthTexture);
    depthTexture = ResolveDepthTexture(context, depthTexture);
    RenderTexture* lightBuffer = RenderLighting(context, culledLights, normals, depthTexture);
    services.SetPassStencilEnabled(true);
    RenderFinalPass(context, lightBuffer, linear);
    if (lightBuffer) {
        device.SetSurfaceFlags(lightBuffer->GetColorSurfaceHandle(), 0, uint32_t(-4));
        device.SetSurfaceFlags(lightBuffer->GetDepthSurfaceHandle(), 0, uint32_t(-4));
        KeepTempTexture(loop, lightBuffer);
    }
    RenderTexture* depthNormals = (camera.GetDepthTextureMode() & 2) ? RenderDepthNormals(context) : nullptr;
    if (depthTextures) {
        depthTextures->depth = depthTexture;
        depthTextures->depthNormals = depthNormals;
        depthTextures->depthIsSeparate = depthTexture != normals;
        depthTextures->mainShadowMap = context.mainShadowMap;
    }
    device.SetViewMatrix(loop.worldToCamera.GetPtr());
    device.SetNormalizationAndBackface(0, false);
}
