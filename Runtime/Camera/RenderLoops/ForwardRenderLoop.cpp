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
#include "Runtime/Camera/RenderLoops/PassDrawLoop.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/Lighting/ShadowCulling.h"
#include "Runtime/Camera/Shadows/ShadowKeywords.h"
#include "Runtime/Camera/Shadows/ShadowMaps.h"
#include "Runtime/Camera/Shadows/ShadowReceivers.h"
#include "Runtime/Core/Misc/Prefetch.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/TemporaryRenderTextures.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/ColorSpaceConversion.h"
#include "Runtime/Graphics/MaterialServices.h"

namespace {

struct ForwardObjectState : PassObjectState {
    int lightMode = -1;
    const ObjectLightSetup* lightSetup = nullptr;
    int receivesShadowsInRange = -1;
    // The queue entry's, taken when the queue was built; not compared.
    int staticBatchIndex = 0;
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
    return a.SameAsButLightmapST(b) && SameLightSetup(a.lightSetup, b.lightSetup) && a.lightMode == b.lightMode &&
           a.receivesShadowsInRange == b.receivesShadowsInRange && a.lightmapST.x == b.lightmapST.x &&
           a.lightmapST.y == b.lightmapST.y && a.lightmapST.z == b.lightmapST.z && a.lightmapST.w == b.lightmapST.w;
}

// Passes of a subshader whose light modes and acceptance the forward loop
// works out once per object.
constexpr int kPassesAskedOnce = 16;

int PassIndex(uint32_t word) { return int(word & 0xFF); }
int PassLightMode(uint32_t word) { return int((word >> 8) & 0xFF); }

// The first difference of the state-grouping keys (lightmap, static batch,
// material slot, shader, material); 0 when all are equal.
int CompareStateKeys(const RenderQueueEntry& ex, const RenderQueueEntry& ey) {
    if (ex.lightmapIndex != ey.lightmapIndex) return ex.lightmapIndex < ey.lightmapIndex ? -1 : 1;
    if (ex.staticBatchIndex != ey.staticBatchIndex) return ex.staticBatchIndex > ey.staticBatchIndex ? -1 : 1;
    if (ex.staticBatchIndex == 0 && ex.materialIndex != ey.materialIndex)
        return ex.materialIndex < ey.materialIndex ? -1 : 1;
    if (ex.shaderID != ey.shaderID) return ex.shaderID < ey.shaderID ? -1 : 1;
    if (ex.materialID != ey.materialID) return ex.materialID < ey.materialID ? -1 : 1;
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

// What the forward loop gathers of one queue before it draws: the entries'
// data and light set-ups, their pass items, and the lights whose shadows the
// queue receives, with the bounds of their receivers.
struct ForwardDrawList {
    DynamicArray<PassObjectData> objects{kMemRenderer};
    LightSetupBuffer lightSetups{kMemRenderer};
    DynamicArray<PassDrawItem> items{kMemRenderer};
    ShadowedLight mainShadowed;
    DynamicArray<ShadowedLight> shadowedLights{kMemRenderer};

    // Empty, with the storage it had.
    void Reset() {
        objects.Resize(0);
        lightSetups.Resize(0);
        items.Resize(0);
        mainShadowed = ShadowedLight();
        shadowedLights.Resize(0);
    }
    const ObjectLightSetup& SetupOf(const PassObjectData& data) const {
        return GetObjectLightSetup(lightSetups, size_t(data.lightsOffset));
    }
};

// A run's arrays, kept with the camera's loop from one run to the next so
// that their storage is had once rather than every run.
struct ForwardRunArrays {
    ForwardDrawList list;
    DynamicArray<PassGathered> gathered{kMemRenderer};
    BatchRenderer::Arrays batch;
};

void DeleteForwardRunArrays(ForwardRunArrays* arrays) { ORVAN_DELETE(arrays, kMemRenderer); }

namespace {

// Adds a shadow receiver's bounds to its main light's record and, with
// additive shadows, to those of its shadowed pixel lights (a point or spot
// light only when its range reaches into the shadow distance).
void AddShadowReceiver(const RenderLoop& loop, ForwardDrawList& list, const VisibleNode& node,
                       const ObjectLightSetup& setup, bool additiveShadows) {
    const AABB& worldBounds = node.transformInfo.worldAABB;
    ShadowedLight& mainShadowed = list.mainShadowed;
    const CulledLight* main = setup.mainLight;
    if (main && main->light->GetShadowType() != 0) {
        if (!mainShadowed.light) {
            mainShadowed.light = main->light;
            mainShadowed.culled = main;
        }
        if (mainShadowed.light == main->light) AddShadowReceiverBounds(mainShadowed, worldBounds);
    }
    if (!additiveShadows) return;
    const float shadowDistance = GetRenderingEnvironment().GetQualityLevel().shadowDistance;
    for (int k = 0; k < setup.pixelLightCount; ++k) {
        const CulledLight* culled = setup.GetPixelLight(k);
        Light* light = culled->light;
        if (light->GetShadowType() == 0) continue;
        if (ShadowedLight* known = FindShadowedLight(list.shadowedLights, light)) {
            AddShadowReceiverBounds(*known, worldBounds);
            continue;
        }
        if (light->GetType() != kLightDirectional) {
            const Vector3f p = light->GetWorldPosition();
            const float depth = -loop.worldToCamera.MultiplyPoint3(p).z;
            if (shadowDistance < depth - light->GetRange()) continue;
        }
        ShadowedLight& added = list.shadowedLights.EmplaceBack();
        added.light = light;
        added.culled = culled;
        AddShadowReceiverBounds(added, worldBounds);
    }
}

// What the draw list asks a shader about a subshader and its passes, the
// same for every entry of that shader (and slot's subshader and lightmap
// use) in one build: nothing the build calls changes a shader.
struct ShaderPassFacts {
    const Shader* shader = nullptr;
    int entrySubShader = 0;
    bool lightmapped = false;
    int subShader = -1;  // -1: the shader has none to draw with
    bool vertexLitFallback = false;
    bool noAdditivePass = false;
    int passCount = 0;
    // Each pass's light mode and required options (the first
    // kPassesAskedOnce passes; a longer subshader is asked pass by pass).
    int lightModes[kPassesAskedOnce];
    uint32_t requiredOptions[kPassesAskedOnce];
};

class ShaderPassFactsTable {
public:
    explicit ShaderPassFactsTable(IMaterialServices& services) : m_Services(services) {}

    const ShaderPassFacts& Get(Shader& shader, int entrySubShader, bool lightmapped) {
        const uintptr_t address = reinterpret_cast<uintptr_t>(&shader);
        ShaderPassFacts& facts =
            m_Facts[((address >> 4) ^ (address >> 10) ^ uintptr_t(entrySubShader) ^ (lightmapped ? 8u : 0u)) &
                    (kSlots - 1)];
        if (facts.shader == &shader && facts.entrySubShader == entrySubShader && facts.lightmapped == lightmapped)
            return facts;
        facts.shader = &shader;
        facts.entrySubShader = entrySubShader;
        facts.lightmapped = lightmapped;
        facts.vertexLitFallback = false;
        facts.noAdditivePass = false;
        facts.passCount = 0;
        int subShader = entrySubShader;
        if (subShader < 0) {
            subShader = m_Services.GetDefaultSubShaderIndex(shader, 2);
            if (subShader < 0) {
                subShader = m_Services.GetDefaultSubShaderIndex(shader, lightmapped ? 1 : 0);
                facts.vertexLitFallback = true;
            }
        }
        facts.subShader = subShader;
        if (subShader < 0) return facts;
        facts.noAdditivePass = !facts.vertexLitFallback && !m_Services.HasForwardAddPass(shader, subShader);
        facts.passCount = m_Services.GetPassCount(shader, subShader);
        for (int pass = 0; pass < facts.passCount && pass < kPassesAskedOnce; ++pass) {
            facts.lightModes[pass] = m_Services.GetPassLightMode(shader, subShader, pass);
            facts.requiredOptions[pass] = m_Services.GetPassRequiredOptions(shader, subShader, pass);
        }
        return facts;
    }

private:
    static constexpr size_t kSlots = 16;
    IMaterialServices& m_Services;
    ShaderPassFacts m_Facts[kSlots];
};

// The entries' subshaders (a vertex-lit one where the shader has no forward
// one), lights, shadow receivers and accepted passes, sorted.
void BuildForwardDrawList(RenderLoop& loop, const DynamicArray<RenderQueueEntry>& queue, bool opaque,
                          const CulledLightSet& culledLights, ForwardDrawList& list) {
    const CullResults& results = *loop.cullResults;
    IMaterialServices& services = GetMaterialServices();
    const QualityLevelSettings& quality = GetRenderingEnvironment().GetQualityLevel();
    const bool shadowsOn = opaque && DeviceSupportsShadows() && loop.shadowCullData && quality.shadows != 0 &&
                           quality.shadowDistance > 0.f;
    // No device of this system offers RGBM lightmaps.
    const bool rgbm = false;
    const uint32_t available = quality.softVegetation ? 1u : 0u;
    const LightmapSettingsView& lightmaps = GetLightmapSettingsView();
    ColorRGBAf ambient(0.f, 0.f, 0.f, 0.f);
    if (const RenderSettings* settings = GetRenderSettings()) ambient = settings->GetAmbientLight();
    if (IsLinear()) ambient = GammaToLinearSpace(ambient);
    list.objects.Reserve(queue.size());
    list.lightSetups.Reserve(queue.size() * 160);
    ForwardLightCache& lightCache = loop.forwardLights;
    lightCache.BeginRun(culledLights, results.visibleNodes.size(), lightmaps.mode == 1, quality.pixelLightCount,
                        ambient);
    ShaderPassFactsTable shaders(services);

    for (size_t i = 0; i < queue.size(); ++i) {
        const RenderQueueEntry& entry = queue[i];
        PassObjectData& data = AddPassObject(list.objects);
        const VisibleNode& node = *entry.node;
        const bool lightmapped = node.renderer->IsLightmappedForRendering();
        Shader& shader = *entry.shader;

        const ShaderPassFacts& facts = shaders.Get(shader, entry.subShaderIndex, lightmapped);
        const int subShader = facts.subShader;
        if (subShader < 0) continue;
        const bool vertexLitFallback = facts.vertexLitFallback;
        data.subShader = subShader;
        const bool noAdditivePass = facts.noAdditivePass;

        data.lightsOffset = int64_t(list.lightSetups.size());
        const int* indices;
        int indexCount;
        GetNodeLightIndices(results, entry, indices, indexCount);
        lightCache.Collect(list.lightSetups, indices, indexCount,
                           culledLights, node, lightmapped, lightmaps.mode == 1, vertexLitFallback,
                           quality.pixelLightCount, noAdditivePass, ambient);
        data.inverseScale = node.transformInfo.invScale;
        data.lodFade = node.lodFade;

        if (shadowsOn && IsObjectWithinShadowRange(*loop.shadowCullData, node.transformInfo.worldAABB) &&
            node.renderer->GetReceiveShadows())
            AddShadowReceiver(loop, list, node, list.SetupOf(data),
                              !vertexLitFallback && services.ForwardAddPassSupportsShadows(shader, subShader));

        const bool hasPixelLights = list.SetupOf(data).pixelLightCount > 0;
        const int passCount = facts.passCount;
        // Each pass's light mode and acceptance, asked once (the items ask
        // each pass twice, and its light mode again for its word).
        if (passCount <= kPassesAskedOnce) {
            const int* lightModes = facts.lightModes;
            bool accepted[kPassesAskedOnce];
            for (int pass = 0; pass < passCount; ++pass)
                accepted[pass] = ForwardPassFilter(available, facts.requiredOptions[pass], lightModes[pass],
                                                   lightmapped, rgbm, vertexLitFallback, hasPixelLights);
            AppendPassItems(
                list.items, int32_t(i), passCount, kPassFirstBit, kPassMultipleBit,
                [&](int pass) { return accepted[pass]; },
                [&](int pass) { return uint32_t(pass & 0xFF) | (uint32_t(lightModes[pass] & 0xFF) << 8); });
        } else {
            AppendPassItems(
                list.items, int32_t(i), passCount, kPassFirstBit, kPassMultipleBit,
                [&](int pass) {
                    return ForwardPassFilter(available, services.GetPassRequiredOptions(shader, subShader, pass),
                                             services.GetPassLightMode(shader, subShader, pass), lightmapped, rgbm,
                                             vertexLitFallback, hasPixelLights);
                },
                [&](int pass) {
                    return uint32_t(pass & 0xFF) |
                           (uint32_t(services.GetPassLightMode(shader, subShader, pass) & 0xFF) << 8);
                });
        }
    }
    SortPassItems(list.items, queue, opaque, kPassFirstBit, &CompareStateKeys, &loop.passOrder);
}

// Renders the queue's shadow maps. A main map passed in is used as is only by
// devices that collect shadows on screen; here it is rendered anew and left
// to its owner. Returns the main light's map (null: no main shadows).
RenderTexture* RenderQueueShadowMaps(RenderLoop& loop, ForwardDrawList& list, RenderTexture* existingMainShadowMap,
                                     bool soft) {
    ShadowedLight& mainShadowed = list.mainShadowed;
    RenderTexture* mainShadowMap = nullptr;
    if (mainShadowed.light) {
        if (existingMainShadowMap && GetGraphicsCaps().screenSpaceShadows) {
            mainShadowed.shadowMap = existingMainShadowMap;
        } else {
            GrowShadowReceiverBounds(mainShadowed.receivers, 0.01f);
            ForwardRenderLoop::RenderLightShadowMap(loop, mainShadowed, *loop.shadowCullData, soft);
        }
        mainShadowMap = mainShadowed.shadowMap;
        if (!mainShadowMap) mainShadowed.light = nullptr;
    }
    for (ShadowedLight& record : list.shadowedLights) {
        GrowShadowReceiverBounds(record.receivers, 0.01f);
        ForwardRenderLoop::RenderLightShadowMap(loop, record, *loop.shadowCullData, soft);
    }
    return mainShadowMap;
}

// The forward pass of DrawPassItems: an item equal to the one before it
// reuses its set-up (flushing where the batch cannot take it); additive
// items draw once per pixel light, unbatched.
struct ForwardPath {
    using State = ForwardObjectState;
    // The queue's draws and shadow maps, and the loop's options.
    struct Setup {
        RenderLoop& loop;
        ForwardDrawList& list;
        const LightmapSettingsView& lightmaps;
        RenderTexture* mainShadowMap;
        GfxDevice* device;
        RectInt savedScissor;
        bool scissorWasOn;
        bool anyShadows;
        bool disableBatching;
        bool soft;
    };
    explicit ForwardPath(const Setup& queueSetup) : setup(queueSetup) {}

    Setup setup;
    State previous;
    const ChannelAssigns* previousChannels = nullptr;
    const Matrix4x4f identity = PassIdentityMatrix();

    // The light set-up an item compares (with two lights), ahead of its
    // draw: every line the bytes touch.
    void Prefetch(const PassObjectData& data) const {
        if (data.lightsOffset < 0) return;
        PrefetchLines(&setup.list.SetupOf(data), sizeof(ObjectLightSetup) + 2 * sizeof(void*));
    }

    State MakeState(const PassDrawItem& item, const RenderQueueEntry& entry, const PassObjectData& data,
                    BaseRenderer& renderer) const {
        State current;
        current.Fill(entry, data, renderer, PassIndex(item.passWord));
        current.lightMode = PassLightMode(item.passWord);
        current.lightSetup = &setup.list.SetupOf(data);
        current.staticBatchIndex = entry.staticBatchIndex;
        current.receivesShadowsInRange =
            setup.anyShadows && renderer.GetReceiveShadows() &&
                    IsObjectWithinShadowRange(*setup.loop.shadowCullData, entry.node->transformInfo.worldAABB)
                ? 1
                : 0;
        return current;
    }

    bool Begin(const PassDrawItem& item, const State& current, BaseRenderer& renderer, BatchRenderer& batch) {
        const bool reuse = current.lightMode != kLightModeForwardAdd && StatesEqual(current, previous);
        if (reuse) {
            if (current.staticBatchIndex == 0 &&
                (setup.disableBatching || (item.passWord & kPassMultipleBit) != 0 ||
                 (setup.list.mainShadowed.light && renderer.GetCastShadows())))
                batch.Flush();
        } else {
            batch.Flush();
            previous = current;
        }
        return !reuse;
    }

    void Draw(const PassDrawItem&, const RenderQueueEntry& entry, const PassObjectData& data, const State& current,
              bool setUp, BatchRenderer& batch) {
        if (current.lightMode == kLightModeForwardAdd) {
            DrawAdditive(entry, data, current);
            previousChannels = nullptr;
            return;
        }
        bool shadowKeywordsSet = false;
        if (setUp) {
            shadowKeywordsSet = SetUpLighting(entry, data, current);
            previousChannels =
                GetMaterialServices().SetPassWithShader(*entry.material, current.passIndex, *entry.shader,
                                                        data.subShader);
        }
        const VisibleNode& node = *entry.node;
        if (previousChannels)
            batch.Add(node.renderer, entry.subsetIndex, previousChannels, node.transformInfo.worldMatrix,
                      node.transformInfo.transformType);
        if (current.lightMode == kLightModeForwardBase && shadowKeywordsSet) DisableShadowKeywords();
    }

    // One draw per pixel light, each with its scissor and shadows.
    void DrawAdditive(const RenderQueueEntry& entry, const PassObjectData& data, const State& current) {
        const VisibleNode& node = *entry.node;
        const ObjectLightSetup& lights = *current.lightSetup;
        for (int k = 0; k < lights.pixelLightCount; ++k) {
            const CulledLight& culled = *lights.GetPixelLight(k);
            const Light& light = *culled.light;
            SetupForwardAddLight(light, k == lights.pixelLightCount - 1 ? lights.pixelFade : 1.f);
            const bool directional = light.GetType() == kLightDirectional;
            if (!directional && setup.device)
                ApplyLightScissorRect(culled.screenRect, setup.loop.targetRect, false, *setup.device);
            bool shadowed = false;
            if (current.receivesShadowsInRange && light.GetShadowType() != 0) {
                ShadowedLight* record = FindShadowedLight(setup.list.shadowedLights, &light);
                if (record && record->shadowMap) {
                    SetupShadowReceiverConstants(*setup.loop.camera, light, record->shadowMap, *record, false);
                    SelectReceiverKeywords(light, setup.soft);
                    shadowed = true;
                }
            }
            if (const ChannelAssigns* channels = GetMaterialServices().SetPassWithShader(
                    *entry.material, current.passIndex, *entry.shader, data.subShader)) {
                if (setup.device)
                    setup.device->SetWorldMatrixAndType(node.transformInfo.worldMatrix.GetPtr(),
                                                  node.transformInfo.transformType);
                node.renderer->Render(entry.subsetIndex, *channels);
            }
            if (shadowed) DisableShadowKeywords();
            if (!directional && setup.device)
                SetScissorOrDisable(setup.scissorWasOn, setup.savedScissor, *setup.device);
        }
    }

    // The lights, lightmaps and main-light shadows of a base, vertex or
    // unlit pass; whether it selected shadow keywords.
    bool SetUpLighting(const RenderQueueEntry& entry, const PassObjectData& data, const State& current) {
        static const float kZeroSH[27] = {};
        const ObjectLightSetup& lights = *current.lightSetup;
        const int lightmapIndex = entry.lightmapIndex == 255 ? -1 : entry.lightmapIndex;
        const ShadowedLight& mainShadowed = setup.list.mainShadowed;
        switch (current.lightMode) {
            case kLightModeVertex:
            case kLightModeVertexLM:
            case kLightModeVertexLMRGBM:
                SetObjectMatrix(identity, 0);
                SetupLightmaps(setup.lightmaps, lightmapIndex, current.lightmapST, true);
                SetupVertexLitLights(lights.vertexLightCount, lights.GetLights() + lights.pixelLightCount);
                return false;
            case kLightModeForwardBase:
                SetObjectMatrix(identity, 0);
                SetupForwardBaseLights(lights);
                SetupLightmaps(setup.lightmaps, lightmapIndex, current.lightmapST, false);
                // A pass without shadow variants reads none of it.
                if (current.receivesShadowsInRange && mainShadowed.light && lights.mainLight &&
                    lights.mainLight->light == mainShadowed.light &&
                    GetMaterialServices().PassUsesShadowKeywords(*entry.shader, data.subShader, current.passIndex)) {
                    SetupShadowReceiverConstants(*setup.loop.camera, *mainShadowed.light, setup.mainShadowMap,
                                                 mainShadowed, false);
                    SelectReceiverKeywords(*mainShadowed.light, setup.soft);
                    return true;
                }
                return false;
            default:
                if (setup.device) setup.device->DisableLights(0);
                SetSHShaderParams(kZeroSH);
                SetupLightmaps(setup.lightmaps, lightmapIndex, current.lightmapST, false);
                return false;
        }
    }
};

// Renders the queue's shadow maps, then draws the sorted items, and gives
// the maps back.
void DrawForwardList(RenderLoop& loop, const DynamicArray<RenderQueueEntry>& queue, ForwardRunArrays& arrays,
                     bool disableBatching, RenderTexture* existingMainShadowMap, bool linear, bool clear) {
    ForwardDrawList& list = arrays.list;
    Camera& camera = *loop.camera;
    const bool sRGBWrite = PassLoopSRGBWrite(camera, linear);
    GfxDevice* device = IsGfxDevicePresent() ? &GetGfxDevice() : nullptr;
    const bool scissorWasOn = device && device->IsScissorEnabled();
    const RectInt savedScissor = device ? device->GetScissorRect() : RectInt();

    const bool soft = SoftShadowsEnabled();
    RenderTexture* mainShadowMap = RenderQueueShadowMaps(loop, list, existingMainShadowMap, soft);
    const bool anyShadows = list.mainShadowed.light || !list.shadowedLights.empty();
    if (list.mainShadowed.culled || !list.shadowedLights.empty()) {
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

    RenderablesWalker renderables(*loop.cullResults, loop.queueRangeStart, loop.queueRangeEnd);
    BatchRenderer batch(!disableBatching, arrays.batch);
    ForwardPath path({loop, list, GetLightmapSettingsView(), mainShadowMap, device, savedScissor, scissorWasOn,
                      anyShadows, disableBatching, soft});
    DrawPassItems(list.items, queue, list.objects, renderables, batch, path, &arrays.gathered);
    if (device) SetScissorOrDisable(scissorWasOn, savedScissor, *device);

    if (mainShadowMap != existingMainShadowMap) ReleaseShadowMap(mainShadowMap);
    for (ShadowedLight& record : list.shadowedLights) ReleaseShadowMap(record.shadowMap);

    renderables.DrawRemaining();
    if (device) {
        device->SetSRGBWrite(false);
        device->SetViewMatrix(loop.worldToCamera.GetPtr());
    }
}

}  // namespace

void ForwardRenderLoop::Run(RenderLoop& loop, DynamicArray<RenderQueueEntry>& queue, bool opaque,
                            bool disableBatching, RenderTexture* existingMainShadowMap,
                            const CulledLightSet& culledLights, bool linear, bool clear) {
    // The loop's arrays are taken for the run; a run nested in this one (a
    // render of the same camera from inside its draws) finds none and makes
    // its own, and whichever comes back to an empty place stays.
    struct Taken {
        RenderLoop& loop;
        ForwardRunArrays* arrays;
        ~Taken() {
            if (!loop.forwardArrays)
                loop.forwardArrays = arrays;
            else
                DeleteForwardRunArrays(arrays);
        }
    } taken{loop, loop.forwardArrays ? loop.forwardArrays : ORVAN_NEW(ForwardRunArrays, kMemRenderer)};
    loop.forwardArrays = nullptr;
    ForwardRunArrays& arrays = *taken.arrays;
    arrays.list.Reset();
    BuildForwardDrawList(loop, queue, opaque, culledLights, arrays.list);
    DrawForwardList(loop, queue, arrays, disableBatching, existingMainShadowMap, linear, clear);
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
