#include "Runtime/Camera/RenderLoops/PassDrawLoop.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Graphics/RenderTexture.h"

bool PassObjectState::SameAsButLightmapST(const PassObjectState& b) const {
    if (rendererType != b.rendererType || transformType != b.transformType || material != b.material ||
        shader != b.shader)
        return false;
    if (subShader != b.subShader || passIndex != b.passIndex) return false;
    if (!(std::fabs(inverseScale - b.inverseScale) < 1e-6f)) return false;
    if (!(std::fabs(lodFade - b.lodFade) < 0.0625f)) return false;
    return lightmapIndex == b.lightmapIndex && customPropertiesHash == b.customPropertiesHash;
}

void GetNodeLightIndices(const CullResults& results, const RenderQueueEntry& entry, const int*& indices, int& count) {
    indices = nullptr;
    count = 0;
    const size_t nodeIndex = size_t(entry.node - results.visibleNodes.data());
    if (!results.perObjectLightOffsets.empty() && nodeIndex + 1 < results.perObjectLightOffsets.size()) {
        const int begin = results.perObjectLightOffsets[nodeIndex];
        count = results.perObjectLightOffsets[nodeIndex + 1] - begin;
        indices = results.perObjectLightIndices.data() + begin;
    }
}

PassObjectData& AddPassObject(DynamicArray<PassObjectData>& objects) {
    PassObjectData& data = objects.EmplaceBack();
    data.lightsOffset = -1;
    data.subShader = -1;
    return data;
}

void SortPassItems(DynamicArray<PassDrawItem>& items, const DynamicArray<RenderQueueEntry>& queue, bool opaque,
                   uint32_t firstBit, StateKeyOrder stateKeys) {
    if (opaque)
        std::sort(items.begin(), items.end(), [&](const PassDrawItem& a, const PassDrawItem& b) {
            return PassItemOpaqueLess(queue, a, b, firstBit, stateKeys);
        });
    else
        std::sort(items.begin(), items.end(), [&](const PassDrawItem& a, const PassDrawItem& b) {
            return PassItemTransparentLess(queue, a, b, firstBit, stateKeys);
        });
}

bool PassLoopSRGBWrite(Camera& camera, bool linear) {
    RenderTexture* target = camera.GetCurrentTargetTexture();
    return linear && (!target || target->GetSRGBReadWrite());
}
