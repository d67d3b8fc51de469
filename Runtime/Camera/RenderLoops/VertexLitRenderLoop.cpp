#include "Runtime/Camera/RenderLoops/VertexLitRenderLoop.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Lighting/VertexLights.h"
#include "Runtime/Camera/RenderLoops/BatchRenderer.h"
#include "Runtime/Camera/RenderLoops/LightmapSetup.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/MaterialServices.h"
#include "Runtime/Graphics/RenderTexture.h"

namespace {

struct VertexLitObjectData {
    float inverseScale;
    float lodFade;
    int64_t lightsOffset;  // -1: the entry draws nothing
    int32_t subShader;
};

struct VertexLitObjectState {
    int rendererType = -1;
    int transformType = -1;
    float inverseScale = -1.f;
    float lodFade = -1.f;
    Material* material = nullptr;
    Shader* shader = nullptr;
    int subShader = -1;
    int passIndex = -1;
    const uint8_t* lights = nullptr;  // the object's count, then its light pointers
    int lightmapIndex = -1;
    Vector4f lightmapST{-1.f, -1.f, -1.f, -1.f};
    uint32_t customPropertiesHash = 0;
};

int32_t VertexLitLightCount(const uint8_t* data) {
    int32_t count = 0;
    std::memcpy(&count, data, sizeof(count));
    return count;
}

// The pointers stand unaligned behind the count: copied out, at most the
// vertex-lit limit of 8.
int VertexLitCopyLights(const uint8_t* data, const CulledLight* out[8]) {
    const int count = std::min<int>(VertexLitLightCount(data), 8);
    std::memcpy(out, data + sizeof(int32_t), size_t(count) * sizeof(void*));
    return count;
}

bool VertexLitSameLights(const uint8_t* a, const uint8_t* b) {
    if (!a || !b) return false;
    const int32_t count = VertexLitLightCount(a);
    if (count != VertexLitLightCount(b)) return false;
    return std::memcmp(a + sizeof(int32_t), b + sizeof(int32_t), size_t(count) * sizeof(void*)) == 0;
}

bool VertexLitStatesEqual(const VertexLitObjectState& a, const VertexLitObjectState& b) {
    if (&a == &b) return true;
    if (a.rendererType != b.rendererType || a.transformType != b.transformType || a.material != b.material ||
        a.shader != b.shader)
        return false;
    if (!VertexLitSameLights(a.lights, b.lights)) return false;
    if (a.subShader != b.subShader || a.passIndex != b.passIndex) return false;
    if (!(std::fabs(a.inverseScale - b.inverseScale) < 1e-6f)) return false;
    if (!(std::fabs(a.lodFade - b.lodFade) < 0.0625f)) return false;
    return a.lightmapIndex == b.lightmapIndex && std::memcmp(&a.lightmapST, &b.lightmapST, sizeof(Vector4f)) == 0 &&
           a.customPropertiesHash == b.customPropertiesHash;
}

int VertexLitPassIndex(uint32_t word) { return int(word & 0xFF); }

int VertexLitMaterialID(Material* material) { return material ? GetMaterialServices().GetMaterialInstanceID(*material) : 0; }

// The lightmap, static batch and material keys; 0 when all are equal.
int VertexLitCompareKeys(const RenderQueueEntry& ex, const RenderQueueEntry& ey) {
    if (ex.lightmapIndex != ey.lightmapIndex) return ex.lightmapIndex < ey.lightmapIndex ? -1 : 1;
    if (ex.staticBatchIndex != ey.staticBatchIndex) return ex.staticBatchIndex < ey.staticBatchIndex ? -1 : 1;
    if (ex.staticBatchIndex == 0 && ex.materialIndex != ey.materialIndex)
        return ex.materialIndex < ey.materialIndex ? -1 : 1;
    const int mx = VertexLitMaterialID(ex.material), my = VertexLitMaterialID(ey.material);
    if (mx != my) return mx < my ? -1 : 1;
    return 0;
}

}  // namespace

bool VertexLitPassFilter(uint32_t available, uint32_t required, int mode, bool lightmapped, bool rgbm) {
    if ((required & ~available) != 0) return false;
    if (mode > kLightModeVertexLMRGBM) return false;
    if (mode == kLightModeVertex && lightmapped) return false;
    if ((mode == kLightModeVertexLM || mode == kLightModeVertexLMRGBM) && !lightmapped) return false;
    return rgbm ? mode != kLightModeVertexLM : mode != kLightModeVertexLMRGBM;
}

bool IsVertexLitLightmapped(int lightmapIndex, const LightmapSettingsView& lightmaps) {
    return lightmapIndex >= 0 && lightmapIndex < lightmaps.count && lightmaps.lightmaps &&
           lightmaps.lightmaps[lightmapIndex].textures[0] != nullptr;
}

void VertexLitRenderLoop::Run(RenderLoop& loop, DynamicArray<RenderQueueEntry>& queue, bool opaque,
                              const CulledLightSet& culledLights, bool linear, bool clear) {
    Camera& camera = *loop.camera;
    const CullResults& results = *loop.cullResults;
    IMaterialServices& services = GetMaterialServices();

    const QualityLevelSettings& quality = GetRenderingEnvironment().GetQualityLevel();
    const uint32_t available = quality.softVegetation ? 1u : 0u;
    const LightmapSettingsView& lightmaps = GetLightmapSettingsView();
    // No device of this system offers RGBM lightmaps.
    const bool rgbm = false;

    DynamicArray<VertexLitObjectData> objects(kMemTempAlloc);
    DynamicArray<PassDrawItem> drawList(kMemTempAlloc);
    LightSetupBuffer lights(kMemTempAlloc);
    objects.Reserve(queue.size());
    drawList.Reserve(queue.size());
    lights.Reserve(queue.size() * 28);

    const bool haveLightLists = !results.perObjectLightOffsets.empty();
    for (size_t i = 0; i < queue.size(); ++i) {
        const RenderQueueEntry& entry = queue[i];
        VertexLitObjectData& data = objects.EmplaceBack();
        data.lightsOffset = -1;
        data.subShader = -1;
        const VisibleNode& node = *entry.node;
        const bool lightmapped = IsVertexLitLightmapped(node.renderer->GetLightmapIndexInt(), lightmaps);
        Shader& shader = *entry.shader;
        int subShader = entry.subShaderIndex;
        if (subShader < 0) subShader = services.GetDefaultSubShaderIndex(shader, lightmapped ? 1 : 0);
        if (subShader < 0) continue;
        data.subShader = subShader;

        data.lightsOffset = int64_t(lights.size());
        const int* indices = nullptr;
        int indexCount = 0;
        const size_t nodeIndex = size_t(entry.node - results.visibleNodes.data());
        if (haveLightLists && nodeIndex + 1 < results.perObjectLightOffsets.size()) {
            const int begin = results.perObjectLightOffsets[nodeIndex];
            indexCount = results.perObjectLightOffsets[nodeIndex + 1] - begin;
            indices = results.perObjectLightIndices.data() + begin;
        }
        CollectVertexLitLights(lights, indices, indexCount, culledLights, node);
        data.inverseScale = node.transformInfo.invScale;
        data.lodFade = node.lodFade;

        const int passCount = services.GetPassCount(shader, subShader);
        auto accepted = [&](int pass) {
            return VertexLitPassFilter(available, services.GetPassRequiredOptions(shader, subShader, pass),
                                       services.GetPassLightMode(shader, subShader, pass), lightmapped, rgbm);
        };
        int drawn = 0;
        for (int pass = 0; pass < passCount && drawn < 2; ++pass)
            if (accepted(pass)) ++drawn;
        bool first = true;
        for (int pass = 0; pass < passCount; ++pass) {
            if (!accepted(pass)) continue;
            uint32_t word = uint32_t(pass & 0xFF);
            if (first) word |= kVertexLitFirstBit;
            if (drawn >= 2) word |= kVertexLitMultipleBit;
            first = false;
            drawList.push_back({int32_t(i), word});
        }
    }

    if (opaque)
        std::sort(drawList.begin(), drawList.end(),
                  [&](const PassDrawItem& a, const PassDrawItem& b) { return PassItemOpaqueLess(queue, a, b, kVertexLitFirstBit, &VertexLitCompareKeys); });
    else
        std::sort(drawList.begin(), drawList.end(),
                  [&](const PassDrawItem& a, const PassDrawItem& b) { return PassItemTransparentLess(queue, a, b, kVertexLitFirstBit, &VertexLitCompareKeys); });

    RenderTexture* target = camera.GetCurrentTargetTexture();
    const bool sRGBWrite = linear && (!target || target->GetSRGBReadWrite());

    // --- Draw the passes
    GfxDevice* device = IsGfxDevicePresent() ? &GetGfxDevice() : nullptr;
    if (device) {
        device->SetViewMatrix(loop.worldToCamera.GetPtr());
        device->SetSRGBWrite(sRGBWrite);
    }
    if (clear) camera.Clear(false);

    RenderablesWalker renderables(results, loop.queueRangeStart, loop.queueRangeEnd);
    BatchRenderer batch(true);
    VertexLitObjectState previous;
    const ChannelAssigns* previousChannels = nullptr;
    int equalCount = 0;
    const RenderSettings* settings = GetRenderSettings();
    Matrix4x4f identity;
    identity.SetIdentity();

    for (const PassDrawItem& item : drawList) {
        const RenderQueueEntry& entry = queue[size_t(item.entryIndex)];
        const VertexLitObjectData& data = objects[size_t(item.entryIndex)];
        const VisibleNode& node = *entry.node;
        BaseRenderer& renderer = *node.renderer;
        if (renderables.NeedsDrawBefore(entry.queueIndex)) {
            batch.Flush();
            renderables.DrawUpTo(entry.queueIndex);
        }

        VertexLitObjectState current;
        current.rendererType = renderer.GetRendererType();
        current.transformType = node.transformInfo.transformType;
        current.inverseScale = data.inverseScale;
        current.lodFade = data.lodFade;
        current.material = entry.material;
        current.shader = entry.shader;
        current.subShader = data.subShader;
        current.passIndex = VertexLitPassIndex(item.passWord);
        current.lights = lights.data() + data.lightsOffset;
        current.lightmapIndex = entry.lightmapIndex;
        current.lightmapST =
            renderer.GetStaticBatchIndex() != 0 ? Vector4f(1.f, 1.f, 0.f, 0.f) : renderer.GetLightmapST();
        current.customPropertiesHash = renderer.GetCustomPropertiesHash();

        const bool multiPass = renderer.GetStaticBatchIndex() == 0 && (item.passWord & kVertexLitMultipleBit) != 0;
        if (multiPass || !VertexLitStatesEqual(current, previous)) {
            batch.Flush();
            previous = current;
            equalCount = 0;
        } else {
            ++equalCount;
        }

        SetObjectMatrix(identity, 0);
        if (settings) settings->SetupAmbient();
        if (device) SetLODFade(*device, data.lodFade, data.inverseScale);
        renderer.ApplyCustomProperties(*entry.material, entry.shader, data.subShader);

        if (equalCount == 0) {
            SetupLightmaps(lightmaps, entry.lightmapIndex == 255 ? -1 : entry.lightmapIndex, current.lightmapST,
                           true);
            const CulledLight* objectLights[8];
            const int count = VertexLitCopyLights(current.lights, objectLights);
            SetupVertexLitLights(count, objectLights);
            previousChannels =
                services.SetPassWithShader(*entry.material, current.passIndex, *entry.shader, data.subShader);
        }
        if (previousChannels)
            batch.Add(&renderer, entry.subsetIndex, previousChannels, node.transformInfo.worldMatrix,
                      node.transformInfo.transformType);
    }
    batch.Flush();
    if (device) {
        device->SetSRGBWrite(false);
        device->SetViewMatrix(loop.worldToCamera.GetPtr());
    }
    renderables.DrawRemaining();
}
