#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/LightCulling.h"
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
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/TemporaryRenderTextures.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/ColorSpaceConversion.h"
#include "Runtime/Graphics/MaterialServices.h"

namespace {

struct ForwardObjectData {
    float inverseScale;
    float lodFade;
    int64_t lightSetupOffset;  // -1: the entry draws nothing
    int32_t subShader;
};

struct ForwardObjectState {
    int rendererType = -1;
    int transformType = -1;
    float inverseScale = -1.f;
    float lodFade = -1.f;
    Material* material = nullptr;
    Shader* shader = nullptr;
    int subShader = -1;
    int lightMode = -1;
    int passIndex = -1;
    const ObjectLightSetup* lightSetup = nullptr;
    int receivesShadowsInRange = -1;
    int lightmapIndex = -1;
    Vector4f lightmapST{-1.f, -1.f, -1.f, -1.f};
    uint32_t customPropertiesHash = 0;
};

bool SameLightSetup(const ObjectLightSetup* a, const ObjectLightSetup* b) {
    if (!a || !b) return false;
    if (a->mainLight != b->mainLight || a->pixelLightCount != b->pixelLightCount ||
        a->vertexLightCount != b->vertexLightCount)
        return false;
    const int lights = a->pixelLightCount + a->vertexLightCount;
    for (int i = 0; i < lights; ++i)
        if (a->GetLights()[i] != b->GetLights()[i]) return false;
    if (std::memcmp(a->sh, b->sh, sizeof(a->sh)) != 0) return false;
    return std::fabs(a->pixelFade - b->pixelFade) < 1e-6f && std::fabs(a->vertexFade - b->vertexFade) < 1e-6f;
}

bool StatesEqual(const ForwardObjectState& a, const ForwardObjectState& b) {
    if (&a == &b) return true;
    if (a.rendererType != b.rendererType || a.transformType != b.transformType || a.material != b.material ||
        a.shader != b.shader)
        return false;
    if (!SameLightSetup(a.lightSetup, b.lightSetup)) return false;
    if (a.subShader != b.subShader || a.lightMode != b.lightMode || a.passIndex != b.passIndex) return false;
    if (!(std::fabs(a.inverseScale - b.inverseScale) < 1e-6f)) return false;
    if (!(std::fabs(a.lodFade - b.lodFade) < 0.0625f)) return false;
    return a.receivesShadowsInRange == b.receivesShadowsInRange && a.lightmapIndex == b.lightmapIndex &&
           a.lightmapST.x == b.lightmapST.x && a.lightmapST.y == b.lightmapST.y && a.lightmapST.z == b.lightmapST.z &&
           a.lightmapST.w == b.lightmapST.w && a.customPropertiesHash == b.customPropertiesHash;
}

int PassIndex(uint32_t word) { return int(word & 0xFF); }
int PassLightMode(uint32_t word) { return int((word >> 8) & 0xFF); }

int InstanceID(Shader* shader) { return shader ? GetMaterialServices().GetShaderInstanceID(*shader) : 0; }
int InstanceID(Material* material) { return material ? GetMaterialServices().GetMaterialInstanceID(*material) : 0; }

// The first difference of the state-grouping keys (lightmap, static batch,
// material slot, shader, material); 0 when all are equal.
int CompareStateKeys(const RenderQueueEntry& ex, const RenderQueueEntry& ey) {
    if (ex.lightmapIndex != ey.lightmapIndex) return ex.lightmapIndex < ey.lightmapIndex ? -1 : 1;
    if (ex.staticBatchIndex != ey.staticBatchIndex) return ex.staticBatchIndex > ey.staticBatchIndex ? -1 : 1;
    if (ex.staticBatchIndex == 0 && ex.materialIndex != ey.materialIndex)
        return ex.materialIndex < ey.materialIndex ? -1 : 1;
    const int sx = InstanceID(ex.shader), sy = InstanceID(ey.shader);
    if (sx != sy) return sx < sy ? -1 : 1;
    const int mx = InstanceID(ex.material), my = InstanceID(ey.material);
    if (mx != my) return mx < my ? -1 : 1;
    return 0;
}

bool IsLinear() { return GetRenderingEnvironment().GetActiveColorSpace() == 1; }

ShadowedLight* FindShadowedLight(DynamicArray<ShadowedLight>& lights, const Light* light) {
    for (ShadowedLight& s : lights)
        if (s.light == light) return &s;
    return nullptr;
}

// The receiver keywords for a light's map sampled directly (the screen
// variant only where the device collects directional shadows on screen).
void SelectReceiverKeywords(const Light& light, bool soft) {
    const bool directional = light.GetType() == kLightDirectional;
    SelectShadowKeywords(light.GetType(), light.GetShadowType(), directional && GetGraphicsCaps().screenSpaceShadows,
                         soft);
}

void ReleaseShadowMap(RenderTexture*& map) {
    if (!map) return;
    if (TempRenderTexturePool* pool = GetTempRenderTexturePool()) pool->ReleaseTemporary(map);
    map = nullptr;
}

}  // namespace

bool ForwardPassFilter(uint32_t available, uint32_t required, int mode, bool lightmapped, bool rgbm,
                       bool vertexLitFallback, bool hasPixelLights) {
    if ((required & ~available) != 0) return false;
    if (vertexLitFallback) {
        if (mode > kLightModeVertexLMRGBM) return false;
        if (mode == kLightModeVertex && lightmapped) return false;
        if ((mode == kLightModeVertexLM || mode == kLightModeVertexLMRGBM) && !lightmapped) return false;
        if (mode == kLightModeVertexLM && rgbm) return false;
        if (mode == kLightModeVertexLMRGBM && !rgbm) return false;
        return true;
    }
    if (mode == kLightModeForwardAdd) return hasPixelLights;
    return mode == kLightModeAlways || mode == kLightModeForwardBase;
}

bool PassItemOpaqueLess(const DynamicArray<RenderQueueEntry>& queue, const PassDrawItem& x, const PassDrawItem& y,
                        uint32_t firstBit, StateKeyOrder stateKeys) {
    const RenderQueueEntry& ex = queue[size_t(x.entryIndex)];
    const RenderQueueEntry& ey = queue[size_t(y.entryIndex)];
    if (ex.sortingLayerValue != ey.sortingLayerValue) return ex.sortingLayerValue < ey.sortingLayerValue;
    if (ex.sortingOrder != ey.sortingOrder) return ex.sortingOrder < ey.sortingOrder;
    if (ex.queueIndex != ey.queueIndex) return ex.queueIndex < ey.queueIndex;
    const bool fx = (x.passWord & firstBit) != 0, fy = (y.passWord & firstBit) != 0;
    if (fx != fy) return fx;
    if (const int keys = stateKeys(ex, ey)) return keys < 0;
    if (PassIndex(x.passWord) != PassIndex(y.passWord)) return PassIndex(x.passWord) < PassIndex(y.passWord);
    if (ex.distance != ey.distance) return ex.distance > ey.distance;
    if (ex.distanceSortingOrder != ey.distanceSortingOrder) return ex.distanceSortingOrder > ey.distanceSortingOrder;
    return x.entryIndex < y.entryIndex;
}

bool PassItemTransparentLess(const DynamicArray<RenderQueueEntry>& queue, const PassDrawItem& x,
                             const PassDrawItem& y, uint32_t firstBit, StateKeyOrder stateKeys) {
    const RenderQueueEntry& ex = queue[size_t(x.entryIndex)];
    const RenderQueueEntry& ey = queue[size_t(y.entryIndex)];
    if (ex.sortingLayerValue != ey.sortingLayerValue) return ex.sortingLayerValue < ey.sortingLayerValue;
    if (ex.sortingOrder != ey.sortingOrder) return ex.sortingOrder < ey.sortingOrder;
    if (ex.queueIndex != ey.queueIndex) return ex.queueIndex < ey.queueIndex;
    if (ex.distance != ey.distance) return ex.distance < ey.distance;
    if (ex.distanceSortingOrder != ey.distanceSortingOrder) return ex.distanceSortingOrder < ey.distanceSortingOrder;
    const bool fx = (x.passWord & firstBit) != 0, fy = (y.passWord & firstBit) != 0;
    if (fx != fy) return fx;
    if (const int keys = stateKeys(ex, ey)) return keys < 0;
    if (PassIndex(x.passWord) == PassIndex(y.passWord)) return x.entryIndex < y.entryIndex;
    return PassIndex(x.passWord) < PassIndex(y.passWord);
}

bool ForwardOpaqueLess(const DynamicArray<RenderQueueEntry>& queue, const PassDrawItem& x, const PassDrawItem& y) {
    return PassItemOpaqueLess(queue, x, y, kPassFirstBit, &CompareStateKeys);
}

bool ForwardTransparentLess(const DynamicArray<RenderQueueEntry>& queue, const PassDrawItem& x,
                            const PassDrawItem& y) {
    return PassItemTransparentLess(queue, x, y, kPassFirstBit, &CompareStateKeys);
}

void ForwardRenderLoop::Run(RenderLoop& loop, DynamicArray<RenderQueueEntry>& queue, bool opaque,
                            bool disableBatching, RenderTexture* existingMainShadowMap,
                            const CulledLightSet& culledLights, bool linear, bool clear) {
    Camera& camera = *loop.camera;
    const CullResults& results = *loop.cullResults;
    IMaterialServices& services = GetMaterialServices();
    const QualityLevelSettings& shadowQuality = GetRenderingEnvironment().GetQualityLevel();
    const bool shadowsOn = opaque && DeviceSupportsShadows() && loop.shadowCullData && shadowQuality.shadows != 0 &&
                           shadowQuality.shadowDistance > 0.f;
    const bool otherLightShadows = shadowsOn;
    ShadowedLight mainShadowed;
    DynamicArray<ShadowedLight> shadowedLights(kMemTempAlloc);
    DynamicArray<int32_t> receivers(kMemTempAlloc);

    // No device of this system offers RGBM lightmaps.
    const bool rgbm = false;
    const QualityLevelSettings& quality = GetRenderingEnvironment().GetQualityLevel();
    const uint32_t available = quality.softVegetation ? 1u : 0u;
    const int pixelLightCount = quality.pixelLightCount;
    const LightmapSettingsView& lightmaps = GetLightmapSettingsView();
    ColorRGBAf ambient(0.f, 0.f, 0.f, 0.f);
    if (const RenderSettings* settings = GetRenderSettings()) ambient = settings->GetAmbientLight();
    if (IsLinear()) ambient = GammaToLinearSpace(ambient);

    DynamicArray<ForwardObjectData> objects(kMemTempAlloc);
    LightSetupBuffer lightSetups(kMemTempAlloc);
    DynamicArray<PassDrawItem> drawList(kMemTempAlloc);
    objects.Reserve(queue.size());
    lightSetups.Reserve(queue.size() * 160);

    const bool haveLightLists = !results.perObjectLightOffsets.empty();
    for (size_t i = 0; i < queue.size(); ++i) {
        const RenderQueueEntry& entry = queue[i];
        ForwardObjectData& data = objects.EmplaceBack();
        data.lightSetupOffset = -1;
        data.subShader = -1;
        const VisibleNode& node = *entry.node;
        const bool lightmapped = node.renderer->IsLightmappedForRendering();
        Shader& shader = *entry.shader;

        bool vertexLitFallback = false;
        int subShader = entry.subShaderIndex;
        if (subShader < 0) {
            subShader = services.GetDefaultSubShaderIndex(shader, 2);
            if (subShader < 0) {
                subShader = services.GetDefaultSubShaderIndex(shader, lightmapped ? 1 : 0);
                vertexLitFallback = true;
            }
            if (subShader < 0) continue;
        }
        data.subShader = subShader;
        const bool noAdditivePass = !vertexLitFallback && !services.HasForwardAddPass(shader, subShader);

        data.lightSetupOffset = int64_t(lightSetups.size());
        const int* indices = nullptr;
        int indexCount = 0;
        const size_t nodeIndex = size_t(entry.node - results.visibleNodes.data());
        if (haveLightLists && nodeIndex + 1 < results.perObjectLightOffsets.size()) {
            const int begin = results.perObjectLightOffsets[nodeIndex];
            indexCount = results.perObjectLightOffsets[nodeIndex + 1] - begin;
            indices = results.perObjectLightIndices.data() + begin;
        }
        CollectForwardLights(lightSetups, indices, indexCount, culledLights, node, lightmapped, lightmaps.mode == 1,
                             vertexLitFallback, pixelLightCount, noAdditivePass, ambient);
        data.inverseScale = node.transformInfo.invScale;
        data.lodFade = node.lodFade;

        // Receivers of the queue's shadows.
        const AABB& worldBounds = node.transformInfo.worldAABB;
        if (shadowsOn && IsObjectWithinShadowRange(*loop.shadowCullData, worldBounds)) {
            receivers.push_back(int32_t(i));
            const ObjectLightSetup& s = GetObjectLightSetup(lightSetups, size_t(data.lightSetupOffset));
            if (node.renderer->GetReceiveShadows()) {
                const CulledLight* main = s.mainLight;
                if (main && main->light->GetShadowType() != 0) {
                    if (!mainShadowed.light) {
                        mainShadowed.light = main->light;
                        mainShadowed.culled = main;
                    }
                    if (mainShadowed.light == main->light) AddShadowReceiverBounds(mainShadowed, worldBounds);
                }
                if (otherLightShadows && !vertexLitFallback && services.ForwardAddPassSupportsShadows(shader, subShader)) {
                    for (int k = 0; k < s.pixelLightCount; ++k) {
                        const CulledLight* culled = s.GetPixelLight(k);
                        Light* light = culled->light;
                        if (light->GetShadowType() == 0) continue;
                        if (ShadowedLight* known = FindShadowedLight(shadowedLights, light)) {
                            AddShadowReceiverBounds(*known, worldBounds);
                            continue;
                        }
                        if (light->GetType() != kLightDirectional) {
                            const Vector3f p = light->GetWorldPosition();
                            const float depth = -loop.worldToCamera.MultiplyPoint3(p).z;
                            if (shadowQuality.shadowDistance < depth - light->GetRange()) continue;
                        }
                        ShadowedLight& added = shadowedLights.EmplaceBack();
                        added.light = light;
                        added.culled = culled;
                        AddShadowReceiverBounds(added, worldBounds);
                    }
                }
            }
        }

        const bool hasPixelLights =
            GetObjectLightSetup(lightSetups, size_t(data.lightSetupOffset)).pixelLightCount > 0;
        const int passCount = services.GetPassCount(shader, subShader);
        auto accepted = [&](int pass) {
            return ForwardPassFilter(available, services.GetPassRequiredOptions(shader, subShader, pass),
                                     services.GetPassLightMode(shader, subShader, pass), lightmapped, rgbm,
                                     vertexLitFallback, hasPixelLights);
        };
        int drawn = 0;
        for (int pass = 0; pass < passCount && drawn < 2; ++pass)
            if (accepted(pass)) ++drawn;
        bool first = true;
        for (int pass = 0; pass < passCount; ++pass) {
            if (!accepted(pass)) continue;
            uint32_t word = uint32_t(pass & 0xFF) | (uint32_t(services.GetPassLightMode(shader, subShader, pass) & 0xFF) << 8);
            if (first) word |= kPassFirstBit;
            if (drawn >= 2) word |= kPassMultipleBit;
            first = false;
            drawList.push_back({int32_t(i), word});
        }
    }

    if (opaque)
        std::sort(drawList.begin(), drawList.end(),
                  [&](const PassDrawItem& a, const PassDrawItem& b) { return ForwardOpaqueLess(queue, a, b); });
    else
        std::sort(drawList.begin(), drawList.end(),
                  [&](const PassDrawItem& a, const PassDrawItem& b) { return ForwardTransparentLess(queue, a, b); });

    RenderTexture* target = camera.GetCurrentTargetTexture();
    const bool sRGBWrite = linear && (!target || target->GetSRGBReadWrite());

    // --- Draw the passes
    GfxDevice* device = IsGfxDevicePresent() ? &GetGfxDevice() : nullptr;
    const bool scissorWasOn = device && device->IsScissorEnabled();
    const RectInt savedScissor = device ? device->GetScissorRect() : RectInt();

    // The queue's shadow maps. A main map passed in is used as is only by
    // devices that collect shadows on screen; here it is rendered anew and
    // left to its owner.
    const bool soft = SoftShadowsEnabled();
    RenderTexture* mainShadowMap = nullptr;
    if (mainShadowed.light) {
        if (existingMainShadowMap && GetGraphicsCaps().screenSpaceShadows) {
            mainShadowed.shadowMap = existingMainShadowMap;
        } else {
            GrowShadowReceiverBounds(mainShadowed.receivers, 0.01f);
            RenderLightShadowMap(loop, mainShadowed, *loop.shadowCullData, soft);
        }
        mainShadowMap = mainShadowed.shadowMap;
        if (!mainShadowMap) mainShadowed.light = nullptr;
    }
    for (ShadowedLight& record : shadowedLights) {
        GrowShadowReceiverBounds(record.receivers, 0.01f);
        RenderLightShadowMap(loop, record, *loop.shadowCullData, soft);
    }
    const bool anyShadows = mainShadowed.light || !shadowedLights.empty();
    if (mainShadowed.culled || !shadowedLights.empty()) {
        camera.SetupRender(2);
        DisableShadowKeywords();
    }
    if (device) {
        device->SetViewMatrix(loop.worldToCamera.GetPtr());
        device->SetSRGBWrite(sRGBWrite);
    }
    if (clear)
        camera.Clear(false);
    else if (device)
        device->ResetActiveSurfaceContentState();

    RenderablesWalker renderables(results, loop.queueRangeStart, loop.queueRangeEnd);
    BatchRenderer batch(!disableBatching);
    ForwardObjectState previous;
    const ChannelAssigns* previousChannels = nullptr;
    const RenderSettings* settings = GetRenderSettings();
    Matrix4x4f identity;
    identity.SetIdentity();
    static const float kZeroSH[27] = {};

    for (const PassDrawItem& item : drawList) {
        const RenderQueueEntry& entry = queue[size_t(item.entryIndex)];
        const ForwardObjectData& data = objects[size_t(item.entryIndex)];
        const VisibleNode& node = *entry.node;
        BaseRenderer& renderer = *node.renderer;
        if (renderables.NeedsDrawBefore(entry.queueIndex)) {
            batch.Flush();
            renderables.DrawUpTo(entry.queueIndex);
        }

        ForwardObjectState current;
        current.rendererType = renderer.GetRendererType();
        current.transformType = node.transformInfo.transformType;
        current.inverseScale = data.inverseScale;
        current.lodFade = data.lodFade;
        current.material = entry.material;
        current.shader = entry.shader;
        current.subShader = data.subShader;
        current.lightMode = PassLightMode(item.passWord);
        current.passIndex = PassIndex(item.passWord);
        current.lightSetup = &GetObjectLightSetup(lightSetups, size_t(data.lightSetupOffset));
        current.receivesShadowsInRange =
            anyShadows && renderer.GetReceiveShadows() &&
                    IsObjectWithinShadowRange(*loop.shadowCullData, node.transformInfo.worldAABB)
                ? 1
                : 0;
        current.lightmapIndex = entry.lightmapIndex;
        current.lightmapST =
            renderer.GetStaticBatchIndex() != 0 ? Vector4f(1.f, 1.f, 0.f, 0.f) : renderer.GetLightmapST();
        current.customPropertiesHash = renderer.GetCustomPropertiesHash();

        const bool reuse = current.lightMode != kLightModeForwardAdd && StatesEqual(current, previous);
        bool shadowKeywordsSet = false;
        if (reuse) {
            if (renderer.GetStaticBatchIndex() == 0 &&
                (disableBatching || (item.passWord & kPassMultipleBit) != 0 ||
                 (mainShadowed.light && renderer.GetCastShadows())))
                batch.Flush();
        } else {
            batch.Flush();
            previous = current;
        }

        if (settings) settings->SetupAmbient();
        if (device) SetLODFade(*device, data.lodFade, data.inverseScale);
        renderer.ApplyCustomProperties(*entry.material, entry.shader, data.subShader);

        const ObjectLightSetup& setup = *current.lightSetup;
        if (current.lightMode == kLightModeForwardAdd) {
            for (int k = 0; k < setup.pixelLightCount; ++k) {
                const CulledLight& culled = *setup.GetPixelLight(k);
                const Light& light = *culled.light;
                SetupForwardAddLight(light, k == setup.pixelLightCount - 1 ? setup.pixelFade : 1.f);
                const bool directional = light.GetType() == kLightDirectional;
                if (!directional && device) ApplyLightScissorRect(culled.screenRect, loop.targetRect, false, *device);
                bool shadowed = false;
                if (current.receivesShadowsInRange && light.GetShadowType() != 0) {
                    ShadowedLight* record = FindShadowedLight(shadowedLights, &light);
                    if (record && record->shadowMap) {
                        SetupShadowReceiverConstants(camera, light, record->shadowMap, *record, false);
                        SelectReceiverKeywords(light, soft);
                        shadowed = true;
                    }
                }
                if (const ChannelAssigns* channels =
                        services.SetPassWithShader(*entry.material, current.passIndex, *entry.shader, data.subShader)) {
                    if (device) device->SetWorldMatrixAndType(node.transformInfo.worldMatrix.GetPtr(),
                                                              node.transformInfo.transformType);
                    renderer.Render(entry.subsetIndex, *channels);
                }
                if (shadowed) DisableShadowKeywords();
                if (!directional && device) SetScissorOrDisable(scissorWasOn, savedScissor, *device);
            }
            previousChannels = nullptr;
            continue;
        }

        if (!reuse) {
            switch (current.lightMode) {
                case kLightModeVertex:
                case kLightModeVertexLM:
                case kLightModeVertexLMRGBM:
                    SetObjectMatrix(identity, 0);
                    SetupLightmaps(lightmaps, entry.lightmapIndex == 255 ? -1 : entry.lightmapIndex,
                                   current.lightmapST, true);
                    SetupVertexLitLights(setup.vertexLightCount, setup.GetLights() + setup.pixelLightCount);
                    break;
                case kLightModeForwardBase:
                    SetObjectMatrix(identity, 0);
                    SetupForwardBaseLights(setup);
                    SetupLightmaps(lightmaps, entry.lightmapIndex == 255 ? -1 : entry.lightmapIndex,
                                   current.lightmapST, false);
                    // A pass without shadow variants reads none of it.
                    if (current.receivesShadowsInRange && mainShadowed.light && setup.mainLight &&
                        setup.mainLight->light == mainShadowed.light &&
                        services.PassUsesShadowKeywords(*entry.shader, data.subShader, current.passIndex)) {
                        SetupShadowReceiverConstants(camera, *mainShadowed.light, mainShadowMap, mainShadowed, false);
                        SelectReceiverKeywords(*mainShadowed.light, soft);
                        shadowKeywordsSet = true;
                    }
                    break;
                default:
                    if (device) device->DisableLights(0);
                    SetSHShaderParams(kZeroSH);
                    SetupLightmaps(lightmaps, entry.lightmapIndex == 255 ? -1 : entry.lightmapIndex,
                                   current.lightmapST, false);
                    break;
            }
            previousChannels =
                services.SetPassWithShader(*entry.material, current.passIndex, *entry.shader, data.subShader);
        }
        if (previousChannels)
            batch.Add(&renderer, entry.subsetIndex, previousChannels, node.transformInfo.worldMatrix,
                      node.transformInfo.transformType);
        if (current.lightMode == kLightModeForwardBase && shadowKeywordsSet) DisableShadowKeywords();
    }
    batch.Flush();
    if (device) SetScissorOrDisable(scissorWasOn, savedScissor, *device);

    if (mainShadowMap != existingMainShadowMap) ReleaseShadowMap(mainShadowMap);
    for (ShadowedLight& record : shadowedLights) ReleaseShadowMap(record.shadowMap);

    renderables.DrawRemaining();
    if (device) {
        device->SetSRGBWrite(false);
        device->SetViewMatrix(loop.worldToCamera.GetPtr());
    }
}

void ForwardRenderLoop::RenderLightShadowMap(RenderLoop& loop, ShadowedLight& record, const ShadowCullData& shadowData,
                                             bool soft) {
    const Light& light = *record.light;
    SelectShadowKeywords(light.GetType(), light.GetShadowType(), false, soft);
    if (IsGfxDevicePresent()) GetGfxDevice().SetViewMatrix(loop.worldToCamera.GetPtr());
    ShadowViewData view;
    view.SetupFromCamera(*loop.camera);
    view.cullData = &shadowData;
    if (record.culled) {
        record.screenRectX = record.culled->screenRect.width;
        record.screenRectY = record.culled->screenRect.height;
    }
    Matrix4x4f matrices[4];
    record.shadowMap = ::RenderLightShadowMap(view, record, record.receivers, matrices);
    record.worldToShadow = matrices[0];
    // Maps are sampled directly: no screen-space collection on these devices.
    DisableShadowKeywords();
}
