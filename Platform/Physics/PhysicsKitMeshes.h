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
    // Replaces size and samples from a new description; false (nothing
    // changed) when the description is refused. Shapes made before keep the
    // samples they were made with.
    bool loadFromDesc(const NxHeightFieldDesc& desc);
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

// Wheels: a ray-cast wheel hanging from its shape's pose along the shape's
// -Y, with a spring-damper suspension over its travel and tyre forces from
// the two slip curves, applied to the actor before every step. The wheel
// has no collision volume of its own.
struct NxTireFunctionDesc {
    float extremumSlip = 1, extremumValue = 0.02f, asymptoteSlip = 2, asymptoteValue = 0.01f,
          stiffnessFactor = 1000000;
    bool isValid() const {
        return extremumSlip >= 0 && asymptoteSlip > extremumSlip && extremumValue > 0 && asymptoteValue > 0 &&
               stiffnessFactor >= 0;
    }
    // Force per unit load at this slip.
    float hermiteEval(float slip) const;
};
struct NxWheelParameters {
    float radius = 1;
    float suspensionTravel = 1;
    NxSpringDesc suspension;
    NxTireFunctionDesc longitudalTireForceFunction;
    NxTireFunctionDesc lateralTireForceFunction;
    float inverseWheelMass = 1;
    uint32_t wheelFlags = 0;
    float motorTorque = 0, brakeTorque = 0, steerAngle = 0;
    // Run time: the contact of the last step.
    bool touching = false;
    float compression = 0;
    float axleSpeed = 0;
};
struct NxWheelShapeDesc : NxShapeDesc {
    NxWheelShapeDesc() : NxShapeDesc(NX_SHAPE_WHEEL) { meshData = &wheel; }
    NxWheelShapeDesc(const NxWheelShapeDesc& other) : NxShapeDesc(other), wheel(other.wheel) { meshData = &wheel; }
    NxWheelShapeDesc& operator=(const NxWheelShapeDesc&) = delete;
    NxWheelParameters wheel;
};
// The live wheel's parameters (null for another kind of shape).
NxWheelParameters* NxGetWheel(NxShape& shape);
void NxWheelSetRadius(NxShape& shape, float radius);
void NxWheelSetSuspensionTravel(NxShape& shape, float travel);
void NxWheelSetSuspension(NxShape& shape, const NxSpringDesc& spring);
void NxWheelSetLongitudalTireForceFunction(NxShape& shape, const NxTireFunctionDesc& curve);
void NxWheelSetLateralTireForceFunction(NxShape& shape, const NxTireFunctionDesc& curve);
void NxWheelSetInverseWheelMass(NxShape& shape, float inverseMass);

// Hooks for the kit's shapes and casts (not for the engine).
class btCollisionShape;
class btCollisionDispatcher;
btCollisionShape* NxKitBuildMeshShape(const NxShapeDesc& desc, bool moving, btCollisionDispatcher* dispatcher);
// Answers what the shape keeps: the mesh itself, or its own wheel parameters.
void* NxKitRetainMeshShape(NxShapeType type, void* mesh);
bool NxKitWheelDescIsValid(const void* wheel);
void NxKitStepWheels(NxScene& scene, float dt);
void NxKitShapeCreated(NxShape& shape);
void NxKitReleaseMeshShape(NxShapeType type, void* mesh);
// u, v of a hit on a triangle of a mesh shape posed at this world pose.
void NxKitMeshHitUV(const void* mesh, uint32_t face, const NxMat34& pose, const NxVec3& point, float& u, float& v);

// ---------------------------------------------------------------- controllers
// Upright capsule controllers moved by collide-and-slide over capsule sweeps:
// each carries a kinematic actor with one capsule shape.

struct NxExtendedVec3 {
    double x = 0, y = 0, z = 0;
};

enum NxControllerFlag : uint32_t { NXCC_COLLISION_SIDES = 1, NXCC_COLLISION_UP = 2, NXCC_COLLISION_DOWN = 4 };

class NxController;
struct NxControllerShapeHit {
    NxController* controller = nullptr;
    NxShape* shape = nullptr;
    NxExtendedVec3 worldPos;
    NxVec3 worldNormal;
    NxVec3 dir;
    float length = 0;
};

class NxUserControllerHitReport {
public:
    virtual int onShapeHit(const NxControllerShapeHit& hit) = 0;
    virtual int onControllerHit(NxController& controller, NxController& other) = 0;
    virtual ~NxUserControllerHitReport() = default;
};

struct NxCapsuleControllerDesc {
    int type = 1;  // capsule
    NxExtendedVec3 position;
    int upDirection = 1;  // y
    float slopeLimit = 0.707f;
    float skinWidth = 0.1f;
    float stepOffset = 0.5f;
    NxUserControllerHitReport* callback = nullptr;
    int interactionFlag = 0;
    void* userData = nullptr;
    float radius = 0, height = 0;
    int climbingMode = 0;
    bool isValid() const {
        return slopeLimit >= 0 && skinWidth >= 0 && stepOffset >= 0 && radius > 0 && height > 0;
    }
};

class NxControllerManager;
class NxController {
public:
    // Collision flags of the move; shapes touched go to the hit report.
    void move(const NxVec3& displacement, uint32_t activeGroups, float minDistance, uint32_t& collisionFlags,
              float sharpness = 1, const void* groupsMask = nullptr);
    const NxExtendedVec3& getPosition() const { return m_Position; }
    bool setPosition(const NxExtendedVec3& position);
    NxActor* getActor() const { return m_Actor; }
    void setCollision(bool enabled) { m_Collision = enabled; }
    bool setRadius(float radius);
    bool setHeight(float height);
    float getRadius() const { return m_Desc.radius; }
    float getHeight() const { return m_Desc.height; }
    void reportSceneChanged() {}
    void* getUserData() const { return m_Desc.userData; }

private:
    friend class NxControllerManager;
    NxScene* m_Scene = nullptr;
    NxActor* m_Actor = nullptr;
    NxCapsuleControllerDesc m_Desc;
    NxExtendedVec3 m_Position;
    bool m_Collision = true;
};

class NxControllerManager {
public:
    ~NxControllerManager();
    NxController* createController(NxScene* scene, const NxCapsuleControllerDesc& desc);
    void releaseController(NxController& controller);
    uint32_t getNbControllers() const { return uint32_t(m_Controllers.size()); }

private:
    std::vector<NxController*> m_Controllers;
};

NxControllerManager* NxCreateControllerManager(NxUserAllocator* allocator);
// Releases every controller still alive.
void NxReleaseControllerManager(NxControllerManager* manager);
