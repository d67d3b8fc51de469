#include "Runtime/Camera/RenderLoops/VertexLitRenderLoop.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Lighting/VertexLights.h"
#include "Runtime/Camera/RenderLoops/BatchRenderer.h"
#include "Runtime/Camera/RenderLoops/LightmapSetup.h"
#include "Runtime/Camera/RenderLoops/PassDrawLoop.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/MaterialServices.h"
#include "Runtime/Graphics/RenderTexture.h"

namespace {

struct VertexLitObjectState : PassObjectState {
    const uint8_t* lights = nullptr;  // the object's count, then its light pointers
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
    return a.SameAsButLightmapST(b) && VertexLitSameLights(a.lights, b.lights) &&
           std::memcmp(&a.lightmapST, &b.lightmapST, sizeof(Vector4f)) == 0;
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

namespace {

// The vertex-lit pass of DrawPassItems: an item equal to the one before it
// joins its batch, set up once; items of an entry with several passes
// flush.
struct VertexLitPath {
    using State = VertexLitObjectState;
    VertexLitPath(const LightSetupBuffer& objectLights, const LightmapSettingsView& levelLightmaps)
        : lights(objectLights), lightmaps(levelLightmaps) {}

    const LightSetupBuffer& lights;
    const LightmapSettingsView& lightmaps;
    State previous;
    const ChannelAssigns* previousChannels = nullptr;
    const Matrix4x4f identity = PassIdentityMatrix();

    State MakeState(const PassDrawItem& item, const RenderQueueEntry& entry, const PassObjectData& data,
                    const BaseRenderer& renderer) const {
        State current;
        current.Fill(entry, data, renderer, VertexLitPassIndex(item.passWord));
        current.lights = lights.data() + data.lightsOffset;
        return current;
    }
    bool Begin(const PassDrawItem& item, const State& current, const BaseRenderer& renderer, BatchRenderer& batch) {
        const bool multiPass = renderer.GetStaticBatchIndex() == 0 && (item.passWord & kVertexLitMultipleBit) != 0;
        const bool setUp = multiPass || !VertexLitStatesEqual(current, previous);
        if (setUp) {
            batch.Flush();
            previous = current;
        }
        SetObjectMatrix(identity, 0);
        return setUp;
    }
    void Draw(const PassDrawItem&, const RenderQueueEntry& entry, const PassObjectData& data, const State& current,
              bool setUp, BatchRenderer& batch) {
        if (setUp) {
            SetupLightmaps(lightmaps, entry.lightmapIndex == 255 ? -1 : entry.lightmapIndex, current.lightmapST,
                           true);
            const CulledLight* objectLights[8];
            const int count = VertexLitCopyLights(current.lights, objectLights);
            SetupVertexLitLights(count, objectLights);
            previousChannels = GetMaterialServices().SetPassWithShader(*entry.material, current.passIndex,
                                                                       *entry.shader, data.subShader);
        }
        const VisibleNode& node = *entry.node;
        if (previousChannels)
            batch.Add(node.renderer, entry.subsetIndex, previousChannels, node.transformInfo.worldMatrix,
                      node.transformInfo.transformType);
    }
};

// The entries' subshaders, lights and accepted passes, sorted.
void BuildVertexLitDrawList(const CullResults& results, const DynamicArray<RenderQueueEntry>& queue, bool opaque,
                            const CulledLightSet& culledLights, const LightmapSettingsView& lightmaps,
                            DynamicArray<PassObjectData>& objects, LightSetupBuffer& lights,
                            DynamicArray<PassDrawItem>& drawList) {
    IMaterialServices& services = GetMaterialServices();
    const uint32_t available = GetRenderingEnvironment().GetQualityLevel().softVegetation ? 1u : 0u;
    // No device of this system offers RGBM lightmaps.
    const bool rgbm = false;
    objects.Reserve(queue.size());
    drawList.Reserve(queue.size());
    lights.Reserve(queue.size() * 28);

    for (size_t i = 0; i < queue.size(); ++i) {
        const RenderQueueEntry& entry = queue[i];
        PassObjectData& data = AddPassObject(objects);
        const VisibleNode& node = *entry.node;
        const bool lightmapped = IsVertexLitLightmapped(node.renderer->GetLightmapIndexInt(), lightmaps);
        Shader& shader = *entry.shader;
        int subShader = entry.subShaderIndex;
        if (subShader < 0) subShader = services.GetDefaultSubShaderIndex(shader, lightmapped ? 1 : 0);
        if (subShader < 0) continue;
        data.subShader = subShader;

        data.lightsOffset = int64_t(lights.size());
        const int* indices;
        int indexCount;
        GetNodeLightIndices(results, entry, indices, indexCount);
        CollectVertexLitLights(lights, indices, indexCount, culledLights, node);
        data.inverseScale = node.transformInfo.invScale;
        data.lodFade = node.lodFade;

        AppendPassItems(
            drawList, int32_t(i), services.GetPassCount(shader, subShader), kVertexLitFirstBit, kVertexLitMultipleBit,
            [&](int pass) {
                return VertexLitPassFilter(available, services.GetPassRequiredOptions(shader, subShader, pass),
                                           services.GetPassLightMode(shader, subShader, pass), lightmapped, rgbm);
            },
            [](int pass) { return uint32_t(pass & 0xFF); });
    }
    SortPassItems(drawList, queue, opaque, kVertexLitFirstBit, &VertexLitCompareKeys);
}

}  // namespace

void VertexLitRenderLoop::Run(RenderLoop& loop, DynamicArray<RenderQueueEntry>& queue, bool opaque,
                              const CulledLightSet& culledLights, bool linear, bool clear) {
    Camera& camera = *loop.camera;
    const CullResults& results = *loop.cullResults;
    const LightmapSettingsView& lightmaps = GetLightmapSettingsView();
    DynamicArray<PassObjectData> objects(kMemTempAlloc);
    DynamicArray<PassDrawItem> drawList(kMemTempAlloc);
    LightSetupBuffer lights(kMemTempAlloc);
    BuildVertexLitDrawList(results, queue, opaque, culledLights, lightmaps, objects, lights, drawList);

    const bool sRGBWrite = PassLoopSRGBWrite(camera, linear);
    GfxDevice* device = IsGfxDevicePresent() ? &GetGfxDevice() : nullptr;
    if (device) {
        device->SetViewMatrix(loop.worldToCamera.GetPtr());
        device->SetSRGBWrite(sRGBWrite);
    }
    if (clear) camera.Clear(false);

    RenderablesWalker renderables(results, loop.queueRangeStart, loop.queueRangeEnd);
    BatchRenderer batch(true);
    VertexLitPath path(lights, lightmaps);
    DrawPassItems(drawList, queue, objects, renderables, batch, path);
    if (device) {
        device->SetSRGBWrite(false);
        device->SetViewMatrix(loop.worldToCamera.GetPtr());
    }
    renderables.DrawRemaining();
}
