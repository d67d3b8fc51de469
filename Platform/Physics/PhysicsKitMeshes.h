#pragma once
// The physics kit's meshes: the stream cooked data passes through, convex and
// triangle meshes cooked into our own native-order stream format and created
// back from it, and height fields. Shapes over them are made through the
// shape descriptions below and NxActor::createShape.
#include <cstdint>
#include <vector>

#include "Platform/Physics/PhysicsKit.h"

// Cooked data is written to and read from such a stream. Reads past the end
// give zeros.
class NxStream {
public:
    virtual ~NxStream() = default;
    virtual uint8_t readByte() const = 0;
    virtual uint16_t readWord() const = 0;
    virtual uint32_t readDword() const = 0;
    virtual float readFloat() const = 0;
    virtual double readDouble() const = 0;
    virtual void readBuffer(void* buffer, uint32_t size) const = 0;
    virtual NxStream& storeByte(uint8_t b) = 0;
    virtual NxStream& storeWord(uint16_t w) = 0;
    virtual NxStream& storeDword(uint32_t d) = 0;
    virtual NxStream& storeFloat(float f) = 0;
    virtual NxStream& storeDouble(double f) = 0;
    virtual NxStream& storeBuffer(const void* buffer, uint32_t size) = 0;
};

enum NxConvexFlags : uint32_t { NX_CF_FLIPNORMALS = 0x1, NX_CF_16_BIT_INDICES = 0x2, NX_CF_COMPUTE_CONVEX = 0x4 };
enum NxMeshFlags : uint32_t { NX_MF_FLIPNORMALS = 0x1, NX_MF_16_BIT_INDICES = 0x2 };

struct NxConvexMeshDesc {
    uint32_t numVertices = 0, numTriangles = 0;
    uint32_t pointStrideBytes = 12, triangleStrideBytes = 0;
    const void* points = nullptr;
    const void* triangles = nullptr;
    uint32_t flags = 0;
};

struct NxTriangleMeshDesc {
    uint32_t numVertices = 0, numTriangles = 0;
    uint32_t pointStrideBytes = 12, triangleStrideBytes = 12;
    const void* points = nullptr;
    const void* triangles = nullptr;
    uint32_t flags = 0;
    uint32_t materialIndexStride = 0;
    const void* materialIndices = nullptr;
    uint32_t heightFieldVerticalAxis = 255;  // none
    float heightFieldVerticalExtent = 0;
    const void* pmap = nullptr;
    float convexEdgeThreshold = 0.001f;
};

// A cooked convex hull: its vertices and triangles (outward winding).
class NxConvexMesh {
public:
    std::vector<NxVec3> vertices;
    std::vector<uint32_t> triangles;
    uint32_t getCount(int) const { return uint32_t(vertices.size()); }
    int references = 0;  // shapes using it
};

// A cooked triangle mesh: vertices and three indices per triangle, flipped
// at cooking when asked.
class NxTriangleMesh {
public:
    std::vector<NxVec3> vertices;
    std::vector<uint32_t> triangles;
    uint32_t getNbTriangles() const { return uint32_t(triangles.size() / 3); }
    int references = 0;
};

// A sample: a 16-bit height, then 7 bits of material, 1 bit tess flag, 7 bits of second material, 1 hole bit.
struct NxHeightFieldSample {
    int16_t height = 0;
    uint8_t materialIndex0 = 0;
    uint8_t materialIndex1 = 0;
};
static_assert(sizeof(NxHeightFieldSample) == 4);

struct NxHeightFieldDesc {
    uint32_t nbRows = 0, nbColumns = 0;
    int format = 1;  // 16-bit heights
    uint32_t sampleStride = 4;
    const void* samples = nullptr;
    float verticalExtent = 0;
    float thickness = 0;
    float convexEdgeThreshold = 0;
    uint32_t flags = 0;
    bool isValid() const { return nbRows >= 2 && nbColumns >= 2 && samples && sampleStride >= 4; }
};

// Rows run along x, columns along z, heights along y; sample (r, c) sits at
// (r * rowScale, height * heightScale, c * columnScale) in the shape's space.
class NxHeightField {
public:
    uint32_t nbRows = 0, nbColumns = 0;
    std::vector<float> heights;  // row-major, raw sample heights
    float thickness = 0;
    int references = 0;
    float getHeight(uint32_t row, uint32_t column) const { return heights[size_t(row) * nbColumns + column]; }
};

// Cooking into our own format (native byte order); false for a description
// the kit refuses, reported through the SDK's output stream when one is up.
bool NxCookConvexMesh(const NxConvexMeshDesc& desc, NxStream& stream);
bool NxCookTriangleMesh(const NxTriangleMeshDesc& desc, NxStream& stream);

// Creation from cooked data (null when the data is not ours) and release.
// The SDK argument is the kit's; it keeps nothing of the meshes.
NxConvexMesh* NxCreateConvexMesh(NxPhysicsSDK& sdk, const NxStream& stream);
NxTriangleMesh* NxCreateTriangleMesh(NxPhysicsSDK& sdk, const NxStream& stream);
NxHeightField* NxCreateHeightField(NxPhysicsSDK& sdk, const NxHeightFieldDesc& desc);
void NxReleaseConvexMesh(NxPhysicsSDK& sdk, NxConvexMesh& mesh);
void NxReleaseTriangleMesh(NxPhysicsSDK& sdk, NxTriangleMesh& mesh);
void NxReleaseHeightField(NxPhysicsSDK& sdk, NxHeightField& field);
// Meshes alive (a leak check for tests).
int NxKitLiveMeshCount();

// Shapes over meshes, each naming its mesh in NxShapeDesc::meshData. A
// triangle mesh on a static or kinematic actor is a bounding-volume tree, on
// a dynamic one a moving concave shape. A height field takes its scales from
// dimensions: x the row scale, y the height scale, z the column scale.
struct NxConvexShapeDesc : NxShapeDesc {
    NxConvexShapeDesc() : NxShapeDesc(NX_SHAPE_CONVEX) {}
};
struct NxTriangleMeshShapeDesc : NxShapeDesc {
    NxTriangleMeshShapeDesc() : NxShapeDesc(NX_SHAPE_MESH) {}
};
struct NxHeightFieldShapeDesc : NxShapeDesc {
    NxHeightFieldShapeDesc() : NxShapeDesc(NX_SHAPE_HEIGHTFIELD) { dimensions = NxVec3{1, 1, 1}; }
};

// Hooks for the kit's shapes and casts (not for the engine).
class btCollisionShape;
class btCollisionDispatcher;
btCollisionShape* NxKitBuildMeshShape(const NxShapeDesc& desc, bool moving, btCollisionDispatcher* dispatcher);
void NxKitRetainMeshShape(NxShapeType type, void* mesh);
void NxKitReleaseMeshShape(NxShapeType type, void* mesh);
// u, v of a hit on a triangle of a mesh shape posed at this world pose.
void NxKitMeshHitUV(const void* mesh, uint32_t face, const NxMat34& pose, const NxVec3& point, float& u, float& v);
