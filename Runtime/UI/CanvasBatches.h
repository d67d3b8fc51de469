#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/UI/CanvasRenderList.h"

class Mesh;
class MaterialPropertyBlock;

namespace UI {

// One batch mesh of a canvas: a submesh per draw group.
struct CanvasBatch {
    std::vector<int32_t> materials;                  // 0 for a nested-canvas submesh
    std::vector<MaterialPropertyBlock*> properties;  // owned; null without a texture
    Mesh* mesh = nullptr;                            // owned
    std::vector<uint8_t> nestedFlags;
};

using CanvasBatchMap = std::map<uint32_t, CanvasBatch>;

// The most vertices one batch mesh takes: its indices are 16 bits.
constexpr int kMaxBatchVertices = 65535;

// Records in list order to batch meshes: depths from overlaps, sorted by
// depth, material and texture, consecutive equal records merged into draw
// groups, groups split over meshes of at most 65535 vertices. Vertices are
// written in canvas space with their colours premultiplied.
void BuildCanvasBatches(const CanvasRenderRecord* records, int recordCount, float canvasAlpha, CanvasBatchMap& batches);
// Every mesh and property block destroyed; the entries stay.
void ClearCanvasBatches(CanvasBatchMap& batches);
CanvasBatch& GetOrCreateCanvasBatch(CanvasBatchMap& batches, uint32_t index);

// The depth (-1 not drawn) of each record from its overlaps with earlier ones.
void ComputeElementDepths(const CanvasRenderRecord* records, int recordCount, int32_t* outDepths);

int CountBatchSubmeshes(const CanvasBatchMap& batches);

}  // namespace UI
