#pragma once
// The kit's cloth: cooked cloth meshes and cloths simulated as Bullet soft
// bodies in the scene's soft-rigid world. The kit writes each step's results
// into receive buffers the caller owns (positions, normals, 16-bit indices
// and, for torn vertices, their parents), together with the counts.
#include <cstdint>

#include "Platform/Physics/PhysicsKit.h"
#include "Platform/Physics/PhysicsKitMeshes.h"

enum NxClothMeshFlags : uint32_t { NX_CLOTH_MESH_16_BIT_INDICES = 0x2, NX_CLOTH_MESH_TEARABLE = 0x100 };

struct NxClothMeshDesc {
    uint32_t numVertices = 0, numTriangles = 0;
    uint32_t pointStrideBytes = 12, triangleStrideBytes = 6;
    const void* points = nullptr;
    const void* triangles = nullptr;
    uint32_t flags = 0;
    const void* vertexMasses = nullptr;
    const void* vertexFlags = nullptr;
    uint32_t numHierarchyLevels = 0;
    float weldingDistance = 0;
};

// Our own cooked form: vertex and triangle counts, flags, positions, indices.
bool NxCookClothMesh(const NxClothMeshDesc& desc, NxStream& stream);

class NxClothMesh {
public:
    uint32_t getNbVertices() const { return uint32_t(positions.size() / 3); }
    uint32_t getNbTriangles() const { return uint32_t(indices.size() / 3); }
    bool isTearable() const { return (flags & NX_CLOTH_MESH_TEARABLE) != 0; }
    uint32_t getReferenceCount() const { return references; }

    std::vector<float> positions;
    std::vector<uint32_t> indices;
    uint32_t flags = 0;
    uint32_t references = 0;     // cloths using it
    bool releaseRequested = false;  // freed once the last cloth using it goes
};

enum NxClothFlag : uint32_t {
    NX_CLF_PRESSURE = 0x1,
    NX_CLF_STATIC = 0x2,
    NX_CLF_DISABLE_COLLISION = 0x4,
    NX_CLF_SELFCOLLISION = 0x8,
    NX_CLF_GRAVITY = 0x20,
    NX_CLF_BENDING = 0x40,
    NX_CLF_DAMPING = 0x100,
    NX_CLF_COLLISION_TWOWAY = 0x200,
    NX_CLF_TEARABLE = 0x1000,
};

enum NxClothAttachmentFlag : uint32_t { NX_CLOTH_ATTACHMENT_TWOWAY = 0x1, NX_CLOTH_ATTACHMENT_TEARABLE = 0x2 };

enum NxMeshDataFlags : uint32_t { NX_MDF_16_BIT_INDICES = 0x1 };

// Where the kit writes a cloth's results. Strides in bytes; a maximum of 0
// (or a null buffer) means the kit writes nothing there.
struct NxMeshData {
    void* verticesPosBegin = nullptr;
    void* verticesNormalBegin = nullptr;
    uint32_t verticesPosByteStride = 0, verticesNormalByteStride = 0;
    uint32_t maxVertices = 0;
    uint32_t* numVerticesPtr = nullptr;
    void* indicesBegin = nullptr;
    uint32_t indicesByteStride = 0;
    uint32_t maxIndices = 0;
    uint32_t* numIndicesPtr = nullptr;
    void* parentIndicesBegin = nullptr;
    uint32_t parentIndicesByteStride = 0;
    uint32_t maxParentIndices = 0;
    uint32_t* numParentIndicesPtr = nullptr;
    uint32_t flags = 0;
};

struct NxClothDesc {
    NxMat34 globalPose{{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0}};
    float thickness = 0.01f;
    float selfCollisionThickness = 0.2f;
    float density = 1;
    float bendingStiffness = 1;
    float stretchingStiffness = 1;
    float hardStretchLimitationFactor = 1;
    float dampingCoefficient = 0.5f;
    float friction = 0.5f;
    float pressure = 1;
    float tearFactor = 1.5f;
    float collisionResponseCoefficient = 0.2f;
    float attachmentResponseCoefficient = 0.2f;
    float attachmentTearFactor = 1.5f;
    float toFluidResponseCoefficient = 1;
    float fromFluidResponseCoefficient = 1;
    float minAdhereVelocity = 1;
    uint32_t solverIterations = 5;
    uint32_t hierarchicalSolverIterations = 2;
    NxVec3 externalAcceleration{0, 0, 0};
    NxVec3 windAcceleration{0, 0, 0};
    float wakeUpCounter = 0.39999998f;
    float sleepLinearVelocity = -1;
    NxMeshData meshData;
    uint16_t collisionGroup = 0;
    NxBounds3 validBounds{{3.4028235e38f, 3.4028235e38f, 3.4028235e38f}, {-3.4028235e38f, -3.4028235e38f, -3.4028235e38f}};
    float relativeGridSpacing = 0.25f;
    uint32_t flags = NX_CLF_GRAVITY;
    NxClothMesh* clothMesh = nullptr;
    void* userData = nullptr;
    const char* name = nullptr;

    // The kit's own checks: a mesh, positive thickness and density, stiffness in (0, 1].
    bool isValid() const;
};

// The most vertices a receive buffer may hold: indices are 16-bit, so no
// vertex made by tearing may get an index above 65535.
inline constexpr uint32_t kNxClothMaxVertices = 65536;

struct NxClothImpl;

class NxCloth {
public:
    NxScene& getScene() const;
    NxClothMesh* getClothMesh() const;
    uint32_t getNbParticles() const;
    uint32_t getFlags() const;
    void setFlags(uint32_t flags);
    void setThickness(float value);
    float getThickness() const;
    void setSelfCollisionThickness(float value);
    float getSelfCollisionThickness() const;
    void setBendingStiffness(float value);
    float getBendingStiffness() const;
    void setStretchingStiffness(float value);
    float getStretchingStiffness() const;
    void setDampingCoefficient(float value);
    float getDampingCoefficient() const;
    void setFriction(float value);
    float getFriction() const;
    void setPressure(float value);
    float getPressure() const;
    void setTearFactor(float value);
    float getTearFactor() const;
    void setCollisionResponseCoefficient(float value);
    float getCollisionResponseCoefficient() const;
    void setAttachmentTearFactor(float value);
    float getAttachmentTearFactor() const;
    void setAttachmentResponseCoefficient(float value);
    float getAttachmentResponseCoefficient() const;
    float getDensity() const;
    uint16_t getGroup() const;
    void setExternalAcceleration(const NxVec3& acceleration);
    NxVec3 getExternalAcceleration() const;
    void wakeUp(float wakeCounterValue);
    void putToSleep();
    bool isSleeping() const;
    float getWakeCounter() const;
    // Holds the particles inside the shape's world bounds to the shape.
    void attachToShape(const NxShape* shape, uint32_t attachmentFlags);
    uint32_t getNbAttachedParticles() const;
    // Teleports the particles (stride in bytes, one entry per particle).
    void setPositions(const void* positions, uint32_t byteStride);
    void getPositions(void* positions, uint32_t byteStride) const;
    // Skinned targets: each particle stays within its coefficient's
    // maxDistance of its constrain position.
    void setConstrainPositions(const void* positions, uint32_t byteStride);
    void setConstrainNormals(const void* normals, uint32_t byteStride);
    void setConstrainCoefficients(const void* coefficients, uint32_t byteStride);
    const std::vector<float>& getConstrainMaxDistances() const;

    void* userData = nullptr;
    NxClothImpl* impl = nullptr;
};

// Scene and SDK entry points (PhysX-style free functions over the classes
// declared in PhysicsKit.h).
NxCloth* NxKitCreateCloth(NxScene& scene, const NxClothDesc& desc);
void NxKitReleaseCloth(NxScene& scene, NxCloth& cloth);
uint32_t NxKitGetNbCloths(NxScene& scene);
NxCloth** NxKitGetCloths(NxScene& scene);
NxClothMesh* NxKitCreateClothMesh(NxPhysicsSDK& sdk, const NxStream& stream);
// Freed now, or when the last cloth using it is released.
void NxKitReleaseClothMesh(NxPhysicsSDK& sdk, NxClothMesh& mesh);

// Told of every cloth a scene's release takes with it, before it goes.
void NxKitSetClothReleasedCallback(void (*callback)(NxCloth& cloth));

// The scene's step calls these (PhysicsKit.cpp).
void NxKitClothsBeforeStep(NxScene& scene, float dt);
void NxKitClothsAfterStep(NxScene& scene, float dt);
void NxKitClothsSceneReleased(NxScene& scene);
void NxKitClothsShapeReleased(NxShape& shape);
