#pragma once
// Merging the static meshes below an object into one mesh per material at
// start-up, so each material costs one draw.
#include <cstdint>
#include <string_view>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// One source piece: a mesh's sub-mesh and the matrix from its space into
// the combining object's.
struct MeshInstance {
    sr::Ref<OrvanEngine::Mesh> Mesh;
    int32_t SubMeshIndex = 0;
    OrvanEngine::Matrix4x4 Transform;
};

class MeshCombiner {
public:
    static constexpr std::string_view CombinedMeshName = "Combined Mesh";
    // The most vertices one mesh may hold (its indices are 16 bits).
    static constexpr int32_t MaxVertices = 65535;

    // The vertices of the instances whose mesh is alive.
    static int64_t VertexCount(const std::vector<MeshInstance>& instances);
    // One mesh of one sub-mesh: positions and normals (and tangents'
    // directions) carried into the common space, uvs and colours copied,
    // each instance's indices shifted by the vertices before it. A channel
    // a mesh lacks leaves zeros in its range. The strip setting does not
    // change the indices.
    static sr::Ref<OrvanEngine::Mesh> Combine(const std::vector<MeshInstance>& instances, bool generateStrips);
};

// At start, merges the meshes of its object and its active children whose
// renderers are enabled: one group of instances per material, in the order
// the materials were first met. One group goes onto the object itself, more
// go onto one child each. A group above MeshCombiner::MaxVertices stays as
// it was, with one warning; a source renderer is disabled only once every
// group it draws into was merged.
class CombineChildren : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CombineChildren, OrvanEngine::ScriptBehaviour);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentMenuPathAttribute>(sr::Str("Mesh/Combine Children")));

public:
    static constexpr std::string_view ChildName = "Combined mesh";
    static constexpr std::string_view RendererClass = "MeshRenderer";
    static constexpr std::string_view TooManyVertices = "CombineChildren: a group has too many vertices to merge: ";

    SR_FIELD(bool, GenerateTriangleStrips) = true;

protected:
    SR_METHOD(Start);
    void Start();
};

}  // namespace Game
