#pragma once
#include <cstdint>

#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/BatchRenderer.h"
#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BaseRenderer.h"

// The pass loops of the forward and vertex-lit paths: each queue entry's
// passes become pass items, sorted, then drawn in one loop that hands
// consecutive equal set-ups to the batcher. The paths differ in the lights
// they collect, the state that makes two items equal and how a pass is set
// up (a Path of DrawPassItems).

// What a loop keeps of one queue entry.
struct PassObjectData {
    float inverseScale;
    float lodFade;
    int64_t lightsOffset;  // into the loop's light buffer; -1: the entry draws nothing
    int32_t subShader;
};

// The state both paths compare between consecutive items.
struct PassObjectState {
    int rendererType = -1;
    int transformType = -1;
    float inverseScale = -1.f;
    float lodFade = -1.f;
    Material* material = nullptr;
    Shader* shader = nullptr;
    int subShader = -1;
    int passIndex = -1;
    int lightmapIndex = -1;
    Vector4f lightmapST{-1.f, -1.f, -1.f, -1.f};
    uint32_t customPropertiesHash = 0;

    void Fill(const RenderQueueEntry& entry, const PassObjectData& data, const BaseRenderer& renderer,
              int pass) {
        const VisibleNode& node = *entry.node;
        rendererType = renderer.GetRendererType();
        transformType = node.transformInfo.transformType;
        inverseScale = data.inverseScale;
        lodFade = data.lodFade;
        material = entry.material;
        shader = entry.shader;
        subShader = data.subShader;
        passIndex = pass;
        lightmapIndex = entry.lightmapIndex;
        lightmapST = entry.staticBatchIndex != 0 ? Vector4f(1.f, 1.f, 0.f, 0.f) : renderer.GetLightmapST();
        customPropertiesHash = renderer.GetCustomPropertiesHash();
    }
    // Equal but for the lightmap scale and offset, which the paths compare
    // each their own way.
    bool SameAsButLightmapST(const PassObjectState& b) const;
};

// An identity matrix (the object matrix the passes set before their lights).
inline Matrix4x4f PassIdentityMatrix() {
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

// The per-object light lists of the entry's node (none when the cull
// results have none).
void GetNodeLightIndices(const CullResults& results, const RenderQueueEntry& entry, const int*& indices, int& count);

// Starts the entry's data: no subshader and no lights yet.
PassObjectData& AddPassObject(DynamicArray<PassObjectData>& objects);

// Appends an item for each pass the filter accepts, the first marked with
// firstBit and all of them with multipleBit when there are two or more;
// word(pass) gives an item's word without the marks.
template <class Accepted, class Word>
void AppendPassItems(DynamicArray<PassDrawItem>& items, int32_t entryIndex, int passCount, uint32_t firstBit,
                     uint32_t multipleBit, Accepted accepted, Word word) {
    int drawn = 0;
    for (int pass = 0; pass < passCount && drawn < 2; ++pass)
        if (accepted(pass)) ++drawn;
    bool first = true;
    for (int pass = 0; pass < passCount; ++pass) {
        if (!accepted(pass)) continue;
        uint32_t itemWord = word(pass);
        if (first) itemWord |= firstBit;
        if (drawn >= 2) itemWord |= multipleBit;
        first = false;
        items.push_back({entryIndex, itemWord});
    }
}

// Sorts the items in the opaque or the transparent order of the loop; with
// a cache, the order kept from the run before is taken where it is the
// order of these items (see PassOrderCache), and the new order is kept.
void SortPassItems(DynamicArray<PassDrawItem>& items, const DynamicArray<RenderQueueEntry>& queue, bool opaque,
                   uint32_t firstBit, StateKeyOrder stateKeys, PassOrderCache* cache = nullptr);

// Whether the loop writes sRGB: in linear space, to the back buffer or a
// target that reads and writes sRGB.
bool PassLoopSRGBWrite(Camera& camera, bool linear);

// An item's entry, visible node and renderer, gathered ahead of the draw
// loop (see DrawPassItems).
struct PassGathered {
    const RenderQueueEntry* entry;
    const VisibleNode* node;
    BaseRenderer* renderer;
};

// Draws the sorted items: the queue's renderables of earlier queues first,
// then for each item the path's state, ambient, LOD fade and the renderer's
// custom properties, and the path's pass. A Path has
//   State MakeState(item, entry, data, renderer);
//   bool Begin(item, current, renderer, batch)   whether the pass is set up
//                                                 anew (it flushes the batch
//                                                 where it must);
//   void Draw(item, entry, data, current, setUp, batch).
// The gathered records go in `gatheredStorage` where one is given (a loop
// that keeps its storage from run to run), else in an array of the call's.
template <class Path>
void DrawPassItems(const DynamicArray<PassDrawItem>& items, const DynamicArray<RenderQueueEntry>& queue,
                   const DynamicArray<PassObjectData>& objects, RenderablesWalker& renderables, BatchRenderer& batch,
                   Path& path, DynamicArray<PassGathered>* gatheredStorage = nullptr) {
    GfxDevice* device = IsGfxDevicePresent() ? &GetGfxDevice() : nullptr;
    const RenderSettings* settings = GetRenderSettings();
    // The ambient every item sets again (other set-ups may change the
    // device's): worked out once, and again after renderables drew.
    float ambient[4] = {};
    if (settings && device) settings->GetDeviceAmbient(ambient);
    // The items go in draw order, not in the order of the queue. Each item's
    // entry, visible node and renderer are gathered first, in one pass whose
    // loads do not wait on each other; the loop then asks for the entry, the
    // node and the renderer two items ahead, for the object data four ahead
    // and for what the path's Prefetch asks for (where it has one) two
    // ahead, from object data asked for two items before: no chain of loads
    // to get there.
    const size_t count = items.size();
    DynamicArray<PassGathered> ownGathered(kMemTempAlloc);
    DynamicArray<PassGathered>& gathered = gatheredStorage ? *gatheredStorage : ownGathered;
    gathered.ResizeUninitialized(count);
    for (size_t i = 0; i < count; ++i) {
        const RenderQueueEntry& entry = queue[size_t(items[i].entryIndex)];
        gathered[i] = {&entry, entry.node, entry.node->renderer};
    }
    for (size_t i = 0; i < count; ++i) {
        if (i + 2 < count) {
            const PassGathered& ahead = gathered[i + 2];
            __builtin_prefetch(ahead.entry);
            // The node's matrix (the batch's), bounds (the shadow range) and flags.
            const char* node = reinterpret_cast<const char*>(ahead.node);
            for (size_t at = 0; at < sizeof(VisibleNode); at += 64) __builtin_prefetch(node + at);
            // Eight lines: a mesh renderer's mesh fields sit at its end.
            for (int line = 0; line < 8; ++line)
                __builtin_prefetch(reinterpret_cast<const char*>(ahead.renderer) + 64 * line);
            if constexpr (requires { path.Prefetch(objects[0]); })
                path.Prefetch(objects[size_t(items[i + 2].entryIndex)]);
        }
        if (i + 4 < count) __builtin_prefetch(&objects[size_t(items[i + 4].entryIndex)]);
        const PassDrawItem& item = items[i];
        const RenderQueueEntry& entry = *gathered[i].entry;
        const PassObjectData& data = objects[size_t(item.entryIndex)];
        BaseRenderer& renderer = *gathered[i].renderer;
        if (renderables.NeedsDrawBefore(entry.queueIndex)) {
            batch.Flush();
            renderables.DrawUpTo(entry.queueIndex);
            if (settings && device) settings->GetDeviceAmbient(ambient);
        }
        const typename Path::State current = path.MakeState(item, entry, data, renderer);
        const bool setUp = path.Begin(item, current, renderer, batch);
        if (settings && device) device->SetAmbient(ambient);
        if (device) SetLODFade(*device, data.lodFade, data.inverseScale);
        renderer.ApplyCustomProperties(*entry.material, entry.shader, data.subShader);
        path.Draw(item, entry, data, current, setUp, batch);
    }
    batch.Flush();
}
