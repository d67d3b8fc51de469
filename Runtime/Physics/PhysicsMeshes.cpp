#include "Runtime/Physics/PhysicsMeshes.h"

#include <utility>
#include <vector>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/WeldVertices.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Physics/MemoryStream.h"
#include "Runtime/Physics/PhysicsManager.h"

bool ExtractCollisionData(Mesh& mesh, DynamicArray<Vector3f>& vertices, DynamicArray<uint16_t>& indices,
                          DynamicArray<uint16_t>* weldMap) {
    const uint32_t vertexCount = mesh.GetVertexCount();
    if (vertexCount == 0) return false;
    if (!mesh.GetIsReadable()) {
        ErrorStringObject("CollisionMeshData couldn't be created because the mesh has been marked as non-accessible",
                          mesh.GetInstanceID());
        return false;
    }
    vertices.Resize(vertexCount);
    mesh.GetVertices(vertices.data());
    indices.Clear();
    std::vector<uint32_t> triangles;
    for (int i = 0; i < mesh.GetSubMeshCount(); ++i) {
        const int topology = mesh.GetSubMesh(i).topology;
        if (topology != kPrimitiveTriangles && topology != kPrimitiveTriangleStrip) {
            ErrorString("Failed to extract collision data: non-triangle mesh.");
            return false;
        }
        mesh.AppendTriangles(i, triangles);
    }
    for (uint32_t index : triangles) indices.push_back(uint16_t(index));
    DynamicArray<uint16_t> remap;
    WeldVertices(vertices, indices, remap);
    if (weldMap) *weldMap = std::move(remap);
    return true;
}

bool CookPhysicsMesh(Mesh& mesh, bool convex, const Matrix4x4f& transform, int transformFlags, NxStream& stream) {
    DynamicArray<Vector3f> vertices;
    DynamicArray<uint16_t> indices;
    if (!ExtractCollisionData(mesh, vertices, indices)) return false;
    if (transformFlags != 0)
        for (Vector3f& v : vertices) v = transform.MultiplyPoint3(v);
    if (indices.size() == 3)
        for (int i = 0; i < 3; ++i) indices.push_back(uint16_t(indices[size_t(i)]));
    if (convex) {
        NxConvexMeshDesc desc;
        desc.numVertices = uint32_t(vertices.size());
        desc.numTriangles = 0;
        desc.pointStrideBytes = 12;
        desc.triangleStrideBytes = 0;
        desc.points = vertices.data();
        desc.triangles = nullptr;
        desc.flags = NX_CF_COMPUTE_CONVEX;
        return NxCookConvexMesh(desc, stream);
    }
    NxTriangleMeshDesc desc;
    desc.numVertices = uint32_t(vertices.size());
    desc.numTriangles = uint32_t(indices.size() / 3);
    desc.pointStrideBytes = 12;
    desc.triangleStrideBytes = 6;
    desc.points = vertices.data();
    desc.triangles = indices.data();
    desc.flags = NX_MF_16_BIT_INDICES | ((transformFlags & 4) ? uint32_t(NX_MF_FLIPNORMALS) : 0u);
    desc.heightFieldVerticalAxis = 255;
    desc.heightFieldVerticalExtent = 0;
    desc.convexEdgeThreshold = 0.001f;
    return NxCookTriangleMesh(desc, stream);
}

void* CreatePhysicsMeshFromStream(bool convex, const NxStream& stream) {
    NxPhysicsSDK* sdk = GetPhysicsSDK();
    if (!sdk) return nullptr;
    if (convex) return NxCreateConvexMesh(*sdk, stream);
    return NxCreateTriangleMesh(*sdk, stream);
}

void* CreatePhysicsMeshFromMesh(Mesh& mesh, bool convex, const Matrix4x4f& transform, int transformFlags) {
    MemoryStream stream(nullptr, 0);
    if (!CookPhysicsMesh(mesh, convex, transform, transformFlags, stream)) return nullptr;
    return CreatePhysicsMeshFromStream(convex, stream);
}

void ReleasePhysicsTriangleMesh(void* mesh) {
    NxPhysicsSDK* sdk = GetPhysicsSDK();
    if (sdk && mesh) NxReleaseTriangleMesh(*sdk, *static_cast<NxTriangleMesh*>(mesh));
}
void ReleasePhysicsConvexMesh(void* mesh) {
    NxPhysicsSDK* sdk = GetPhysicsSDK();
    if (sdk && mesh) NxReleaseConvexMesh(*sdk, *static_cast<NxConvexMesh*>(mesh));
}
void* CreatePhysicsHeightField(const HeightFieldDescription& description) {
    NxPhysicsSDK* sdk = GetPhysicsSDK();
    return sdk ? NxCreateHeightField(*sdk, description) : nullptr;
}
bool LoadPhysicsHeightField(void* field, const HeightFieldDescription& description) {
    return field && static_cast<NxHeightField*>(field)->loadFromDesc(description);
}
void ReleasePhysicsHeightField(void* field) {
    NxPhysicsSDK* sdk = GetPhysicsSDK();
    if (sdk && field) NxReleaseHeightField(*sdk, *static_cast<NxHeightField*>(field));
}
