#pragma once
#include <cstdint>
#include <vector>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/InternalCallCell.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/Vector4.h"

namespace OrvanEngine {

class GameObject;
class Transform;

namespace MeshSubsetCombineUtility {

// One source mesh of a combined mesh, as the engine reads it (84 bytes).
struct MeshInstance {
    SR_STRUCT_IN("OrvanEngine.MeshSubsetCombineUtility", MeshInstance);

public:
    SR_FIELD(int32_t, meshInstanceID) = 0;
    // The object's local-to-world matrix in the batch root's space.
    SR_FIELD(Matrix4x4, transform);
    SR_FIELD(Vector4, lightmapTilingOffset);
};

// One submesh of a combined mesh (80 bytes).
struct SubMeshInstance {
    SR_STRUCT_IN("OrvanEngine.MeshSubsetCombineUtility", SubMeshInstance);

public:
    SR_FIELD(int32_t, meshInstanceID) = 0;
    // Where the source mesh's vertices start in the combined mesh.
    SR_FIELD(int32_t, vertexOffset) = 0;
    SR_FIELD(int32_t, gameObjectInstanceID) = 0;
    SR_FIELD(int32_t, subMeshIndex) = 0;
    SR_FIELD(Matrix4x4, transform);
};

}  // namespace MeshSubsetCombineUtility

// Merges the meshes of static game objects into a few combined meshes.
class StaticBatchingUtility final : public System::Object {
    SR_CLASS_IN("OrvanEngine", StaticBatchingUtility, System::Object);

public:
    using GameObjectArray = sr::Array<sr::Ref<GameObject>>;
    using MeshInstances = sr::Array<MeshSubsetCombineUtility::MeshInstance>;
    using SubMeshInstances = sr::Array<MeshSubsetCombineUtility::SubMeshInstance>;

    // The objects are sorted in place; the root may be null.
    static void Combine(const sr::Ref<GameObjectArray>& gos, const sr::Ref<GameObject>& staticBatchRoot);
    // The engine's combine: a new mesh of the instances' vertices ...
    static sr::Ref<Mesh> InternalCombineVertices(const sr::Ref<MeshInstances>& meshes,
                                                 const sr::Ref<System::String>& meshName);
    // ... then one submesh per instance; the mesh is no longer readable.
    static void InternalCombineIndices(const sr::Ref<SubMeshInstances>& submeshes, const sr::Ref<Mesh>& combinedMesh);
};

// Orders game objects by their renderer's first material, then lightmap.
class StaticBatchOrder final : public System::Object {
    SR_CLASS_IN("OrvanEngine", StaticBatchOrder, System::Object);

public:
    int32_t Compare(const sr::Ref<System::Object>& a, const sr::Ref<System::Object>& b) const;

    // 0 for a null renderer or no shared material.
    static int32_t MaterialId(const sr::Ref<Renderer>& renderer);
    // -1 for a null renderer.
    static int32_t LightmapIndex(const sr::Ref<Renderer>& renderer);
    // The renderer beside the object's mesh filter; null without a filter.
    static sr::Ref<Renderer> RendererOf(const sr::Ref<GameObject>& go);
};

// Cuts the objects into batches of at most kMaxVertices vertices and points
// every batched object's filter and renderer at its combined mesh.
class StaticBatchBuilder final : public System::Object {
    SR_CLASS_IN("OrvanEngine", StaticBatchBuilder, System::Object);

public:
    static constexpr int32_t kMaxVertices = 64000;

    static void BuildBatches(const sr::Ref<StaticBatchingUtility::GameObjectArray>& gos,
                             const sr::Ref<GameObject>& staticBatchRoot);
    // Nothing for fewer than two meshes: a lone mesh keeps its own data.
    static void EmitBatch(const std::vector<MeshSubsetCombineUtility::MeshInstance>& meshes,
                          const std::vector<MeshSubsetCombineUtility::SubMeshInstance>& subsets,
                          const std::vector<sr::Ref<GameObject>>& subsetGameObjects,
                          const sr::Ref<Transform>& staticBatchRootTransform, int32_t batchIndex);
};

namespace StaticBatchingInternalCalls {
extern InternalCallCell<Object*(System::Array*, System::String*)> InternalCombineVertices;
extern InternalCallCell<void(System::Array*, Mesh*)> InternalCombineIndices;
}  // namespace StaticBatchingInternalCalls

// Adds the static-batching classes to the image.
void AddStaticBatchingClasses(sr::Image& engine);

}  // namespace OrvanEngine
