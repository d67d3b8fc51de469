#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector4f.h"

class Mesh;

// Static batching: the meshes of non-moving renderers merged into one mesh,
// already in the batch's space, with one submesh per source submesh.

// One source of a combine: a mesh (null when its ID did not resolve), the
// submesh it contributes indices for, its transform into the batch's space,
// its lightmap tiling and offset and where its vertices start in the
// combined mesh.
struct CombineInstance {
    Mesh* mesh = nullptr;
    int subMeshIndex = 0;
    Matrix4x4f transform;
    Vector4f lightmapTilingOffset{1.f, 1.f, 0.f, 0.f};
    int vertexOffset = 0;

    CombineInstance() { transform.SetIdentity(); }
};

// Indices are 16-bit: a combined mesh holds at most this many vertices.
constexpr uint32_t kMaxCombinedVertices = 65535;

// Fills mesh with the vertices of the valid instances' whole meshes, in
// array order, transformed (positions as points, normals and tangents by each
// instance's normal matrix) when transform is set. More vertices than
// kMaxCombinedVertices log one error and leave the mesh empty; answers
// whether the mesh was filled.
bool CombineMeshVertices(const std::vector<CombineInstance>& instances, const char* name, Mesh& mesh, bool transform);

// Gives mesh the instances' submesh indices, shifted to their vertices: one
// submesh (merge) or one per instance. With useInstanceOffsets each
// instance's own vertex offset is the base, else a running sum.
void CombineMeshIndices(const std::vector<CombineInstance>& instances, Mesh& mesh, bool merge, bool useInstanceOffsets);

// One instance's indices into out (16-bit), reversed for a mirroring
// transform; answers the count written. runningOffset grows by the mesh's
// vertex count.
int CombineInstanceIndices(std::vector<uint32_t>& scratch, const CombineInstance& instance, bool useInstanceOffsets,
                           int& runningOffset, std::vector<uint16_t>& out);

bool IsValidCombineInstance(const CombineInstance& instance);

// The script utility's records (little-endian, 4-byte fields): a mesh
// instance is the mesh's instance ID, its transform (16 floats, column
// order) and its lightmap tiling and offset; a submesh instance the mesh's
// instance ID, its vertex offset, an unused int, the submesh index and the
// transform.
constexpr size_t kMeshInstanceRecordSize = 84;
constexpr size_t kSubMeshInstanceRecordSize = 80;
std::vector<CombineInstance> ReadMeshInstanceRecords(const uint8_t* records, size_t count);
std::vector<CombineInstance> ReadSubMeshInstanceRecords(const uint8_t* records, size_t count);

// The two internal calls of the script static-batching utility: a new mesh
// made from code with the combined vertices; then its submeshes, after
// which it keeps its indices in memory, is not readable and is uploaded.
Mesh* InternalCombineVertices(const uint8_t* meshInstanceRecords, size_t count, const char* name);
void InternalCombineIndices(const uint8_t* subMeshInstanceRecords, size_t count, Mesh& combined);
