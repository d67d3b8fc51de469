#include "Runtime/Camera/RenderLoops/PassDrawLoop.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

namespace {
// Whether the kept order is these items' sorted order: the same items as
// the run before, in an order still strictly ascending under `less` (a
// total order, so no other order is sorted). A distance that is not a
// number leaves the order without meaning: such runs are sorted afresh.
template <class Less>
bool TakeKeptOrder(DynamicArray<PassDrawItem>& items, const PassOrderCache::Kept& kept,
                   const DynamicArray<RenderQueueEntry>& queue, Less less) {
    const size_t count = items.size();
    if (count != kept.items.size() || count != kept.sorted.size()) return false;
    if (count == 0) return true;
    if (std::memcmp(items.data(), kept.items.data(), count * sizeof(PassDrawItem)) != 0) return false;
    const PassDrawItem* sorted = kept.sorted.data();
    for (size_t i = 0; i < count; ++i) {
        if (std::isnan(queue[size_t(sorted[i].entryIndex)].distance)) return false;
        if (i + 1 < count && !less(sorted[i], sorted[i + 1])) return false;
    }
    std::memcpy(items.data(), sorted, count * sizeof(PassDrawItem));
    return true;
}

// The items copied into a kept array, in the storage it has.
void CopyItems(DynamicArray<PassDrawItem>& to, const DynamicArray<PassDrawItem>& from) {
    to.ResizeUninitialized(from.size());
    if (!from.empty()) std::memcpy(to.data(), from.data(), from.size() * sizeof(PassDrawItem));
}

template <class Less>
void SortItems(DynamicArray<PassDrawItem>& items, const DynamicArray<RenderQueueEntry>& queue, bool opaque,
               PassOrderCache* cache, Less less) {
    if (!cache) {
        std::sort(items.begin(), items.end(), less);
        return;
    }
    PassOrderCache::Kept& kept = cache->For(opaque);
    cache->lastReused = TakeKeptOrder(items, kept, queue, less);
    if (cache->lastReused) return;
    CopyItems(kept.items, items);
    std::sort(items.begin(), items.end(), less);
    CopyItems(kept.sorted, items);
}
}  // namespace

void SortPassItems(DynamicArray<PassDrawItem>& items, const DynamicArray<RenderQueueEntry>& queue, bool opaque,
                   uint32_t firstBit, StateKeyOrder stateKeys, PassOrderCache* cache) {
    if (opaque)
        SortItems(items, queue, opaque, cache, [&](const PassDrawItem& a, const PassDrawItem& b) {
            return PassItemOpaqueLess(queue, a, b, firstBit, stateKeys);
        });
    else
        SortItems(items, queue, opaque, cache, [&](const PassDrawItem& a, const PassDrawItem& b) {
            return PassItemTransparentLess(queue, a, b, firstBit, stateKeys);
        });
}

bool PassLoopSRGBWrite(Camera& camera, bool linear) {
    RenderTexture* target = camera.GetCurrentTargetTexture();
    return linear && (!target || target->GetSRGBReadWrite());
}
